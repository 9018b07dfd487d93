#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/large_array.h"

// A picture in memory: width × height pixels of three bytes (blue, green, red),
// row 0 at the top, rows packed with no padding (stride = width × 3).
// After an in-place shrink the storage keeps its capacity; only the first
// width × height × 3 bytes are meaningful.
class PixelBuffer {
public:
    PixelBuffer() = default;

    // Makes the buffer width × height pixels, reusing the storage it holds
    // when that is large enough (and not over four times too large): a fresh
    // page of memory costs more than decoding the pixels that fill it.
    // Returns false (buffer left empty) when the size is negative or the
    // memory cannot be had; the bytes are not initialised.
    bool Allocate(int32_t width, int32_t height);

    // After an in-place shrink: the buffer now holds width × height pixels.
    void SetSize(int32_t width, int32_t height);

    // Empties the buffer; its storage stays for the next Allocate.
    void Clear() { SetSize(0, 0); }

    // Empties the buffer and gives its storage back.
    void Release();

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    std::size_t stride() const { return static_cast<std::size_t>(width_) * 3; }
    std::size_t byteCount() const { return stride() * static_cast<std::size_t>(height_); }
    bool empty() const { return byteCount() == 0; }

    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    std::uint8_t* row(int32_t y) { return bytes_.get() + stride() * static_cast<std::size_t>(y); }
    const std::uint8_t* row(int32_t y) const { return bytes_.get() + stride() * static_cast<std::size_t>(y); }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    LargeArray<std::uint8_t> bytes_;
    std::size_t capacity_ = 0;
};
