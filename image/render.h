#pragma once

#include <cstdint>

#include "image/correction_options.h"
#include "image/display_state.h"
#include "image/pixel_buffer.h"
#include "image/raster.h"

// Size of the picture a render makes of a W × H photo.
struct RenderLayout {
    int32_t width = 0;
    int32_t height = 0;
    bool fitted = false;   // automatic mode: the picture is shrunk to the window
    double scale = 1.0;    // automatic mode: the factor from photo to picture (<= 1)
};

// The main window's outer size (frame included), used by the automatic fit.
struct RenderFrame {
    int32_t width = 818;
    int32_t height = 731;
};

// The divisor a fixed MagnificationMode shows with; a negative mode from a
// hand-edited settings file shows full size.
int32_t FixedModeDivisor(int32_t magnificationMode);

RenderLayout ComputeRenderLayout(int32_t photoWidth, int32_t photoHeight, int32_t magnificationMode,
                                 int32_t orientation, RenderFrame frame);

// Scales and turns `photo` as `layout` says into `target` (layout.width ×
// layout.height pixels), without the brightness table. Reads the photo only.
void DrawScaledPhoto(const PixelBuffer& photo, int32_t magnificationMode, int32_t orientation,
                     const RenderLayout& layout, RasterView target);

// What a render needs besides the display state.
struct RenderRequest {
    RenderFrame frame;
    // The correction switches while the automatic correction box is checked;
    // null when it is not.
    const CorrectionOptions* correction = nullptr;
};

// Renders the photo on show into the raster that `allocate` provides: scale,
// turn, correct when the request asks for it, then every byte through the
// brightness table. In automatic mode sets DisplayScale. Does nothing while no
// photo is shown.
void RenderPhoto(DisplayState& state, const RenderRequest& request, const RasterAllocator& allocate);
