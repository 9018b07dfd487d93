#include "image/correction_planes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "image/cpu_features.h"
#include "image/row_bands.h"

namespace {

std::uint8_t ClampToByte(int32_t v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Writes the pixels back, through `map` for each channel's level.
template <typename Map>
__attribute__((always_inline)) inline void WritePixels(std::size_t count, std::uint8_t* pixels, const int16_t* luma,
                                                       const int16_t* redDiff, const int16_t* blueDiff, Map map)
{
    for (std::size_t i = 0; i < count; ++i, pixels += 3) {
        const int32_t y = luma[i];
        const int32_t cr = redDiff[i];
        const int32_t cb = blueDiff[i];
        const int32_t d = 130 * cr + 48 * cb;
        pixels[0] = map(ClampToByte(y + cb));
        pixels[1] = map(ClampToByte(y - d / 256));
        pixels[2] = map(ClampToByte(y + cr));
    }
}

PIXEL_LOOP void WritePixelsThrough(std::size_t count, std::uint8_t* pixels, const int16_t* luma, const int16_t* redDiff,
                                   const int16_t* blueDiff, const int16_t* table)
{
    WritePixels(count, pixels, luma, redDiff, blueDiff,
                [table](std::uint8_t level) { return static_cast<std::uint8_t>(table[level]); });
}

PIXEL_LOOP void WritePixelsAsTheyAre(std::size_t count, std::uint8_t* pixels, const int16_t* luma,
                                     const int16_t* redDiff, const int16_t* blueDiff)
{
    WritePixels(count, pixels, luma, redDiff, blueDiff, [](std::uint8_t level) { return level; });
}

// Pixels first .. last - 1 into the planes.
PIXEL_LOOP void ToPlanes(const std::uint8_t* pixels, std::size_t first, std::size_t last, int16_t* luma,
                         int16_t* redDiff, int16_t* blueDiff)
{
    const std::uint8_t* pixel = pixels + first * 3;
    for (std::size_t i = first; i < last; ++i, pixel += 3) {
        const int32_t blue = pixel[0];
        const int32_t green = pixel[1];
        const int32_t red = pixel[2];
        const int32_t y = (77 * red + 151 * green + 28 * blue) >> 8;
        luma[i] = static_cast<int16_t>(y);
        redDiff[i] = static_cast<int16_t>(red - y);
        blueDiff[i] = static_cast<int16_t>(blue - y);
    }
}

PIXEL_LOOP std::uint8_t Darkest(const std::uint8_t* first, const std::uint8_t* last)
{
    std::uint8_t darkest = 255;
    for (; first != last; ++first)
        darkest = std::min(darkest, *first);
    return darkest;
}

// One row of the dark-area smoothing, from the unsmoothed rows above, here
// and below; the first and last pixel stay.
PIXEL_LOOP void SmoothRow(const std::uint8_t* here, const std::uint8_t* above, const std::uint8_t* below,
                          std::uint8_t* out, std::size_t stride, int32_t threshold)
{
    for (std::size_t i = 3; i < stride - 3; ++i) {
        const int32_t v = here[i];
        if (v < threshold)
            out[i] = static_cast<std::uint8_t>((4 * v + here[i - 3] + here[i + 3] + above[i] + below[i]) >> 3);
    }
}

}  // namespace

void ToWorkPlanes(int32_t w, int32_t h, const std::uint8_t* pixels, WorkBuffer& work)
{
    int16_t* luma = work.plane(0);
    int16_t* redDiff = work.plane(1);
    int16_t* blueDiff = work.plane(2);
    ForEachRowBand(h, [&](int32_t begin, int32_t end) {
        ToPlanes(pixels, static_cast<std::size_t>(w) * static_cast<std::size_t>(begin),
                 static_cast<std::size_t>(w) * static_cast<std::size_t>(end), luma, redDiff, blueDiff);
    });
}

void CopyPlaneRows(int32_t w, int32_t h, const int16_t* from, int16_t* to)
{
    ForEachRowBand(h, [&](int32_t begin, int32_t end) {
        const std::size_t first = static_cast<std::size_t>(w) * static_cast<std::size_t>(begin);
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(end - begin);
        std::memcpy(to + first, from + first, count * sizeof(int16_t));
    });
}

int32_t DarkThreshold(const int16_t* table)
{
    int32_t threshold = 1;
    for (int i = 1; i < 256; ++i) {
        if (table[i] - table[i - 1] > 3)
            threshold = table[i];
    }
    return threshold;
}

void SmoothDarkAreas(int32_t w, int32_t h, std::uint8_t* pixels, int32_t threshold)
{
    if (w < 3 || h < 3)
        return;
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    const int32_t rows = h - 2;  // rows 1 .. h - 2 are smoothed
    // A band's neighbour rows belong to the other band: they are copied, as
    // they were before anyone smooths, before the bands start. Band b keeps
    // the row above its first and the row below its last.
    const int32_t bands = RowBandCount(rows);
    std::vector<std::uint8_t> edges(2 * static_cast<std::size_t>(bands) * stride);
    for (int32_t b = 0, begin = 0; b < bands; begin = RowBandEnd(rows, b), ++b) {
        const int32_t end = RowBandEnd(rows, b);
        std::memcpy(edges.data() + 2 * b * stride, pixels + static_cast<std::size_t>(begin) * stride, stride);
        std::memcpy(edges.data() + (2 * b + 1) * stride, pixels + static_cast<std::size_t>(end + 1) * stride, stride);
    }
    ForEachRowBand(rows, [&](int32_t begin, int32_t end) {
        const std::size_t band = begin == 0 ? 0 : 1;
        const std::uint8_t* belowLast = edges.data() + (2 * band + 1) * stride;
        // The rows above and at the one being smoothed, as they were before;
        // the row below is still untouched in the picture itself, except
        // below the band's last row.
        std::vector<std::uint8_t> copies(2 * stride);
        std::uint8_t* above = copies.data();
        std::uint8_t* here = copies.data() + stride;
        std::memcpy(above, edges.data() + 2 * band * stride, stride);
        for (int32_t y = begin + 1; y <= end; ++y) {
            std::uint8_t* out = pixels + static_cast<std::size_t>(y) * stride;
            const std::uint8_t* below = y == end ? belowLast : out + stride;
            std::memcpy(here, out, stride);
            // Most rows hold no dark value at all: a quick scan spares them the filter.
            if (Darkest(here + 3, here + stride - 3) < threshold)
                SmoothRow(here, above, below, out, stride, threshold);
            std::swap(above, here);
        }
    });
}

void FromWorkPlanes(int32_t w, int32_t h, std::uint8_t* pixels, const WorkBuffer& work, const int16_t* table,
                    int32_t jumpCount)
{
    ForEachRowBand(h, [&](int32_t begin, int32_t end) {
        const std::size_t first = static_cast<std::size_t>(w) * static_cast<std::size_t>(begin);
        const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(end - begin);
        std::uint8_t* out = pixels + first * 3;
        if (jumpCount <= 7)
            WritePixelsThrough(count, out, work.plane(0) + first, work.plane(1) + first, work.plane(2) + first, table);
        else
            WritePixelsAsTheyAre(count, out, work.plane(0) + first, work.plane(1) + first, work.plane(2) + first);
    });
    SmoothDarkAreas(w, h, pixels, DarkThreshold(table));
}
