#pragma once

#include <cstdint>

#include "image/work_buffer.h"

// Smooths the luminance (plane 0) where the local gradient is small against
// the picture's own noise level; strong edges keep their values. Uses plane 3
// as the copy of the luminance before the step.
void RemoveNoise(int32_t w, int32_t h, WorkBuffer& work);
