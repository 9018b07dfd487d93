#pragma once

#include <cstdint>

#include "image/pixel_buffer.h"
#include "image/raster.h"

// The automatic fit: the photo, turned as `orientation` says (0 upright, 1
// clockwise, otherwise anticlockwise), area-shrunk to width × height with
// exactly the arithmetic of ResampleArea. Reads the photo straight, a few
// rows at a time, so no picture-sized copy is made, and runs on both cores.
// Requires 1 <= width <= picture width and 1 <= height <= picture height.
void DrawFittedPicture(const PixelBuffer& photo, int32_t orientation, int32_t width, int32_t height,
                       RasterView target);
