#include "image/edge_enhancement.h"

#include <algorithm>
#include <cstring>

#include "image/correction_planes.h"
#include "image/cpu_features.h"
#include "image/row_bands.h"

namespace {

constexpr std::array<int16_t, 68> kRisingGains = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   3,   7,   12,  19,  28,  39,  51,   //
    64,  79,  96,  115, 135, 156, 180, 204, 231, 259, 288, 300, 310, 317, 322, 324,  //
    324, 322, 317, 310, 300, 288, 277, 266, 256, 245, 235, 226, 217, 208, 199, 191,  //
    183, 176, 169, 162, 156, 150, 144, 139, 133, 129, 124, 120, 117, 114, 111, 108,  //
    106, 104, 102, 101};

constexpr std::array<int16_t, 256> FullGainCurve()
{
    std::array<int16_t, 256> curve{};
    for (int i = 0; i < 256; ++i)
        curve[i] = i < static_cast<int>(kRisingGains.size()) ? kRisingGains[i] : 100;
    return curve;
}

// EdgeGain for every difference −255..255, indexed by difference + 255.
using SignedGains = std::array<int16_t, 511>;

SignedGains BuildSignedGains(const EdgeGainTable& table)
{
    SignedGains gains{};
    for (int v = -255; v <= 255; ++v)
        gains[v + 255] = static_cast<int16_t>(EdgeGain(table, v));
    return gains;
}

__attribute__((always_inline)) inline bool IsSkinTone(int32_t cr, int32_t cb)
{
    return cr > 5 && cb < 0 && cr + cb > -20 && cr < 90;
}

// Rows first .. last - 1 of the luminance sharpened from its copy, the two
// border columns on each side left as they are.
PIXEL_LOOP void SharpenRows(int32_t w, int32_t first, int32_t last, const int16_t* copy, const int16_t* gainOf,
                            const int16_t* redDiff, const int16_t* blueDiff, int16_t* luma)
{
    const std::ptrdiff_t stride = w;
    for (int32_t y = first; y < last; ++y) {
        const std::ptrdiff_t row = y * stride;
        for (int32_t x = 2; x <= w - 3; ++x) {
            const std::ptrdiff_t i = row + x;
            const int16_t* p = copy + i;
            const int32_t c = p[0];
            int32_t d = gainOf[c - p[2]] + gainOf[c - p[-2]] + gainOf[c - p[2 * stride]] + gainOf[c - p[-2 * stride]];
            if (IsSkinTone(redDiff[i], blueDiff[i]))
                d /= 2;
            luma[i] = static_cast<int16_t>(std::clamp(c + d, 0, 255));
        }
    }
}

}  // namespace

const std::array<int16_t, 256> EdgeGainCurve = FullGainCurve();

EdgeGainTable BuildEdgeGainTable(int32_t strength)
{
    EdgeGainTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(std::clamp(EdgeGainCurve[i] * strength * 0.00015625, 0.0, 255.0));
    return table;
}

int32_t EdgeGain(const EdgeGainTable& table, int32_t v)
{
    return v > 0 ? table[v] : -table[-v];
}

void EnhanceEdges(int32_t w, int32_t h, int32_t strength, WorkBuffer& work)
{
    const SignedGains gains = BuildSignedGains(BuildEdgeGainTable(strength));
    const int16_t* gainOf = gains.data() + 255;
    int16_t* luma = work.plane(0);
    const int16_t* redDiff = work.plane(1);
    const int16_t* blueDiff = work.plane(2);
    int16_t* copy = work.plane(3);
    CopyPlaneRows(w, h, luma, copy);
    ForEachRowBand(std::max(0, h - 5), [&](int32_t begin, int32_t end) {
        SharpenRows(w, 2 + begin, 2 + end, copy, gainOf, redDiff, blueDiff, luma);
    });
}
