/*
 * Copies each photo without a delete mark into the reprint folder through VisitPhotos. It tries
 * the stored name, then names with added letters "a", until CopyFileNoOverwrite succeeds. A path
 * over the limit, or reaching the last retry, shows its message and stops the whole run; the
 * closing message follows in every case.
 */
#include "ops/reprint_copy.h"

#include "folder/folder_messages.h"
#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "folder/photo_state.h"
#include "ops/file_copy.h"
#include "ops/operation_feedback.h"
#include "ops/operation_messages.h"
#include "ops/visit_photos.h"

namespace {

// Attempts per photo: the stored name (k = 0), then retries 1 to 12.
constexpr int LastRetry = 12;

enum class PhotoCopy { Copied, Stop };

// First the stored name, then the retry names, until one copy succeeds or
// the last retry has been tried.
PhotoCopy CopyForReprint(const std::string& source, const std::string& storedName,
                         const std::string& reprintFolder, OperationFeedback& feedback)
{
    for (int k = 0; k <= LastRetry; ++k) {
        const std::string destination =
            JoinPath(reprintFolder, k == 0 ? storedName : ReprintRetryName(storedName, k));
        // Checked before each attempt, since every retry adds one letter to the path.
        if (destination.size() > MaxDestinationPathBytes) {
            feedback.ShowMessage(PathTooLongMessage);
            return PhotoCopy::Stop;
        }
        std::string error;
        const bool copied = CopyFileNoOverwrite(source, destination, error);
        // The twelfth retry is the last one; it ends the run with its message.
        if (k == LastRetry) {
            feedback.ShowMessage(TooManyRetriesMessage);
            return PhotoCopy::Stop;
        }
        // Any failure of an earlier attempt, not only a taken name, moves on to the next name.
        if (copied)
            return PhotoCopy::Copied;
    }
    return PhotoCopy::Stop;
}

}  // namespace

// Example: "IMG_0001.JPG" with k = 2 gives "IMG_0001aa.jpg"; "photo", which has no dot, with k = 1
// gives "photoa.jpg".
std::string ReprintRetryName(const std::string& storedName, int k)
{
    const auto dot = storedName.rfind('.');
    const std::string base = dot == std::string::npos ? storedName : storedName.substr(0, dot);
    return base + std::string(static_cast<std::size_t>(k), 'a') + ".jpg";
}

void CopyUnmarkedForReprint(const PhotoFolderState& folder, const std::string& reprintFolder,
                            OperationFeedback& feedback)
{
    ShowOperationRunning(feedback);
    VisitPhotos(folder, feedback, [&](std::int32_t i) {
        // Marked photos are passed over; returning true keeps the run going.
        if (HasDeleteMark(folder.StateAt(i)))
            return true;
        const std::string name = StoredPhotoName(folder.PhotoFolder, folder.PhotoList[static_cast<std::size_t>(i)]);
        return CopyForReprint(JoinPath(folder.PhotoFolder, name), name, reprintFolder, feedback) == PhotoCopy::Copied;
    });
    ShowOperationEnded(feedback);
    // Shown even when a photo stopped the run, after that photo's own message.
    feedback.ShowMessage(CopyFinishedMessage);
}
