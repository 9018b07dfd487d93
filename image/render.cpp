#include "image/render.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/block_means.h"
#include "image/byte_table.h"
#include "image/correct_image.h"
#include "image/exact_product.h"
#include "image/fitted_render.h"

namespace {

bool IsTurned(int32_t orientation)
{
    return orientation != 0;
}

// Automatic mode: the picture as it is when it fits, otherwise area-shrunk to
// the layout's size.
void DrawFitted(const PixelBuffer& photo, int32_t orientation, const RenderLayout& layout, RasterView target)
{
    const int32_t pictureWidth = IsTurned(orientation) ? photo.height() : photo.width();
    const int32_t pictureHeight = IsTurned(orientation) ? photo.width() : photo.height();
    if (!layout.fitted || (layout.width == pictureWidth && layout.height == pictureHeight))
        DrawBlockMeans(photo, 1, orientation, nullptr, target);
    else
        DrawFittedPicture(photo, orientation, layout.width, layout.height, target);
}

void ApplyBrightnessTable(const BrightnessTable& table, int32_t width, RasterView raster, int32_t height)
{
    if (IsIdentity(table))  // the middle position changes nothing: spare the pass
        return;
    for (int32_t y = 0; y < height; ++y)
        MapBytes(table, raster.row(y), raster.row(y), static_cast<std::size_t>(width) * 3);
}

void CopyThroughTable(const BrightnessTable& table, const PixelBuffer& picture, RasterView raster)
{
    const bool identity = IsIdentity(table);
    for (int32_t y = 0; y < picture.height(); ++y) {
        if (identity)
            std::memcpy(raster.row(y), picture.row(y), picture.stride());
        else
            MapBytes(table, picture.row(y), raster.row(y), picture.stride());
    }
}

// The correction works on the picture as shown, so it is drawn packed into a
// buffer of its own, corrected there and only then brought through the
// brightness table into the (possibly padded) raster. Returns false when the
// buffers cannot be had; the caller then shows the picture uncorrected.
bool DrawCorrected(DisplayState& state, const RenderLayout& layout, const CorrectionOptions& options, RasterView raster)
{
    PixelBuffer& picture = state.correctedPicture;
    WorkBuffer& work = state.correctionWork;
    if (!picture.Allocate(layout.width, layout.height) || !work.Allocate(layout.width, layout.height))
        return false;
    DrawScaledPhoto(state.photo, state.MagnificationMode, state.Orientation, layout,
                    RasterView{picture.data(), static_cast<std::ptrdiff_t>(picture.stride())});
    CorrectImage(layout.width, layout.height, picture.data(), work, options);
    CopyThroughTable(state.brightnessTable, picture, raster);
    return true;
}

}  // namespace

int32_t FixedModeDivisor(int32_t magnificationMode)
{
    return std::max<int32_t>(magnificationMode, 1);
}

RenderLayout ComputeRenderLayout(int32_t photoWidth, int32_t photoHeight, int32_t magnificationMode,
                                 int32_t orientation, RenderFrame frame)
{
    const bool turned = IsTurned(orientation);
    if (magnificationMode != 0) {
        const int32_t d = FixedModeDivisor(magnificationMode);
        const int32_t w = photoWidth / d;
        const int32_t h = photoHeight / d;
        return turned ? RenderLayout{h, w, false, 1.0} : RenderLayout{w, h, false, 1.0};
    }
    const int32_t pictureWidth = turned ? photoHeight : photoWidth;
    const int32_t pictureHeight = turned ? photoWidth : photoHeight;
    const int32_t marginX = turned ? 15 : 20;
    const int32_t marginY = turned ? 35 : 40;
    // In double: any window size a settings file holds subtracts without overflow.
    const double scale = std::min((static_cast<double>(frame.width) - marginX) / pictureWidth,
                                  (static_cast<double>(frame.height) - marginY) / pictureHeight);
    if (scale >= 1.0)
        return {pictureWidth, pictureHeight, true, 1.0};
    // A window smaller than its margins still shows a picture of one pixel.
    const int32_t width = static_cast<int32_t>(std::max<int64_t>(1, TruncatedProduct(pictureWidth, scale)));
    const int32_t height = static_cast<int32_t>(std::max<int64_t>(1, TruncatedProduct(pictureHeight, scale)));
    const double shownScale = scale > 0.0 ? scale : static_cast<double>(width) / pictureWidth;
    return {width, height, true, shownScale};
}

void DrawScaledPhoto(const PixelBuffer& photo, int32_t magnificationMode, int32_t orientation,
                     const RenderLayout& layout, RasterView target)
{
    if (!target.bits || layout.width == 0 || layout.height == 0)
        return;
    if (magnificationMode == 0)
        DrawFitted(photo, orientation, layout, target);
    else
        DrawBlockMeans(photo, FixedModeDivisor(magnificationMode), orientation, nullptr, target);
}

void RenderPhoto(DisplayState& state, const RenderRequest& request, const RasterAllocator& allocate)
{
    if (!state.PhotoShown)
        return;
    const RenderLayout layout = ComputeRenderLayout(state.photo.width(), state.photo.height(), state.MagnificationMode,
                                                    state.Orientation, request.frame);
    if (layout.fitted)
        state.DisplayScale = layout.scale;
    const RasterView raster = allocate(layout.width, layout.height);
    if (!raster.bits)
        return;
    if (request.correction && DrawCorrected(state, layout, *request.correction, raster))
        return;
    if (layout.width == 0 || layout.height == 0)
        return;
    if (state.MagnificationMode != 0) {  // the table is applied as the blocks are written
        const BrightnessTable* table = IsIdentity(state.brightnessTable) ? nullptr : &state.brightnessTable;
        DrawBlockMeans(state.photo, FixedModeDivisor(state.MagnificationMode), state.Orientation, table, raster);
        return;
    }
    DrawFitted(state.photo, state.Orientation, layout, raster);
    ApplyBrightnessTable(state.brightnessTable, layout.width, raster, layout.height);
}
