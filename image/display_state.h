#pragma once

#include <cstdint>

#include "image/brightness.h"
#include "image/pixel_buffer.h"

// The photo on show and how it is shown; one exists in the program.
struct DisplayState {
    bool PhotoShown = false;
    PixelBuffer photo;              // the decoded photo at full size
    int32_t MagnificationMode = 3;  // 0 fitted to the window, otherwise the divisor
    int32_t Orientation = 0;        // 0 upright, 1 clockwise, anything else anticlockwise
    BrightnessTable brightnessTable = BuildBrightnessTable(5);
    double DisplayScale = 1.0;      // factor of the last fitted render
    PixelBuffer ThumbnailSheet;     // the kept thumbnail list of the open folder, 800 pixels wide
    bool ThumbnailSheetBuilt = false;  // ThumbnailSheet holds the open folder's list
};
