#pragma once

#include <string>
#include <vector>

// Whether a file name counts as a photo: ends in ".jpg" in any letter case
// and is not hidden (does not start with ".").
bool IsPhotoFileName(const std::string& name);

// Orders names as the file list shows them: bytes compared with ASCII letter
// case ignored; names equal that way are ordered by their exact bytes, so the
// order never depends on the directory's own order.
bool PhotoNameLess(const std::string& a, const std::string& b);

// Puts into `names` the photos of `folder`: plain files (a symbolic link
// counts when it leads to a plain file) whose names pass IsPhotoFileName, in
// PhotoNameLess order, as stored on disk. A folder that does not exist has
// none. False when the folder is there but cannot be listed to its end (no
// permission, a read error part way): a shortened list would drop photos and,
// at the next save of state.txt, their marks.
bool ListPhotos(const std::string& folder, std::vector<std::string>& names);

// The name as the folder stores it now for a list entry: the entry itself when
// that file is there, otherwise the one entry of the folder equal to it with
// ASCII letter case ignored (a file renamed only in case since the list was
// read); the entry unchanged when none matches.
std::string StoredPhotoName(const std::string& folder, const std::string& listName);
