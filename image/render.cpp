#include "image/render.h"

#include <algorithm>
#include <vector>

#include "image/area_shrink.h"
#include "image/correct_image.h"
#include "image/exact_product.h"

namespace {

bool IsTurned(int32_t orientation)
{
    return orientation != 0;
}

// Maps a position of the upright picture (row, column, in a picture of
// `rows` × `columns`) to where it lands once turned.
struct Turn {
    int32_t orientation;
    int32_t rows;
    int32_t columns;

    // Writes pixel (r, c) of the upright picture at its turned place in target.
    std::uint8_t* At(RasterView target, int32_t r, int32_t c) const
    {
        if (orientation == 0)
            return target.row(r) + c * 3;
        if (orientation == 1)  // clockwise: upright (r, c) shows at (c, rows - 1 - r)
            return target.row(c) + (rows - 1 - r) * 3;
        return target.row(columns - 1 - c) + r * 3;  // anticlockwise: at (columns - 1 - c, r)
    }
};

// Full size: a plain copy, turned in square tiles so that both the rows read
// and the columns written stay in cache.
void CopyTurned(const PixelBuffer& photo, const Turn& turn, RasterView target)
{
    if (turn.orientation == 0) {
        for (int32_t r = 0; r < photo.height(); ++r)
            std::copy(photo.row(r), photo.row(r) + photo.stride(), target.row(r));
        return;
    }
    constexpr int32_t Tile = 32;
    for (int32_t r0 = 0; r0 < photo.height(); r0 += Tile)
        for (int32_t c0 = 0; c0 < photo.width(); c0 += Tile)
            for (int32_t r = r0; r < std::min(r0 + Tile, photo.height()); ++r) {
                const std::uint8_t* in = photo.row(r) + c0 * 3;
                for (int32_t c = c0; c < std::min(c0 + Tile, photo.width()); ++c, in += 3) {
                    std::uint8_t* out = turn.At(target, r, c);
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                }
            }
}

// Sums each d × d block of one block-row into `sums` (three per block). The
// common divisors are compile-time constants so their inner loop unrolls.
template <class Sum, int32_t FixedD>
void SumBlockRow(const PixelBuffer& photo, int32_t d, int32_t blockRow, int32_t blocks, std::vector<Sum>& sums)
{
    if constexpr (FixedD != 0)
        d = FixedD;
    std::fill(sums.begin(), sums.end(), Sum{0});
    for (int32_t y = blockRow * d; y < (blockRow + 1) * d; ++y) {
        const std::uint8_t* in = photo.row(y);
        Sum* sum = sums.data();
        for (int32_t c = 0; c < blocks; ++c, sum += 3)
            for (int32_t x = 0; x < d; ++x, in += 3) {
                sum[0] += in[0];
                sum[1] += in[1];
                sum[2] += in[2];
            }
    }
}

// Fixed modes: each shown pixel is the truncated mean of a d × d block.
template <class Sum, int32_t FixedD>
void DrawBlockMeansWith(const PixelBuffer& photo, int32_t d, const Turn& turn, RasterView target)
{
    const int32_t w = turn.columns;
    const Sum area = static_cast<Sum>(d) * static_cast<Sum>(d);
    std::vector<Sum> sums(static_cast<std::size_t>(w) * 3);
    for (int32_t r = 0; r < turn.rows; ++r) {
        SumBlockRow<Sum, FixedD>(photo, d, r, w, sums);
        const Sum* sum = sums.data();
        for (int32_t c = 0; c < w; ++c, sum += 3) {
            std::uint8_t* out = turn.At(target, r, c);
            out[0] = static_cast<std::uint8_t>(sum[0] / area);
            out[1] = static_cast<std::uint8_t>(sum[1] / area);
            out[2] = static_cast<std::uint8_t>(sum[2] / area);
        }
    }
}

void DrawBlockMeans(const PixelBuffer& photo, int32_t d, int32_t orientation, RasterView target)
{
    const Turn turn{orientation, photo.height() / d, photo.width() / d};
    if (d == 1)
        CopyTurned(photo, turn, target);
    else if (d == 2)
        DrawBlockMeansWith<uint32_t, 2>(photo, d, turn, target);
    else if (d == 3)
        DrawBlockMeansWith<uint32_t, 3>(photo, d, turn, target);
    else  // any divisor a hand-edited settings file asks for; 64-bit sums never overflow
        DrawBlockMeansWith<uint64_t, 0>(photo, d, turn, target);
}

// The photo as the upright-or-turned picture the automatic fit works on:
// pixel (r, c) of the picture, read straight from the photo.
struct TurnedSource {
    const std::uint8_t* bits;
    std::ptrdiff_t stride;
    int32_t photoWidth;
    int32_t photoHeight;
    int32_t orientation;

