/*
 * Sharpens the luminance plane in place. EnhanceEdges turns a strength into a byte gain table and
 * a signed lookup centred on difference 0, copies plane 0 into plane 3 so every pixel reads
 * unsharpened neighbours, and splits the rows into bands. Each band goes through SharpenRowsWide
 * when 512-bit byte permutes are available, else through the plain SharpenRows. Both forms add
 * four signed gains to the centre, halve the sum on skin tones and clamp the result to 0..255.
 */
#include "image/edge_enhancement.h"

#include <algorithm>
#include <cstring>

#include "image/correction_planes.h"
#include "image/cpu_features.h"
#include "image/row_bands.h"
#include "image/wide_bytes.h"

namespace {

// The curve's first 68 entries; FullGainCurve holds every later difference at 100.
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

// Precomputes EdgeGain for all 511 signed differences, so the per-pixel loop can index by c −
// neighbour through a pointer centred at entry 255.
SignedGains BuildSignedGains(const EdgeGainTable& table)
{
    SignedGains gains{};
    for (int v = -255; v <= 255; ++v)
        gains[v + 255] = static_cast<int16_t>(EdgeGain(table, v));
    return gains;
}

// Chroma window on red − Y and blue − Y; e.g. cr 30 and cb −10 pass all four tests (30 > 5, −10 <
// 0, 20 > −20, 30 < 90).
__attribute__((always_inline)) inline bool IsSkinTone(int32_t cr, int32_t cb)
{
    return cr > 5 && cb < 0 && cr + cb > -20 && cr < 90;
}

// Pixel i of the luminance sharpened from its copy.
__attribute__((always_inline)) inline void SharpenPixel(std::ptrdiff_t i, std::ptrdiff_t stride, const int16_t* copy,
                                                        const int16_t* gainOf, const int16_t* redDiff,
                                                        const int16_t* blueDiff, int16_t* luma)
{
    const int16_t* p = copy + i;
    const int32_t c = p[0];
    // Levels of 0..255 keep each difference within −255..255, inside gainOf. E.g. a centre of 100
    // with neighbours 100, 100, 100 and 70 gives d = the gain for 30 plus three gains for 0.
    int32_t d = gainOf[c - p[2]] + gainOf[c - p[-2]] + gainOf[c - p[2 * stride]] + gainOf[c - p[-2 * stride]];
    if (IsSkinTone(redDiff[i], blueDiff[i]))
        d /= 2;
    luma[i] = static_cast<int16_t>(std::clamp(c + d, 0, 255));
}

// Rows first .. last - 1 of the luminance sharpened from its copy, the two
// border columns on each side left as they are.
PIXEL_LOOP void SharpenRows(int32_t w, int32_t first, int32_t last, const int16_t* copy, const int16_t* gainOf,
                            const int16_t* redDiff, const int16_t* blueDiff, int16_t* luma)
{
    const std::ptrdiff_t stride = w;
    for (int32_t y = first; y < last; ++y)
        for (int32_t x = 2; x <= w - 3; ++x)
            SharpenPixel(y * stride + x, stride, copy, gainOf, redDiff, blueDiff, luma);
}

// EdgeGain for 64 differences of levels (each −255..255) in two vectors of
// words: the table looked up by magnitude, negated where the difference is
// not positive.
WIDE_BYTES_TARGET inline void WideEdgeGains(const WideByteTable& table, __m512i (&differences)[2])
{
    const __m512i magnitudes = PackWordsInOrder(_mm512_abs_epi16(differences[0]), _mm512_abs_epi16(differences[1]));
    const __m512i gains = LookUpBytes(table, magnitudes);
    const __m256i halves[2] = {_mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xff, gains, 0),
                               _mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xff, gains, 1)};
    for (int half = 0; half < 2; ++half) {
        const __m512i words = _mm512_cvtepu8_epi16(halves[half]);
        // A difference of 0 also takes the negated branch, as it does in EdgeGain.
        const __mmask32 negative = _mm512_cmple_epi16_mask(differences[half], _mm512_setzero_si512());
        differences[half] = _mm512_mask_sub_epi16(words, negative, _mm512_setzero_si512(), words);
    }
}

