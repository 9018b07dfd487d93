#pragma once

#include <cstdint>

#include "image/brightness.h"
#include "image/raster.h"

// A run of rows of an upright picture (R rows of C pixels in all), to be
// written turned into the raster of the turned picture.
struct TurnedRows {
    const std::uint8_t* const* rows;  // rows[g] is upright row first + g, C pixels
    int32_t first;
    int32_t count;
    int32_t pictureRows;     // R
    int32_t pictureColumns;  // C
    bool clockwise;          // upright (r, c) shows at (c, R - 1 - r); otherwise at (C - 1 - c, r)
};

// Writes the rows to their turned places, each byte through `table` when
// there is one. Works in small square blocks so that both the rows read and
// the raster rows written stay in the cache. Reads no byte beyond a row's
// C pixels.
void PlaceRowsTurned(const TurnedRows& rows, const BrightnessTable* table, RasterView target);

// How many rows a caller best hands over at once.
constexpr int32_t TurnedRowsAtOnce = 512;
