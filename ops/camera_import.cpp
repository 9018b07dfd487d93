#include "ops/camera_import.h"

#include <cstdio>
#include <dirent.h>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "folder/folder_messages.h"
#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "ops/file_copy.h"
#include "ops/folder_exists.h"
#include "ops/operation_feedback.h"
#include "ops/operation_messages.h"
#include "ops/visit_photos.h"

std::string ProposeImportFolderName(const std::string& targetFolder, CalendarDate today)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d%02d%02d", today.year, today.month, today.day);
    std::string name = date;
    if (!FolderExists(JoinPath(targetFolder, name)))
        return name;
    name += 'a';
    while (FolderExists(JoinPath(targetFolder, name)) && name.back() < '~')
        ++name.back();
    return name;
}

ImportFolderResult CreateImportFolder(const std::string& targetFolder, const std::string& name,
                                      std::string& newFolder)
{
    newFolder = JoinPath(targetFolder, name);
    if (FolderExists(newFolder))
        return ImportFolderResult::AlreadyExists;
    // The new folder always lands directly under the target folder.
    if (name.find('/') != std::string::npos)
        return ImportFolderResult::CannotCreate;
    // Its photos are named inside it: the folder, a "/" and at least one byte.
    if (newFolder.size() + 2 > MaxDestinationPathBytes)
        return ImportFolderResult::PathTooLong;
    if (::mkdir(newFolder.c_str(), 0777) != 0)
        return ImportFolderResult::CannotCreate;
    return ImportFolderResult::Created;
}

namespace {

std::int32_t StopCopy(OperationFeedback& feedback, const char* message)
{
    ShowOperationEnded(feedback);
    feedback.ShowMessage(message);
    return -1;
}

// Entries of the camera folder that are visited: folders, not links to them,
// whose names do not start with ".", in the order the file system lists them.
std::vector<std::string> CameraSubfolders(const std::string& cameraFolder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(cameraFolder.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name.front() == '.')
            continue;
        struct stat info {};
        if (::lstat(JoinPath(cameraFolder, name).c_str(), &info) == 0 && S_ISDIR(info.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

// Copies on their way to disk. Each copy gets its name only once it is on
// disk; waiting for that a batch at a time lets one flush of the file
// system's journal cover many files.
class PendingCopies {
public:
    // Starts a copy, finishing the batch when it is full. False when this
    // copy or one of the batch failed.
    bool Add(const std::string& source, const std::string& destination)
    {
        PendingCopy copy;
        std::string error;
        if (!copy.Start(source, destination, error))
            return false;
        copies_.push_back(std::move(copy));
        return copies_.size() < BatchSize || FinishAll();
    }
    // Names every copy of the batch; false when one of them failed.
    bool FinishAll()
    {
        bool finished = true;
        std::string error;
        for (PendingCopy& copy : copies_)
            finished = copy.Finish(error) && finished;
        copies_.clear();
        return finished;
    }

private:
    // About 256 MB of camera photos at a time.
    static constexpr std::size_t BatchSize = 64;
    std::vector<PendingCopy> copies_;
};

}  // namespace

std::int32_t CopyFolderPhotos(const std::string& sourceFolder, const std::string& prefix,
                              OperationFeedback& feedback)
{
    feedback.ShowFolderBeingCopied(sourceFolder);
    feedback.SetProgress(0);
    std::vector<std::string> photos;
    if (!ListPhotos(sourceFolder, photos))
        return StopCopy(feedback, FolderUnreadableMessage);
    const auto count = static_cast<long long>(photos.size());
    PendingCopies pending;
    for (long long i = 0; i < count; ++i) {
        feedback.SetProgress(ProgressBeforeFile(i, count));
        feedback.LetPendingEventsRun();
        const std::string& name = photos[static_cast<std::size_t>(i)];
        const std::string destination = prefix + name;
        if (destination.size() > MaxDestinationPathBytes)
            return StopCopy(feedback, pending.FinishAll() ? PathTooLongMessage : CopyFailedMessage);
        if (!pending.Add(JoinPath(sourceFolder, name), destination)) {
            pending.FinishAll();
            return StopCopy(feedback, CopyFailedMessage);
        }
    }
    if (!pending.FinishAll())
        return StopCopy(feedback, CopyFailedMessage);
    return static_cast<std::int32_t>(count);
}

std::int32_t ImportCameraPhotos(const std::string& cameraFolder, const std::string& newFolder,
                                OperationFeedback& feedback)
{
    ShowOperationRunning(feedback);
    const std::string newPrefix = JoinPath(newFolder, "");
    std::int32_t total = CopyFolderPhotos(cameraFolder, newPrefix, feedback);
    if (total < 0)
        return -1;
    for (const std::string& subfolder : CameraSubfolders(cameraFolder)) {
        const std::int32_t copied =
            CopyFolderPhotos(JoinPath(cameraFolder, subfolder), newPrefix + subfolder + "_", feedback);
        if (copied < 0)
            return -1;
        total += copied;
    }
    ShowOperationEnded(feedback);
    feedback.ShowMessage(total == 0 ? NoPhotoDataMessage : CopyFinishedMessage);
    return total;
}
