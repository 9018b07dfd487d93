#pragma once

#include <cstdint>

#include "image/pixel_buffer.h"

// Area-average shrink of a packed blue-green-red picture, in place: the
// storage afterwards holds newWidth × newHeight pixels packed from its start.
// Requires 1 <= newWidth <= srcWidth and 1 <= newHeight <= srcHeight.
void ResampleArea(std::uint8_t* pixels, int32_t srcWidth, int32_t srcHeight, int32_t newWidth, int32_t newHeight);

// The same on a PixelBuffer, whose size becomes the new one.
void ResampleArea(PixelBuffer& picture, int32_t newWidth, int32_t newHeight);
