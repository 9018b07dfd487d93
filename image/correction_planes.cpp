#include "image/correction_planes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

std::uint8_t ClampToByte(int32_t v)
{
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}

// Writes the pixels back, through `map` for each channel's level.
template <typename Map>
void WritePixels(std::size_t count, std::uint8_t* pixels, const int16_t* luma, const int16_t* redDiff,
                 const int16_t* blueDiff, Map map)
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

std::uint8_t Darkest(const std::uint8_t* first, const std::uint8_t* last)
{
    std::uint8_t darkest = 255;
    for (; first != last; ++first)
        darkest = std::min(darkest, *first);
    return darkest;
}

// One row of the dark-area smoothing, from the unsmoothed rows above, here
// and below; the first and last pixel stay.
void SmoothRow(const std::uint8_t* here, const std::uint8_t* above, const std::uint8_t* below, std::uint8_t* out,
               std::size_t stride, int32_t threshold)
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
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    int16_t* luma = work.plane(0);
    int16_t* redDiff = work.plane(1);
    int16_t* blueDiff = work.plane(2);
    for (std::size_t i = 0; i < count; ++i, pixels += 3) {
        const int32_t blue = pixels[0];
        const int32_t green = pixels[1];
        const int32_t red = pixels[2];
        const int32_t y = (77 * red + 151 * green + 28 * blue) >> 8;
        luma[i] = static_cast<int16_t>(y);
        redDiff[i] = static_cast<int16_t>(red - y);
        blueDiff[i] = static_cast<int16_t>(blue - y);
    }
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
    // The rows above and at the one being smoothed, as they were before; the
    // row below is still untouched in the picture itself.
    std::vector<std::uint8_t> copies(2 * stride);
    std::uint8_t* above = copies.data();
    std::uint8_t* here = copies.data() + stride;
    std::memcpy(above, pixels, stride);
    for (int32_t y = 1; y < h - 1; ++y) {
        std::uint8_t* out = pixels + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* below = out + stride;
        std::memcpy(here, out, stride);
        // Most rows hold no dark value at all: a quick scan spares them the filter.
        if (Darkest(here + 3, here + stride - 3) < threshold)
            SmoothRow(here, above, below, out, stride, threshold);
        std::swap(above, here);
    }
}

void FromWorkPlanes(int32_t w, int32_t h, std::uint8_t* pixels, const WorkBuffer& work, const int16_t* table,
                    int32_t jumpCount)
{
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    if (jumpCount <= 7)
        WritePixels(count, pixels, work.plane(0), work.plane(1), work.plane(2),
                    [table](std::uint8_t level) { return static_cast<std::uint8_t>(table[level]); });
    else
        WritePixels(count, pixels, work.plane(0), work.plane(1), work.plane(2),
                    [](std::uint8_t level) { return level; });
    SmoothDarkAreas(w, h, pixels, DarkThreshold(table));
}
