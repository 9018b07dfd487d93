#pragma once

#include <cstdint>
#include <functional>

using RowBandWork = std::function<void(int32_t begin, int32_t end)>;

// Runs work(begin, end) over rows 0 .. count - 1 split into one band per core
// (two at most): the caller's thread takes the first, a kept helper thread
// the second, or the caller both in turn while the helper serves someone
// else. The split depends on `count` alone and each row lands in exactly one
// band, so work that writes only its own rows gives the same pixels however
// the bands run. Small counts run in one band. What a band throws reaches
// the caller once both bands are done.
void ForEachRowBand(int32_t count, const RowBandWork& work);

// How many bands ForEachRowBand makes of `count` rows.
int32_t RowBandCount(int32_t count);

// The row after the last of band `band` (0 or 1) of `count` rows.
int32_t RowBandEnd(int32_t count, int32_t band);
