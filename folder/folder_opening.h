#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "folder/photo_folder_state.h"

// The steps of opening a folder that touch no window. The window code does
// the rest in order around them: save the open folder's states and ask for a
// file first, then the title, the "[Start Folder]" setting, the no-photo
// message, the thumbnail sheet, LoadPhotoStates, the list selection and the
// photo on show.

// First position whose name equals `pickedName` with ASCII letter case
// ignored; 0 when none does (a typed name that no photo has).
std::int32_t StartIndexFor(const std::vector<std::string>& photoList, const std::string& pickedName);

// Makes `folder` the working directory; false when it cannot.
bool ChangeWorkingDirectory(const std::string& folder);

// Opens `folder` at position 0: PhotoFolder, PhotoListOpened, PhotoList read
// from the disk, the working directory, PhotoCount and CurrentIndex.
// PhotoStates and PhotoStatesLoaded stay as they were. A relative folder is
// made absolute. A folder that does not exist opens with no photos. Used as
// it is by the camera import.
// False, with nothing changed, when the folder cannot be listed whole: the
// caller shows FolderUnreadableMessage, and the folder open before stays open.
bool OpenFolder(PhotoFolderState& state, const std::string& folder);

// OpenFolder for the folder of a picked file (its length already checked),
// starting at the picked photo.
bool OpenPickedFolder(PhotoFolderState& state, const std::string& pickedPath);

// Once a folder with photos is open: PhotoStates made anew with PhotoCount
// entries, PhotoStatesLoaded set, and state.txt read into it.
void LoadPhotoStates(PhotoFolderState& state);
