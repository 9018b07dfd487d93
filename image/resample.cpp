/*
 * Shrinks a packed three-byte picture in place by area averaging. Rows are narrowed to newWidth
 * first, keeping the old stride, then columns are reduced to newHeight and repacked at the new
 * stride.
 */
#include "image/resample.h"

#include "image/area_shrink.h"

void ResampleArea(std::uint8_t* pixels, int32_t srcWidth, int32_t srcHeight, int32_t newWidth, int32_t newHeight)
{
    const std::ptrdiff_t srcStride = static_cast<std::ptrdiff_t>(srcWidth) * 3;
    const auto source = [pixels, srcStride](int32_t r, int32_t c) { return pixels + r * srcStride + c * 3; };
    area_shrink::ShrinkRows(source, srcWidth, srcHeight, newWidth, pixels, srcStride);
    area_shrink::ShrinkColumns(pixels, srcStride, srcHeight, newWidth, newHeight, pixels,
                               static_cast<std::ptrdiff_t>(newWidth) * 3);
}

void ResampleArea(PixelBuffer& picture, int32_t newWidth, int32_t newHeight)
{
    ResampleArea(picture.data(), picture.width(), picture.height(), newWidth, newHeight);
    // The size is set only after the pixels are rewritten, since the raw overload takes the old
    // dimensions.
    picture.SetSize(newWidth, newHeight);
}
