#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "folder/photo_state.h"

// The open photo folder: its photos, their states and the position in use.
// One exists in the program, owned by the windows.
//
// PhotoCount is kept apart from PhotoList.size() on purpose: opening a folder
// without photos sets an empty list and a count of 0 but leaves PhotoStates
// (and PhotoStatesLoaded) as they were. Every read and change of a state goes
// through positions 0 .. PhotoCount - 1 that PhotoStates actually holds.
struct PhotoFolderState {
    std::string PhotoFolder;             // without a trailing "/", except the root "/"
    std::vector<std::string> PhotoList;  // stored file names, bytes as on disk
    std::int32_t PhotoCount = 0;
    std::int32_t CurrentIndex = 0;
    std::vector<PhotoState> PhotoStates;
    bool PhotoStatesLoaded = false;      // PhotoStates belong to an open folder: state.txt is written
    bool PhotoListOpened = false;        // a folder has been chosen at all
    std::int32_t DisplayFilter = 0;      // see folder/display_filter.h

    // Whether `index` names a photo of the list with a state in PhotoStates.
    bool HoldsState(std::int32_t index) const;
    // The state at `index`, 0 for a position outside the list.
    PhotoState StateAt(std::int32_t index) const;
};
