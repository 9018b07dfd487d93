#pragma once

#include <cstdint>

#include "image/work_buffer.h"

// Amount that moves a colour difference a towards target: half the way when
// near, tapering to 0 at a distance of 41 or 42.
int32_t PullTowards(int32_t a, int32_t target);

// Saturation boost for a colour difference a around centre: 0.4·(38 − |a − centre|).
int32_t TentBoost(int32_t a, int32_t centre);

// Draws skin colours towards one tone and makes green and sky colours more
// saturated (planes 1 and 2).
void CorrectColors(int32_t w, int32_t h, WorkBuffer& work);
