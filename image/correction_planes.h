#pragma once

#include <cstdint>

#include "image/work_buffer.h"

// Packed blue-green-red pixels of a w × h picture into planes 0..2 of `work`:
// Y = (77·red + 151·green + 28·blue) / 256, then red − Y and blue − Y.
void ToWorkPlanes(int32_t w, int32_t h, const std::uint8_t* pixels, WorkBuffer& work);

// Planes 0..2 back into packed blue-green-red pixels. Each channel goes
// through `table` (256 levels) only when jumpCount is at most 7. Afterwards
// dark areas are smoothed with a threshold taken from `table` in any case.
void FromWorkPlanes(int32_t w, int32_t h, std::uint8_t* pixels, const WorkBuffer& work, const int16_t* table,
                    int32_t jumpCount);

// The output level at the highest input level where `table` rises by more
// than 3 per level; 1 when it nowhere does.
int32_t DarkThreshold(const int16_t* table);

// Each channel value below `threshold` away from the picture's border becomes
// (4·v + its four neighbours) / 8, all read from the picture before smoothing.
void SmoothDarkAreas(int32_t w, int32_t h, std::uint8_t* pixels, int32_t threshold);

// Plane `from` into plane `to` (w × h values each), on both cores.
void CopyPlaneRows(int32_t w, int32_t h, const int16_t* from, int16_t* to);
