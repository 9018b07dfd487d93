#pragma once

#include <cstdint>

#include "image/brightness.h"
#include "image/pixel_buffer.h"
#include "image/raster.h"

// The fixed modes: each shown pixel is the truncated mean of a d × d block of
// the photo (d = 1 a plain copy), the picture turned as `orientation` says (0
// upright, 1 clockwise, otherwise anticlockwise) and, when `table` is given,
// every byte written through it. Turned pictures are written a band of rows
// at a time so that the raster's lines stay in cache; both cores work on it.
void DrawBlockMeans(const PixelBuffer& photo, int32_t d, int32_t orientation, const BrightnessTable* table,
                    RasterView target);
