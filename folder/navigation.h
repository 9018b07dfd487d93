#pragma once

#include <cstdint>
#include <vector>

#include "folder/photo_state.h"

// Where a step ended. `index` is the new CurrentIndex: a list position when
// `found`, otherwise PhotoCount or beyond (forward) or -1 or below (back), the
// value CurrentIndex holds while "画像終了" is on screen.
struct StepResult {
    std::int32_t index = 0;
    bool found = false;
};

// The next position after `index` that `displayFilter` admits. Never wraps.
// A start below the list steps from -1, so a position before the list never
// reads a state.
StepResult StepForward(const std::vector<PhotoState>& states, std::int32_t count, std::int32_t index,
                       std::int32_t displayFilter);

// The previous position before `index` that `displayFilter` admits. Never
// wraps. A start beyond the list steps from `count`.
StepResult StepBack(const std::vector<PhotoState>& states, std::int32_t count, std::int32_t index,
                    std::int32_t displayFilter);

// CurrentIndex once the "画像終了" box of a forward step (next button, key,
// slideshow) is closed: the last position, -1 for an empty list.
std::int32_t IndexAfterForwardEnd(std::int32_t count);

// CurrentIndex once the "画像終了" box of a backward step is closed: 0.
std::int32_t IndexAfterBackEnd();
