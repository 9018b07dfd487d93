#pragma once

#include <cstdint>

#include "folder/photo_state.h"

// Which photos next, previous and the slideshow stop at.
constexpr std::int32_t FilterAll = 0;
constexpr std::int32_t FilterUnmarked = 1;
constexpr std::int32_t FilterMarked = 2;

// Any value other than 1 and 2 admits every photo, like FilterAll.
bool FilterAdmits(std::int32_t displayFilter, PhotoState state);
