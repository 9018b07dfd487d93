#pragma once

#include <cstdint>
#include <functional>

#include "folder/photo_folder_state.h"

class OperationFeedback;

// Steps through the photos of the open folder for a long operation: before
// photo i of N the progress bar goes to i × 20 ÷ N and pending events run,
// then `visit` gets the position; it returns false to end the run there.
// The folder is read afresh for each photo, as pending events may change it.
// Returns whether every photo was visited.
bool VisitPhotos(const PhotoFolderState& folder, OperationFeedback& feedback,
                 const std::function<bool(std::int32_t)>& visit);

// The start and end of a long operation: the progress bar shown at 0 with
// the hourglass cursor, then hidden with the arrow back.
void ShowOperationRunning(OperationFeedback& feedback);
void ShowOperationEnded(OperationFeedback& feedback);
