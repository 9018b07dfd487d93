#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// Rows of a 24-bit blue-green-red raster owned by someone else (a window's
// image, a PixelBuffer): row y starts at bits + y × stride, and the stride may
// be padded beyond width × 3.
struct RasterView {
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;

    std::uint8_t* row(int32_t y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
};

// Called by a render once it knows the output size: resizes the target raster
// and returns where to write (bits null when it could not be had).
using RasterAllocator = std::function<RasterView(int32_t width, int32_t height)>;
