/*
 * Sizes a PixelBuffer: Allocate reuses or replaces the storage, SetSize only relabels the
 * dimensions over the bytes already held, and Release frees everything.
 */
#include "image/pixel_buffer.h"

#include <algorithm>
#include <new>

bool PixelBuffer::Allocate(int32_t width, int32_t height)
{
    Clear();
    if (width < 0 || height < 0)
        return false;
    const std::size_t count = std::max<std::size_t>(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3, 1);
    // Replaced when too small or over four times too large: with 100 bytes held, a request for 20
    // reallocates while one for 30 reuses.
    if (!bytes_ || count > capacity_ || count < capacity_ / 4) {
        Release();
        bytes_ = MakeLargeArray<std::uint8_t>(count);
        if (!bytes_)
            return false;
        capacity_ = count;
    }
    width_ = width;
    height_ = height;
    return true;
}

void PixelBuffer::SetSize(int32_t width, int32_t height)
{
    width_ = width;
    height_ = height;
}

void PixelBuffer::Release()
{
    bytes_.reset();
    capacity_ = 0;
    width_ = 0;
    height_ = 0;
}
