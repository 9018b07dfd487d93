#include "ops/shrink_marked.h"

#include <algorithm>

#include "folder/folder_path.h"
#include "folder/photo_listing.h"
#include "folder/photo_state.h"
#include "image/exact_product.h"
#include "image/jpeg_file.h"
#include "image/pixel_buffer.h"
#include "image/resample.h"
#include "ops/operation_feedback.h"
#include "ops/operation_messages.h"
#include "ops/visit_photos.h"

PictureSize ShrunkSize(PictureSize photo, WindowSize window)
{
    const double sx = static_cast<double>(window.width - 20) / photo.width;
    const double sy = static_cast<double>(window.height - 40) / photo.height;
    const double s = sx < sy ? sx : sy;
    if (s >= 1.0)
        return photo;
    // A window too small to hold any picture still gives a one-pixel photo.
    const double factor = std::max(s, 0.0);
    const auto scaled = [factor](std::int32_t n) {
        return static_cast<std::int32_t>(std::max<std::int64_t>(1, TruncatedProduct(n, factor)));
    };
    return {scaled(photo.width), scaled(photo.height)};
}

namespace {

enum class ShrinkResult { Done, Stop };

ShrinkResult ShrinkPhoto(const std::string& path, int quality, WindowSize window, OperationFeedback& feedback)
{
    PixelBuffer picture;
    std::string error;
    if (!DecodeJpegFile(path, picture, error)) {
        feedback.ShowMessage(error);
        return ShrinkResult::Done;
    }
    const PictureSize size = ShrunkSize({picture.width(), picture.height()}, window);
    if (size.width == picture.width() && size.height == picture.height())
        return ShrinkResult::Done;
    ResampleArea(picture, size.width, size.height);
    if (!EncodeJpegFile(picture, path, quality, error)) {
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
        if (!HasDeleteMark(folder.StateAt(i)))
            return true;
        const std::string name = StoredPhotoName(folder.PhotoFolder, folder.PhotoList[static_cast<std::size_t>(i)]);
        return ShrinkPhoto(JoinPath(folder.PhotoFolder, name), quality, mainWindowSize(), feedback) == ShrinkResult::Done;
    });
    ShowOperationEnded(feedback);
    // A failed write has said so and ends without the closing message.
    if (finished)
        feedback.ShowMessage(CopyFinishedMessage);
}
