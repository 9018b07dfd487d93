#pragma once

#include <cstdint>
#include <string>

#include "ops/calendar_date.h"

class OperationFeedback;

// The name proposed for an import's new folder under `targetFolder`: the date
// as "%04d%02d%02d", followed by the first letter a, b, c ... (then the
// following printable characters in code order) for which no folder exists.
// When every one is taken the last one is proposed, and the user is asked
// for another name when it is used.
std::string ProposeImportFolderName(const std::string& targetFolder, CalendarDate today);

enum class ImportFolderResult {
    Created,
    AlreadyExists,  // a folder of that name is there (an empty name names the target itself)
    CannotCreate,   // refused by the file system, or a name holding "/"
    PathTooLong,    // the folder's path would pass the destination path limit
};

// Creates the new folder `name` directly under `targetFolder`; `newFolder`
// receives its path.
ImportFolderResult CreateImportFolder(const std::string& targetFolder, const std::string& name,
                                      std::string& newFolder);

// Copies the photos of `sourceFolder` to `prefix` followed by each file's
// name, never overwriting: returns how many were copied, 0 when the folder
// has none, or -1 after a failure it has reported (the progress bar hidden
// and the arrow cursor back first). Progress before the i-th of N files is
// i × 20 ÷ N; pending events run once per file.
std::int32_t CopyFolderPhotos(const std::string& sourceFolder, const std::string& prefix,
                              OperationFeedback& feedback);

// Copies the photos of `cameraFolder` and of its direct subfolders (name and
// "_" before the file names) flat into `newFolder`, with the progress bar
// and the hourglass cursor, and reports the end: "コピーが終了しました。"
// or "画像データがありません". Returns the number of photos copied, or -1
// after a failure that was reported.
std::int32_t ImportCameraPhotos(const std::string& cameraFolder, const std::string& newFolder,
                                OperationFeedback& feedback);
