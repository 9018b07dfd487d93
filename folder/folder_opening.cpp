/*
 * Carries out the window-free steps of opening a photo folder: listing its photos, storing the
 * folder made absolute where possible, entering it as the working directory and choosing the start
 * position. OpenPickedFolder splits a picked path, reuses OpenFolder and then moves CurrentIndex
 * to the picked name. LoadPhotoStates runs afterwards on the state OpenFolder filled, reading
 * saved states for that folder.
 */
#include "folder/folder_opening.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "folder/ascii_case.h"
#include "folder/folder_path.h"
#include "folder/folder_state_file.h"
#include "folder/photo_listing.h"

std::int32_t StartIndexFor(const std::vector<std::string>& photoList, const std::string& pickedName)
{
    // This is a linear search, so when two names differ only in case the earlier one wins.
    for (std::size_t i = 0; i < photoList.size(); ++i) {
        if (EqualIgnoringAsciiCase(photoList[i], pickedName))
            return static_cast<std::int32_t>(i);
    }
    return 0;
}

bool ChangeWorkingDirectory(const std::string& folder)
{
    return ::chdir(folder.c_str()) == 0;
}

namespace {

// PhotoFolder must keep naming the folder after the working directory moves
// into it, so a relative folder is made absolute first.
std::string AbsoluteFolder(const std::string& folder)
{
    namespace fs = std::filesystem;
    // An absolute folder is returned as given, without normalising.
    if (!folder.empty() && folder.front() == '/')
        return folder;
    std::error_code error;
    const fs::path absolute = fs::absolute(folder, error);
    // When no absolute form can be had, the folder is kept as given.
    if (error)
        return folder;
    std::string text = absolute.lexically_normal().string();
    // Normalising keeps a trailing slash, as in "/x/a/", so it is removed here, while a lone "/"
    // stays.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

}  // namespace

bool OpenFolder(PhotoFolderState& state, const std::string& folder)
{
    const std::string absolute = AbsoluteFolder(folder);
    std::vector<std::string> photos;
    if (!ListPhotos(absolute, photos))
        return false;
    state.PhotoFolder = absolute;
    state.PhotoListOpened = true;
    state.PhotoList = std::move(photos);
    ChangeWorkingDirectory(state.PhotoFolder);  // a folder that cannot be entered cannot show its photos either
    state.PhotoCount = static_cast<std::int32_t>(state.PhotoList.size());
    state.CurrentIndex = 0;
    return true;
}

bool OpenPickedFolder(PhotoFolderState& state, const std::string& pickedPath)
{
    const PickedPath picked = SplitPickedPath(pickedPath);
    if (!OpenFolder(state, picked.folder))
        return false;
    state.CurrentIndex = StartIndexFor(state.PhotoList, picked.name);
    return true;
}

void LoadPhotoStates(PhotoFolderState& state)
{
    // The assign resizes the list to PhotoCount and zeroes every entry before LoadFolderState
    // fills in what it finds.
    state.PhotoStates.assign(static_cast<std::size_t>(state.PhotoCount), 0);
    state.PhotoStatesLoaded = true;
    LoadFolderState(state, state.PhotoStates);
}
