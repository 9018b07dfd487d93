#pragma once

#include <cstdint>

#include "image/brightness.h"
#include "image/display_state.h"
#include "support/test_files.h"

// The display state with a copy of `photo` on show as the controls say.
inline DisplayState ShowingPhoto(const PixelBuffer& photo, int32_t mode, int32_t orientation, int brightness)
{
    DisplayState state;
    state.photo = MakePicture(photo.width(), photo.height(), Bytes(photo));
    state.PhotoShown = true;
    state.MagnificationMode = mode;
    state.Orientation = orientation;
    state.brightnessTable = BuildBrightnessTable(brightness);
    return state;
}
