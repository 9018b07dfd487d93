/*
 * Drives a per-photo loop with progress and event handling, and sets the start and end states of
 * the feedback.
 */
#include "ops/visit_photos.h"

#include "ops/operation_feedback.h"

bool VisitPhotos(const PhotoFolderState& folder, OperationFeedback& feedback,
                 const std::function<bool(std::int32_t)>& visit)
{
    // Both bounds are checked on every pass, so a list that shrinks during pending events ends the
    // loop without indexing past it.
    for (std::int32_t i = 0; i < folder.PhotoCount && static_cast<std::size_t>(i) < folder.PhotoList.size(); ++i) {
        feedback.SetProgress(ProgressBeforeFile(i, folder.PhotoCount));
        feedback.LetPendingEventsRun();
        if (!visit(i))
            return false;
    }
    return true;
}

void ShowOperationRunning(OperationFeedback& feedback)
{
    feedback.SetProgress(0);
    feedback.ShowProgressBar(true);
    feedback.SetWaitCursor(true);
}

void ShowOperationEnded(OperationFeedback& feedback)
{
    feedback.ShowProgressBar(false);
    feedback.SetWaitCursor(false);
}
