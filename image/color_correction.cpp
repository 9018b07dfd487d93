#include "image/color_correction.h"

#include <cstdlib>

#include "image/cpu_features.h"
#include "image/row_bands.h"

namespace {

// 1 when low <= v <= high, else 0; no branch, so the pixel loop runs in vectors.
int32_t InRange(int32_t v, int32_t low, int32_t high)
{
    return static_cast<int32_t>(v >= low) & static_cast<int32_t>(v <= high);
}

// The new colour differences of one pixel. The three regions do not
// overlap, so each region's change is added times its 0 or 1.
__attribute__((always_inline)) inline void CorrectColor(int16_t& cr, int16_t& cb)
{
    const int32_t r = cr;
    const int32_t b = cb;
    const int32_t skin = InRange(r, 4, 86) & InRange(b, -75, 7);
    const int32_t green = InRange(r, -75, -1) & InRange(b, -76, -2);
    const int32_t sky = InRange(r, -88, -14) & InRange(b, 14, 88);
    cr = static_cast<int16_t>(r + skin * PullTowards(r, 45) - green * TentBoost(r, -38) - sky * TentBoost(r, -51));
    cb = static_cast<int16_t>(b + skin * PullTowards(b, -34) - green * TentBoost(b, -39) + sky * TentBoost(b, 51));
}

PIXEL_LOOP void CorrectColorRange(std::size_t first, std::size_t last, int16_t* redDiff, int16_t* blueDiff)
{
    for (std::size_t i = first; i < last; ++i)
        CorrectColor(redDiff[i], blueDiff[i]);
}

}  // namespace

int32_t PullTowards(int32_t a, int32_t target)
{
    const int32_t d = a - target;
    const int32_t below = d < -21;
    const int32_t above = d >= 21;
    // d + 42 below the band, −d within it, d − 42 above it.
    return (below * (d + 42) + (1 - below - above) * -d + above * (d - 42)) / 2;
}

int32_t TentBoost(int32_t a, int32_t centre)
{
    // 0.4·n truncated toward zero, in integers.
    return 2 * (38 - std::abs(a - centre)) / 5;
}

void CorrectColors(int32_t w, int32_t h, WorkBuffer& work)
{
    int16_t* redDiff = work.plane(1);
    int16_t* blueDiff = work.plane(2);
    ForEachRowBand(h, [&](int32_t begin, int32_t end) {
        CorrectColorRange(static_cast<std::size_t>(w) * static_cast<std::size_t>(begin),
                          static_cast<std::size_t>(w) * static_cast<std::size_t>(end), redDiff, blueDiff);
    });
}
