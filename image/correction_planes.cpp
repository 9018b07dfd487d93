#include "image/correction_planes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "image/cpu_features.h"
#include "image/row_bands.h"
#include "image/wide_bytes.h"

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

// C++'s d / 256 (toward zero) for each 32-bit value.
WIDE_BYTES_TARGET inline __m512i QuotientBy256(__m512i d)
{
    const __m512i bias = _mm512_and_si512(_mm512_maskz_srai_epi32(0xffff, d, 31), _mm512_set1_epi32(255));
    return _mm512_maskz_srai_epi32(0xffff, _mm512_add_epi32(d, bias), 8);
}

WIDE_BYTES_TARGET inline __m512i ClampToBytes(__m512i words)
{
    return _mm512_max_epi16(_mm512_min_epi16(words, _mm512_set1_epi16(255)), _mm512_setzero_si512());
}

// WritePixels 64 pixels at a time with the same integer arithmetic, the
// table (null for none) in byte form. Returns how many pixels it wrote: all
// but the last count % 64.
AVX512_VBMI_TARGET std::size_t WritePixelsWide(std::size_t count, std::uint8_t* pixels, const int16_t* luma,
                                               const int16_t* redDiff, const int16_t* blueDiff, const int16_t* table)
{
    std::array<std::uint8_t, 256> levels{};
    for (int i = 0; i < 256; ++i)
        levels[i] = static_cast<std::uint8_t>(table ? table[i] : i);
    const WideByteTable wideTable = LoadWideByteTable(levels.data());
    const __m512i weights = _mm512_set1_epi32((48 << 16) | 130);  // word pairs (cr, cb): 130·cr + 48·cb
    std::size_t i = 0;
    for (; i + 64 <= count; i += 64) {
        __m512i words[3][2];  // blue, green, red; pixels i .. i + 31 and i + 32 .. i + 63
        for (int half = 0; half < 2; ++half) {
            const std::size_t at = i + 32 * static_cast<std::size_t>(half);
            const __m512i y = _mm512_loadu_si512(luma + at);
            const __m512i cr = _mm512_loadu_si512(redDiff + at);
            const __m512i cb = _mm512_loadu_si512(blueDiff + at);
            // The pairs interleave within 128-bit lanes; packing them back restores the order.
            const __m512i low = QuotientBy256(_mm512_madd_epi16(_mm512_unpacklo_epi16(cr, cb), weights));
            const __m512i high = QuotientBy256(_mm512_madd_epi16(_mm512_unpackhi_epi16(cr, cb), weights));
            words[0][half] = ClampToBytes(_mm512_add_epi16(y, cb));
            words[1][half] = ClampToBytes(_mm512_sub_epi16(y, _mm512_packs_epi32(low, high)));
            words[2][half] = ClampToBytes(_mm512_add_epi16(y, cr));
        }
        __m512i bytes[3];
        for (int c = 0; c < 3; ++c) {
            bytes[c] = PackWordsInOrder(words[c][0], words[c][1]);
            if (table)
                bytes[c] = LookUpBytes(wideTable, bytes[c]);
        }
        StoreBgr(bytes[0], bytes[1], bytes[2], pixels + 3 * i);
    }
    return i;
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
        const int16_t* mapped = jumpCount <= 7 ? table : nullptr;
        const std::size_t wide = HasAvx512Vbmi() ? WritePixelsWide(count, pixels + first * 3, work.plane(0) + first,
                                                                   work.plane(1) + first, work.plane(2) + first, mapped)
                                                 : 0;
        const std::size_t rest = first + wide;
        std::uint8_t* out = pixels + rest * 3;
        if (mapped)
            WritePixelsThrough(count - wide, out, work.plane(0) + rest, work.plane(1) + rest, work.plane(2) + rest,
                               table);
        else
            WritePixelsAsTheyAre(count - wide, out, work.plane(0) + rest, work.plane(1) + rest, work.plane(2) + rest);
    });
    SmoothDarkAreas(w, h, pixels, DarkThreshold(table));
}
