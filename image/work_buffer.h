#pragma once

#include <cstddef>
#include <cstdint>

#include "common/large_array.h"

// Scratch of the automatic correction for one w × h picture: four planes of
// signed 16-bit values, each row-major (pixel (x, y) at y·w + x).
//   plane 0  luminance Y, 0..255
//   plane 1  red minus luminance
//   plane 2  blue minus luminance
//   plane 3  a copy of plane 0 for the filters, afterwards the tone table in
//            its first 256 values; never shorter than 256 values.
class WorkBuffer {
public:
    static constexpr int kPlaneCount = 4;
    static constexpr std::size_t kToneTableSize = 256;

    WorkBuffer() = default;

    // Allocates the planes for a width × height picture, reusing the storage
    // held when it is large enough (and not over four times too large).
    // Returns false (buffer left empty) when the size is negative or the
    // memory cannot be had.
    bool Allocate(int32_t width, int32_t height);

    void Release();

    // Whether the planes belong to a picture of exactly this size.
    bool Fits(int32_t width, int32_t height) const;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    std::size_t pixelCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

    int16_t* plane(int index) { return values_.get() + static_cast<std::size_t>(index) * pixelCount(); }
    const int16_t* plane(int index) const { return values_.get() + static_cast<std::size_t>(index) * pixelCount(); }
    int16_t* toneTable() { return plane(3); }
    const int16_t* toneTable() const { return plane(3); }

private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    LargeArray<int16_t> values_;
    std::size_t capacity_ = 0;
};
