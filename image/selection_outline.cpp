/*
 * Draws or erases a rectangle outline by flipping the top bit of each byte in its border pixels,
 * clipping each row and column to the raster.
 */
#include "image/selection_outline.h"

#include <algorithm>

namespace {

void TogglePixels(RasterView raster, int32_t width, int32_t height, int32_t y, int32_t from, int32_t to)
{
    // An off-raster row is skipped and the span is clipped, so a partly visible outline toggles
    // only the pixels it covers.
    if (y < 0 || y >= height)
        return;
    from = std::max(from, 0);
    to = std::min(to, width - 1);
    std::uint8_t* row = raster.row(y);
    for (int32_t x = from; x <= to; ++x) {
        row[x * 3] ^= 0x80;
        row[x * 3 + 1] ^= 0x80;
        row[x * 3 + 2] ^= 0x80;
    }
}

}  // namespace

void ToggleRectangleOutline(RasterView raster, int32_t width, int32_t height, int32_t xa, int32_t ya, int32_t xb,
                            int32_t yb)
{
    if (!raster.bits)
        return;
    const int32_t left = std::min(xa, xb);
    const int32_t right = std::max(xa, xb);
    const int32_t top = std::min(ya, yb);
    const int32_t bottom = std::max(ya, yb);
    TogglePixels(raster, width, height, top, left, right);
    TogglePixels(raster, width, height, bottom, left, right);
    // Side columns run from below the top row to above the bottom row, so each corner is toggled
    // once; adjacent or equal top and bottom leave the loop empty.
    for (int32_t r = std::max(top + 1, 0); r < std::min(bottom, height); ++r) {
        TogglePixels(raster, width, height, r, left, left);
        TogglePixels(raster, width, height, r, right, right);
    }
}
