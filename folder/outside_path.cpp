/*
 * Turns a path given from outside into the form the folder dialog returns, using stat to tell a
 * folder from a plain file.
 */
#include "folder/outside_path.h"

#include <sys/stat.h>

#include <vector>

#include "folder/folder_path.h"
#include "folder/photo_listing.h"

std::optional<std::string> PickedPathFor(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    std::string trimmed = path;
    // Trailing slashes go, but "/" alone stays: "/photos//" becomes "/photos".
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    if (S_ISDIR(info.st_mode)) {
        // A listing error is reported when the folder itself is opened.
        std::vector<std::string> photos;
        ListPhotos(trimmed, photos);
        // A folder with no photos gives "/photos/"; the root gives "/".
        return JoinPath(trimmed, photos.empty() ? std::string() : photos.front());
    }
    if (S_ISREG(info.st_mode) && IsPhotoFileName(SplitPickedPath(trimmed).name))
        return trimmed;
    return std::nullopt;
}