// SharpenRows 64 pixels at a time with the same integer arithmetic; the
// copy's levels must be 0..255, as the steps before leave them.
AVX512_VBMI_TARGET void SharpenRowsWide(int32_t w, int32_t first, int32_t last, const int16_t* copy,
                                        const EdgeGainTable& gainTable, const int16_t* gainOf, const int16_t* redDiff,
                                        const int16_t* blueDiff, int16_t* luma)
{
    const std::ptrdiff_t stride = w;
    // The wide form looks up the byte table directly; gainOf serves only the plain tail columns.
    const WideByteTable table = LoadWideByteTable(gainTable.data());
    const std::ptrdiff_t offsets[4] = {2, -2, 2 * stride, -2 * stride};
    for (int32_t y = first; y < last; ++y) {
        int32_t x = 2;
        // A block runs while its last pixel, x + 63, is at most w − 3; e.g. w = 100 does one block
        // for columns 2..65 and leaves 66..97 to the tail loop.
        for (; x + 64 <= w - 2; x += 64) {
            const std::ptrdiff_t i = y * stride + x;
            __m512i centre[2];
            // Four gains of at most 255 each sum to within ±1020, so 16-bit lanes cannot overflow.
            __m512i sum[2] = {_mm512_setzero_si512(), _mm512_setzero_si512()};
            for (int half = 0; half < 2; ++half)
                centre[half] = _mm512_loadu_si512(copy + i + 32 * half);
            for (const std::ptrdiff_t offset : offsets) {
                __m512i differences[2];
                for (int half = 0; half < 2; ++half)
                    differences[half] =
                        _mm512_sub_epi16(centre[half], _mm512_loadu_si512(copy + i + 32 * half + offset));
                WideEdgeGains(table, differences);
                for (int half = 0; half < 2; ++half)
                    sum[half] = _mm512_add_epi16(sum[half], differences[half]);
            }
            for (int half = 0; half < 2; ++half) {
                const std::ptrdiff_t at = i + 32 * half;
                const __m512i cr = _mm512_loadu_si512(redDiff + at);
                const __m512i cb = _mm512_loadu_si512(blueDiff + at);
                const __mmask32 skin = _mm512_cmpgt_epi16_mask(cr, _mm512_set1_epi16(5)) &
                                       _mm512_cmplt_epi16_mask(cb, _mm512_setzero_si512()) &
                                       _mm512_cmpgt_epi16_mask(_mm512_add_epi16(cr, cb), _mm512_set1_epi16(-20)) &
                                       _mm512_cmplt_epi16_mask(cr, _mm512_set1_epi16(90));
                // d / 2 toward zero, as C++ divides.
                const __m512i d = sum[half];
                // Adding the sign bit before the arithmetic shift rounds toward zero: d = −5 gives
                // (−5 + 1) >> 1 = −2, as −5 / 2 does, where a bare shift would give −3.
                const __m512i halved = _mm512_srai_epi16(_mm512_add_epi16(d, _mm512_srli_epi16(d, 15)), 1);
                const __m512i level = _mm512_add_epi16(centre[half], _mm512_mask_blend_epi16(skin, d, halved));
                _mm512_storeu_si512(luma + at, _mm512_max_epi16(_mm512_min_epi16(level, _mm512_set1_epi16(255)),
                                                                _mm512_setzero_si512()));
            }
        }
        for (; x <= w - 3; ++x)
            SharpenPixel(y * stride + x, stride, copy, gainOf, redDiff, blueDiff, luma);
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
    // v must lie in −255..255 so either index stays inside the table.
    return v > 0 ? table[v] : -table[-v];
}

void EnhanceEdges(int32_t w, int32_t h, int32_t strength, WorkBuffer& work)
{
    const EdgeGainTable gainTable = BuildEdgeGainTable(strength);
    const SignedGains gains = BuildSignedGains(gainTable);
    const int16_t* gainOf = gains.data() + 255;
    int16_t* luma = work.plane(0);
    const int16_t* redDiff = work.plane(1);
    const int16_t* blueDiff = work.plane(2);
    int16_t* copy = work.plane(3);
    // Every pixel reads its neighbours from this copy, so sharpened values never feed other pixels
    // and bands can run in any order.
    CopyPlaneRows(w, h, luma, copy);
    // Bands cover h − 5 rows shifted by 2, so rows 2..h − 4 are sharpened, each reading the rows
    // two above and two below. E.g. h = 10 sharpens rows 2..6, and pictures of fewer than 6 rows
    // are left alone.
    ForEachRowBand(std::max(0, h - 5), [&](int32_t begin, int32_t end) {
        if (HasAvx512Vbmi())
            SharpenRowsWide(w, 2 + begin, 2 + end, copy, gainTable, gainOf, redDiff, blueDiff, luma);
        else
            SharpenRows(w, 2 + begin, 2 + end, copy, gainOf, redDiff, blueDiff, luma);
    });
}
