#pragma once

#include "image/pixel_buffer.h"

// A 4000 × 3000 picture of smooth gradients with texture, so the encoder and
// decoder see camera-like data rather than flat colour or pure noise.
PixelBuffer MakeBenchPhoto();
