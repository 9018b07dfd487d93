#pragma once

#include <cstdint>

#include "folder/photo_folder_state.h"

// Changes to PhotoStates made by the controls. Each touches only positions
// 0 .. PhotoCount - 1; a position outside changes nothing.

// The delete-mark box: sets or clears bit 0 at CurrentIndex, orientation kept.
// Returns whether a state was there to change.
bool ApplyDeleteMarkBox(PhotoFolderState& folder, bool ticked);

// "全部につける" (true) and "全部解除" (false): bit 0 of every photo.
void SetAllDeleteMarks(PhotoFolderState& folder, bool marked);

// An orientation button: the state at CurrentIndex becomes orientation × 2,
// plus 1 when the delete-mark box is ticked. Returns whether it changed one.
bool WriteOrientation(PhotoFolderState& folder, std::int32_t orientation, bool deleteBoxTicked);
