#pragma once

#include <cstdint>

#include "image/work_buffer.h"

// Removes half of the colour cast that the weakly coloured mid-grey samples
// (every second pixel from row 2 and column 2 on) show, from planes 1 and 2.
void BalanceWhite(int32_t w, int32_t h, WorkBuffer& work);
