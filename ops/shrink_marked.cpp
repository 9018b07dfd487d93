/*
 * Shrinks each delete-marked photo of the open folder to fit the main window. VisitPhotos steps
 * through the list, and ShrinkPhoto decodes the JPEG, compares its size with ShrunkSize, resamples
 * it by area and encodes it back to the same path. Only a failed encode stops the run; every other
 * outcome moves on to the next photo, and the closing message then appears.
 */
#include "ops/shrink_marked.h"

#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "folder/photo_state.h"
#include "image/jpeg_file.h"
#include "image/pixel_buffer.h"
#include "image/render.h"
#include "image/resample.h"
#include "ops/operation_feedback.h"
#include "ops/operation_messages.h"
#include "ops/visit_photos.h"

PictureSize ShrunkSize(PictureSize photo, WindowSize window)
{
    // The upright fit the automatic display size uses, to the pixel.
    const RenderLayout layout =
        ComputeRenderLayout(photo.width, photo.height, 0, 0, RenderFrame{window.width, window.height});
    return {layout.width, layout.height};
}

namespace {

enum class ShrinkResult { Done, Stop };

ShrinkResult ShrinkPhoto(const std::string& path, int quality, WindowSize window, OperationFeedback& feedback)
{
    PixelBuffer picture;
    std::string error;
    // An undecodable photo shows the decoder's text and counts as done, so the next photo is still
    // tried.
    if (!DecodeJpegFile(path, picture, error)) {
        feedback.ShowMessage(error);
        return ShrinkResult::Done;
    }
    const PictureSize size = ShrunkSize({picture.width(), picture.height()}, window);
    // Equal sizes mean the photo already fits; returning before encoding leaves the file
    // unchanged.
    if (size.width == picture.width() && size.height == picture.height())
        return ShrinkResult::Done;
    ResampleArea(picture, size.width, size.height);
    if (!EncodeJpegFile(picture, path, quality, error)) {
        // The encoder's error text is not shown; the fixed write-failure message replaces it.
        feedback.ShowMessage(ShrinkWriteFailedMessage);
        return ShrinkResult::Stop;
    }
    return ShrinkResult::Done;
}

}  // namespace

void ShrinkMarkedPhotos(const PhotoFolderState& folder, int quality,
                        const std::function<WindowSize()>& mainWindowSize, OperationFeedback& feedback)
{
    ShowOperationRunning(feedback);
    const bool finished = VisitPhotos(folder, feedback, [&](std::int32_t i) {
        // Unmarked photos are passed over.
        if (!HasDeleteMark(folder.StateAt(i)))
            return true;
        const std::string name = StoredPhotoName(folder.PhotoFolder, folder.PhotoList[static_cast<std::size_t>(i)]);
        // The window size is read here, after VisitPhotos has let pending events run, so a resize
        // during the run applies from the next photo on.
        return ShrinkPhoto(JoinPath(folder.PhotoFolder, name), quality, mainWindowSize(), feedback) == ShrinkResult::Done;
    });
    ShowOperationEnded(feedback);
    // A failed write has said so and ends without the closing message.
    if (finished)
        feedback.ShowMessage(CopyFinishedMessage);
}
