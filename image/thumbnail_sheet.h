#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/pixel_buffer.h"
#include "image/raster.h"

// The thumbnail list: every photo of the folder squeezed into a cell of a grid
// ten cells wide, drawn once per folder and kept.
constexpr std::int32_t ThumbnailWidth = 80;
constexpr std::int32_t ThumbnailHeight = 60;
constexpr std::int32_t ThumbnailsPerRow = 10;
constexpr std::int32_t ThumbnailSheetWidth = ThumbnailWidth * ThumbnailsPerRow;
constexpr std::uint8_t ThumbnailSheetGrey = 128;  // every byte of a cell without a photo

// Height of the sheet of `photoCount` photos: one 60-pixel row per ten photos
// or part of ten.
std::int32_t ThumbnailSheetHeight(std::int32_t photoCount);

// The photo index under a point of the sheet; an index not below the photo
// count is the empty tail of the last row.
std::int32_t ThumbnailIndexAt(std::int32_t x, std::int32_t y);

// Where the cell of photo `index` starts in `sheet`.
RasterView ThumbnailCell(RasterView sheet, std::int32_t index);

// Nearest-pixel sampling with whole-number steps (width div 80, height div 60):
// the photo is squeezed into the cell whatever its proportions, its right and
// bottom remainders are not sampled, and a photo narrower or lower than the
// cell repeats its first column or row.
void SampleThumbnail(const PixelBuffer& photo, RasterView cell);

// Called after each photo has been drawn, with its index, so that a window can
// show the grid filling in.
using ThumbnailDrawn = std::function<void(std::int32_t index)>;

// Draws the sheet of the photos at `paths` (in list order) into the raster that
// `allocate` provides at 800 × ThumbnailSheetHeight: all grey first, then one
// cell per photo. Stops at the first photo that cannot be decoded, with its
// text in `error`; the cells drawn so far stay, the rest stay grey. A second
// thread decodes alongside this one, a few photos ahead at most; cells are
// written and `drawn` called on the calling thread, in list order.
bool BuildThumbnailSheet(const std::vector<std::string>& paths, const RasterAllocator& allocate,
                         const ThumbnailDrawn& drawn, std::string& error);

// Copies a built sheet of `photoCount` photos out of `raster` into `kept`.
bool KeepThumbnailSheet(RasterView raster, std::int32_t photoCount, PixelBuffer& kept);

// Copies the kept sheet into the raster that `allocate` provides at its size.
void ShowThumbnailSheet(const PixelBuffer& kept, const RasterAllocator& allocate);
