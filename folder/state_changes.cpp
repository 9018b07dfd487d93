/*
 * Changes the states the controls write, each only at a position HoldsState accepts, so a folder
 * opened empty leaves PhotoStates untouched.
 */
#include "folder/state_changes.h"

bool ApplyDeleteMarkBox(PhotoFolderState& folder, bool ticked)
{
    if (!folder.HoldsState(folder.CurrentIndex))
        return false;
    PhotoState& state = folder.PhotoStates[static_cast<std::size_t>(folder.CurrentIndex)];
    state = WithDeleteMark(state, ticked);
    return true;
}

void SetAllDeleteMarks(PhotoFolderState& folder, bool marked)
{
    // Stops at the first position HoldsState rejects, which is the lesser of PhotoCount and the
    // size of PhotoStates.
    for (std::int32_t i = 0; folder.HoldsState(i); ++i) {
        PhotoState& state = folder.PhotoStates[static_cast<std::size_t>(i)];
        state = WithDeleteMark(state, marked);
    }
}

bool WriteOrientation(PhotoFolderState& folder, std::int32_t orientation, bool deleteBoxTicked)
{
    if (!folder.HoldsState(folder.CurrentIndex))
        return false;
    // Anticlockwise (2) with the box ticked gives 5.
    folder.PhotoStates[static_cast<std::size_t>(folder.CurrentIndex)] = MakePhotoState(orientation, deleteBoxTicked);
    return true;
}
