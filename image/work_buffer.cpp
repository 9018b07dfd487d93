/*
 * Sizes, reuses and frees the single array behind a WorkBuffer's four planes; a failed Allocate
 * leaves width and height 0.
 */
#include "image/work_buffer.h"

#include <algorithm>
#include <limits>
#include <new>

bool WorkBuffer::Allocate(int32_t width, int32_t height)
{
    width_ = 0;
    height_ = 0;
    if (width < 0 || height < 0)
        return false;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    // Bounds pixels so that four planes of values, even counted in bytes, stay within size_t.
    if (pixels > std::numeric_limits<std::size_t>::max() / (kPlaneCount * sizeof(int16_t)))
        return false;
    // The last plane also carries the tone table, so it never holds fewer than 256 values.
    const std::size_t count = 3 * pixels + std::max(pixels, kToneTableSize);
    // Reallocates when nothing is held, the held storage is too small, or it is over four times
    // the need: capacity 4000 with count 900 reallocates, count 1000 reuses.
    if (!values_ || count > capacity_ || count < capacity_ / 4) {
        Release();
        values_ = MakeLargeArray<int16_t>(count);
        if (!values_)
            return false;
        capacity_ = count;
    }
    width_ = width;
    height_ = height;
    return true;
}

void WorkBuffer::Release()
{
    values_.reset();
    capacity_ = 0;
    width_ = 0;
    height_ = 0;
}

bool WorkBuffer::Fits(int32_t width, int32_t height) const
{
    return values_ && width == width_ && height == height_;
}
