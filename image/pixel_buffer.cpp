#include "image/pixel_buffer.h"

#include <new>

bool PixelBuffer::Allocate(int32_t width, int32_t height)
{
    Release();
    if (width < 0 || height < 0)
        return false;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    bytes_.reset(new (std::nothrow) std::uint8_t[count == 0 ? 1 : count]);
    if (!bytes_)
        return false;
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
    width_ = 0;
    height_ = 0;
}
