/*
 * Turns a rectangle confirmed on the photo display into a JPEG attachment. Display coordinates
 * become photo pixels, are clamped to the photo as shown, and are copied through the brightness
 * table in the shown orientation. The copy is then area-resampled so that width plus height
 * reaches the requested size, optionally corrected in a WorkBuffer of that size, and encoded to
 * the target path. Free file names are proposed by probing paths.
 */
#include "ops/attachment_image.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "folder/folder_path.h"
#include "image/correct_image.h"
#include "image/exact_product.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/resample.h"
#include "image/work_buffer.h"

std::string AttachmentTarget::Path() const
{
    return JoinPath(folder, name + ".jpg");
}

bool AttachmentTarget::NameUsable() const
{
    return name.find('/') == std::string::npos && name.find('\0') == std::string::npos;
}

bool AttachmentNameTaken(const std::string& path)
{
    std::error_code error;
    // symlink_status examines a link itself, so a link pointing nowhere still takes the name; with
    // the error_code form nothing is thrown, and a status that could not be had counts as not
    // there.
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

std::string ProposeAttachmentName(const std::string& folder)
{
    // The counter has no bound: the loop ends only at the first free name, e.g. counter 7 gives
    // Attach007.
    for (int counter = 0;; ++counter) {
        char name[32];
        std::snprintf(name, sizeof name, "Attach%03d", counter);
        if (!AttachmentNameTaken(AttachmentTarget{folder, name}.Path()))
            return name;
    }
}

namespace {

int32_t PhotoPixelOf(int32_t displayPixel, int32_t magnificationMode, double displayScale)
{
    if (magnificationMode != 0)
        return displayPixel * FixedModeDivisor(magnificationMode);
    // Capped at INT32_MAX so that a tiny scale cannot overflow the cast; e.g. 301 at scale 0.5
    // gives 602.
    return static_cast<int32_t>(std::min<int64_t>(TruncatedQuotient(displayPixel, displayScale), INT32_MAX));
}

// The cut kept within the photo as shown (width and height swap when turned):
// a display drawn anew since the rectangle was set (a slideshow step, a
// resized window) may be smaller than the rectangle.
SelectionRect WithinShownPhoto(SelectionRect cut, const PixelBuffer& photo, int32_t orientation)
{
    const int32_t shownWidth = orientation == 0 ? photo.width() : photo.height();
    const int32_t shownHeight = orientation == 0 ? photo.height() : photo.width();
    // x1 is clamped first, so x2 is kept at or after it and the width never goes negative: x1 500,
    // x2 700 on a 600-wide shown photo give width 100.
    cut.x1 = std::clamp(cut.x1, 0, shownWidth);
    cut.x2 = std::clamp(cut.x2, cut.x1, shownWidth);
    cut.y1 = std::clamp(cut.y1, 0, shownHeight);
    cut.y2 = std::clamp(cut.y2, cut.y1, shownHeight);
    return cut;
}

}  // namespace

SelectionRect DisplayRectToPhoto(const SelectionRect& ordered, int32_t magnificationMode, double displayScale)
{
    return {PhotoPixelOf(ordered.x1, magnificationMode, displayScale),
            PhotoPixelOf(ordered.y1, magnificationMode, displayScale),
            PhotoPixelOf(ordered.x2, magnificationMode, displayScale),
            PhotoPixelOf(ordered.y2, magnificationMode, displayScale)};
}

AttachmentSize AttachmentTargetSize(int32_t w, int32_t h, int32_t attachmentSize)
{
    // The sum is taken in double, so w + h cannot overflow; the cap keeps small cuts from being
    // enlarged. E.g. an 800 × 400 cut at size 600 gives ratio 0.5, so 400 × 200.
    double ratio = static_cast<double>(attachmentSize) / (static_cast<double>(w) + h);
    if (ratio > 1.0)
        ratio = 1.0;
    return {static_cast<int32_t>(TruncatedProduct(w, ratio)), static_cast<int32_t>(TruncatedProduct(h, ratio))};
}

bool CutShownPhoto(const PixelBuffer& photo, int32_t orientation, const BrightnessTable& table,
                   const SelectionRect& cut, PixelBuffer& out)
{
    if (!out.Allocate(cut.x2 - cut.x1, cut.y2 - cut.y1))
        return false;
    const int32_t W = photo.width();
    const int32_t H = photo.height();
    std::uint8_t* to = out.data();
    // Shown row i, column j is read from photo row H−1−j, column i for orientation 1, and from
    // photo row j, column W−1−i for any other nonzero orientation.
    for (int32_t i = cut.y1; i < cut.y2; ++i)
        for (int32_t j = cut.x1; j < cut.x2; ++j, to += 3) {
            // The same turns the display shows the photo with.
            const std::uint8_t* from = orientation == 0   ? photo.row(i) + j * 3
                                       : orientation == 1 ? photo.row(H - 1 - j) + i * 3
                                                          : photo.row(j) + (W - 1 - i) * 3;
            to[0] = table[from[0]];
            to[1] = table[from[1]];
            to[2] = table[from[2]];
        }
    return true;
}

const char* MakeAttachmentImage(const DisplayState& display, const SelectionRect& ordered,
                                const AttachmentRequest& request)
{
    if (!display.PhotoShown || !request.target.NameUsable())
        return AttachmentWriteErrorMessage;
    const SelectionRect cut = WithinShownPhoto(
        DisplayRectToPhoto(ordered, display.MagnificationMode, display.DisplayScale), display.photo,
        display.Orientation);
    const int32_t w = cut.x2 - cut.x1;
    const int32_t h = cut.y2 - cut.y1;
    if (w < 1 || h < 1)
        return AttachmentWriteErrorMessage;
    // A very thin cut can scale to zero: 3000 × 1 at size 600 gives ratio 600/3001, so 599 × 0.
    const AttachmentSize size = AttachmentTargetSize(w, h, request.attachmentSize);
    // An image of no pixels cannot be written.
    if (size.width < 1 || size.height < 1)
        return AttachmentWriteErrorMessage;

    PixelBuffer picture;
    if (!CutShownPhoto(display.photo, display.Orientation, display.brightnessTable, cut, picture))
        return AttachmentWriteErrorMessage;
    // Resampling comes before correction, so the work buffer and CorrectImage use the final size.
    ResampleArea(picture, size.width, size.height);
    if (request.correction) {
        WorkBuffer work;
        if (!work.Allocate(size.width, size.height))
            return AttachmentWriteErrorMessage;
        CorrectImage(size.width, size.height, picture.data(), work, *request.correction);
    }
    std::string error;
    // Any encoding failure is reported with the same write-error message; the error text is not
    // shown.
    if (!EncodeJpegFile(picture, request.target.Path(), request.jpegQuality, error))
        return AttachmentWriteErrorMessage;
    return AttachmentSavedMessage;
}
