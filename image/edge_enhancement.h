#pragma once

#include <array>
#include <cstdint>

#include "image/work_buffer.h"

// Gain shape over a luminance difference 0..255: nothing for fine noise,
// strongest around 27..36 levels, tapering for large steps.
extern const std::array<int16_t, 256> EdgeGainCurve;

// EdgeGainCurve scaled by a strength (256 gives EdgeGainCurve / 25).
using EdgeGainTable = std::array<std::uint8_t, 256>;
EdgeGainTable BuildEdgeGainTable(int32_t strength);

// Signed gain for a luminance difference v, −255..255.
int32_t EdgeGain(const EdgeGainTable& table, int32_t v);

// Sharpens the luminance (plane 0) against the pixels two steps away in the
// four directions, skin tones half as much. Uses plane 3 as the copy of the
// luminance before the step.
void EnhanceEdges(int32_t w, int32_t h, int32_t strength, WorkBuffer& work);
