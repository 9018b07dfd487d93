#include "image/turn_rows.h"

#include <algorithm>
#include <immintrin.h>

#include "image/cpu_features.h"

namespace {

// Columns are turned in strips this wide: each row read gives one short run,
// and each raster row written grows by one pixel per row read.
constexpr int32_t StripWidth = 8;

class Turn {
public:
    Turn(const TurnedRows& rows, RasterView target) : rows_(rows), target_(target) {}

    // The i-th row in the order the raster rows run.
    const std::uint8_t* Ordered(int32_t i) const
    {
        return rows_.rows[rows_.clockwise ? rows_.count - 1 - i : i];
    }

    // Where upright column c's run starts in the raster.
    std::uint8_t* Out(int32_t c) const
    {
        return rows_.clockwise ? target_.row(c) + static_cast<std::ptrdiff_t>(rows_.pictureRows - rows_.first - rows_.count) * 3
                               : target_.row(rows_.pictureColumns - 1 - c) + static_cast<std::ptrdiff_t>(rows_.first) * 3;
    }

    // Rows iBegin .. iEnd - 1 of columns cBegin .. cEnd - 1, a pixel at a time.
    void Plain(int32_t cBegin, int32_t cEnd, int32_t iBegin, int32_t iEnd, const BrightnessTable* table) const
    {
        for (int32_t c0 = cBegin; c0 < cEnd; c0 += StripWidth) {
            const int32_t c1 = std::min(cEnd, c0 + StripWidth);
            std::uint8_t* outs[StripWidth];
            for (int32_t c = c0; c < c1; ++c)
                outs[c - c0] = Out(c);
            for (int32_t i = iBegin; i < iEnd; ++i) {
                const std::uint8_t* in = Ordered(i);
                for (int32_t c = c0; c < c1; ++c) {
                    const std::uint8_t* p = in + static_cast<std::ptrdiff_t>(c) * 3;
                    std::uint8_t* q = outs[c - c0] + static_cast<std::ptrdiff_t>(i) * 3;
                    if (table) {
                        q[0] = (*table)[p[0]];
                        q[1] = (*table)[p[1]];
                        q[2] = (*table)[p[2]];
                    } else {
                        q[0] = p[0];
                        q[1] = p[1];
                        q[2] = p[2];
                    }
                }
            }
        }
    }

    void Vector() const;

private:
    const TurnedRows& rows_;
    RasterView target_;
};

// Eight rows by eight pixels: each row's 24 bytes widened to eight 32-bit
// pixels, the 8 × 8 square transposed, and each column's eight pixels packed
// back into 24 bytes. Reads 32 bytes of each row.
__attribute__((target("avx2"))) inline void TurnSquare(const std::uint8_t* const* in, std::ptrdiff_t at,
                                                         std::uint8_t* const* out, std::ptrdiff_t outAt)
{
    const __m256i widen = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                           4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    __m256i v[8];
    for (int r = 0; r < 8; ++r) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in[r] + at));
        // Quadwords 0, 1 | 1, 2: the upper half then starts at pixel 4's byte 12 - 8.
        v[r] = _mm256_shuffle_epi8(_mm256_permute4x64_epi64(bytes, 0x94), widen);
    }
    const __m256i t0 = _mm256_unpacklo_epi32(v[0], v[1]), t1 = _mm256_unpackhi_epi32(v[0], v[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(v[2], v[3]), t3 = _mm256_unpackhi_epi32(v[2], v[3]);
    const __m256i t4 = _mm256_unpacklo_epi32(v[4], v[5]), t5 = _mm256_unpackhi_epi32(v[4], v[5]);
    const __m256i t6 = _mm256_unpacklo_epi32(v[6], v[7]), t7 = _mm256_unpackhi_epi32(v[6], v[7]);
    const __m256i u0 = _mm256_unpacklo_epi64(t0, t2), u1 = _mm256_unpackhi_epi64(t0, t2);
    const __m256i u2 = _mm256_unpacklo_epi64(t1, t3), u3 = _mm256_unpackhi_epi64(t1, t3);
    const __m256i u4 = _mm256_unpacklo_epi64(t4, t6), u5 = _mm256_unpackhi_epi64(t4, t6);
    const __m256i u6 = _mm256_unpacklo_epi64(t5, t7), u7 = _mm256_unpackhi_epi64(t5, t7);
    const __m256i columns[8] = {
        _mm256_permute2x128_si256(u0, u4, 0x20), _mm256_permute2x128_si256(u1, u5, 0x20),
        _mm256_permute2x128_si256(u2, u6, 0x20), _mm256_permute2x128_si256(u3, u7, 0x20),
        _mm256_permute2x128_si256(u0, u4, 0x31), _mm256_permute2x128_si256(u1, u5, 0x31),
        _mm256_permute2x128_si256(u2, u6, 0x31), _mm256_permute2x128_si256(u3, u7, 0x31),
    };
    const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                          0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
    for (int c = 0; c < 8; ++c) {
        const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(columns[c], pack), join);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c] + outAt), _mm256_castsi256_si128(packed));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out[c] + outAt + 16), _mm256_extracti128_si256(packed, 1));
    }
}

__attribute__((target("avx2"))) void Turn::Vector() const
{
    const int32_t count = rows_.count;
    const int32_t columns = rows_.pictureColumns;
    const int32_t wholeRows = count - count % 8;
    // A square reads 32 bytes from its first pixel: strips stop where that would pass a row's end.
    int32_t c0 = 0;
    const auto fits = [columns](int32_t c) { return static_cast<std::ptrdiff_t>(c) * 3 + 32 <= static_cast<std::ptrdiff_t>(columns) * 3; };
    for (; fits(c0); c0 += StripWidth) {
        std::uint8_t* outs[StripWidth];
        for (int32_t c = 0; c < StripWidth; ++c)
            outs[c] = Out(c0 + c);
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c0) * 3;
        for (int32_t i = 0; i < wholeRows; i += 8) {
            const std::uint8_t* in[8];
            for (int r = 0; r < 8; ++r)
                in[r] = Ordered(i + r);
            TurnSquare(in, at, outs, static_cast<std::ptrdiff_t>(i) * 3);
        }
        Plain(c0, c0 + StripWidth, wholeRows, count, nullptr);
    }
    Plain(c0, columns, 0, count, nullptr);
}

}  // namespace

void PlaceRowsTurned(const TurnedRows& rows, const BrightnessTable* table, RasterView target)
{
    const Turn turn(rows, target);
    if (!table && HasAvx2())
        turn.Vector();
    else
        turn.Plain(0, rows.pictureColumns, 0, rows.count, table);
}
