#pragma once

#include <algorithm>
#include <cstdint>

// A rectangle dragged over the display raster, in raster pixels: (x1, y1) is
// the corner where the drag began, (x2, y2) the one that followed the pointer.
struct SelectionRect {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;

    // Puts the corners in order: x1 <= x2, y1 <= y2.
    void Order()
    {
        if (x1 > x2)
            std::swap(x1, x2);
        if (y1 > y2)
            std::swap(y1, y2);
    }

    // Strictly inside: a point on the outline is outside.
    bool HasInside(int32_t x, int32_t y) const { return x1 < x && x < x2 && y1 < y && y < y2; }
};
