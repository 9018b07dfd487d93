#pragma once

#include <cstdint>
#include <functional>

// Runs work(begin, end) over rows 0 .. count - 1 split into one band per core
// (two at most), the caller's thread taking the first. Each row lands in
// exactly one band, so work that writes only its own rows gives the same
// pixels however the rows are split. Small counts run in one band.
void ForEachRowBand(int32_t count, const std::function<void(int32_t begin, int32_t end)>& work);

// How many bands ForEachRowBand makes of `count` rows.
int32_t RowBandCount(int32_t count);
