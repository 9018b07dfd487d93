#pragma once

#include <cstdint>
#include <string>

#include <jpeglib.h>

#include "image/pixel_buffer.h"

// How a test writes a JPEG file straight through libjpeg: colour (from the
// picture's blue-green-red), grayscale (its blue bytes) or inverted CMYK (its
// bytes in turn); the luma sampling against chroma, 0 keeping libjpeg's
// default (2 × 2 for colour, 1 × 1 otherwise); sequential or progressive.
struct TestJpegLayout {
    J_COLOR_SPACE space = JCS_RGB;
    int lumaH = 0;
    int lumaV = 0;
    bool progressive = false;
    int quality = 85;
};

// The encoded file's bytes.
std::string EncodeTestJpeg(const PixelBuffer& picture, const TestJpegLayout& layout);
