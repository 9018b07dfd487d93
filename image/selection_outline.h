#pragma once

#include <cstdint>

#include "image/raster.h"

// Toggles the outline of the rectangle with corners (xa, ya) and (xb, yb) in
// a width × height raster: the top bit of every byte of its pixels is
// inverted, so the outline shows on any colour and a second identical call
// restores the raster exactly. Rows toggled twice (top = bottom) and columns
// toggled twice (left = right) show nothing. Pixels outside the raster are
// left alone, so a raster drawn anew at a smaller size is never written past.
void ToggleRectangleOutline(RasterView raster, int32_t width, int32_t height, int32_t xa, int32_t ya, int32_t xb,
                            int32_t yb);