    const std::uint8_t* operator()(int32_t r, int32_t c) const
    {
        if (orientation == 0)
            return bits + r * stride + c * 3;
        if (orientation == 1)  // clockwise: picture (r, c) = photo (H - 1 - c, r)
            return bits + (photoHeight - 1 - c) * stride + r * 3;
        return bits + c * stride + (photoWidth - 1 - r) * 3;  // anticlockwise: photo (c, W - 1 - r)
    }
};

// Automatic mode: the picture area-shrunk to the layout's size, with the
// arithmetic of the in-place shrink but without a photo-sized copy first.
void DrawFitted(const PixelBuffer& photo, int32_t orientation, const RenderLayout& layout, RasterView target)
{
    const TurnedSource source{photo.data(), static_cast<std::ptrdiff_t>(photo.stride()), photo.width(),
                              photo.height(), orientation};
    const int32_t pictureWidth = IsTurned(orientation) ? photo.height() : photo.width();
    const int32_t pictureHeight = IsTurned(orientation) ? photo.width() : photo.height();
    if (!layout.fitted || (layout.width == pictureWidth && layout.height == pictureHeight)) {
        for (int32_t r = 0; r < pictureHeight; ++r) {
            std::uint8_t* out = target.row(r);
            for (int32_t c = 0; c < pictureWidth; ++c, out += 3) {
                const std::uint8_t* in = source(r, c);
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
        return;
    }
    const std::ptrdiff_t rowsStride = static_cast<std::ptrdiff_t>(layout.width) * 3;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(rowsStride) * static_cast<std::size_t>(pictureHeight));
    area_shrink::ShrinkRows(source, pictureWidth, pictureHeight, layout.width, rows.data(), rowsStride);
    area_shrink::ShrinkColumns(rows.data(), rowsStride, pictureHeight, layout.width, layout.height, target.bits,
                               target.stride);
}

bool IsIdentity(const BrightnessTable& table)
{
    for (int i = 0; i < 256; ++i)
        if (table[i] != i)
            return false;
    return true;
}

void ApplyBrightnessTable(const BrightnessTable& table, int32_t width, RasterView raster, int32_t height)
{
    if (IsIdentity(table))  // the middle position changes nothing: spare the pass
        return;
    for (int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = raster.row(y);
        for (std::uint8_t* end = p + static_cast<std::ptrdiff_t>(width) * 3; p != end; ++p)
            *p = table[*p];
    }
}

void CopyThroughTable(const BrightnessTable& table, const PixelBuffer& picture, RasterView raster)
{
    for (int32_t y = 0; y < picture.height(); ++y) {
        const std::uint8_t* in = picture.row(y);
        std::uint8_t* out = raster.row(y);
        for (const std::uint8_t* end = in + picture.stride(); in != end; ++in, ++out)
            *out = table[*in];
    }
}

// The correction works on the picture as shown, so it is drawn packed into a
// buffer of its own, corrected there and only then brought through the
// brightness table into the (possibly padded) raster. Returns false when the
// buffers cannot be had; the caller then shows the picture uncorrected.
bool DrawCorrected(const DisplayState& state, const RenderLayout& layout, const CorrectionOptions& options,
                   RasterView raster)
{
    PixelBuffer picture;
    WorkBuffer work;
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
        DrawBlockMeans(photo, FixedModeDivisor(magnificationMode), orientation, target);
}

void RenderPhoto(DisplayState& state, const RenderRequest& request, const RasterAllocator& allocate)
{
    if (!state.PhotoShown)
        return;
    const RenderLayout layout = ComputeRenderLayout(state.photo.width(), state.photo.height(),
                                                    state.MagnificationMode, state.Orientation, request.frame);
    if (layout.fitted)
        state.DisplayScale = layout.scale;
    const RasterView raster = allocate(layout.width, layout.height);
    if (!raster.bits)
        return;
    if (request.correction && DrawCorrected(state, layout, *request.correction, raster))
        return;
    DrawScaledPhoto(state.photo, state.MagnificationMode, state.Orientation, layout, raster);
    ApplyBrightnessTable(state.brightnessTable, layout.width, raster, layout.height);
}
