#pragma once

// 512-bit helpers for byte pictures, for the forms that run where
// HasAvx512Vbmi() holds: a look-up in a 256-entry byte table and the
// interleaving of three channels into blue-green-red pixels.

#include <array>
#include <cstdint>
#include <immintrin.h>

#include "image/cpu_features.h"

#define WIDE_BYTES_TARGET AVX512_VBMI_TARGET __attribute__((always_inline))

// A 256-entry byte table in four quarters: a permutation of two picks from
// the lower or upper half, the index's top bit picks the half.
struct WideByteTable {
    __m512i quarters[4];
};

WIDE_BYTES_TARGET inline WideByteTable LoadWideByteTable(const std::uint8_t* table)
{
    return {{_mm512_loadu_si512(table), _mm512_loadu_si512(table + 64), _mm512_loadu_si512(table + 128),
             _mm512_loadu_si512(table + 192)}};
}

// table[index] for each of the 64 bytes.
WIDE_BYTES_TARGET inline __m512i LookUpBytes(const WideByteTable& table, __m512i index)
{
    const __m512i low = _mm512_permutex2var_epi8(table.quarters[0], index, table.quarters[1]);
    const __m512i high = _mm512_permutex2var_epi8(table.quarters[2], index, table.quarters[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// Byte positions that interleave three 64-byte channels into 192 bytes of
// pixels: for output vector o, byte j is pixel (64·o + j) / 3's channel
// (64·o + j) % 3. `pairs` picks blue (0..63) and green (64..127), `reds`
// picks red where `redLanes` is set.
struct InterleavePlan {
    std::array<std::array<std::uint8_t, 64>, 3> pairs{};
    std::array<std::array<std::uint8_t, 64>, 3> reds{};
    std::array<std::uint64_t, 3> redLanes{};
};

constexpr InterleavePlan MakeInterleavePlan()
{
    InterleavePlan plan;
    for (int o = 0; o < 3; ++o)
        for (int j = 0; j < 64; ++j) {
            const int k = 64 * o + j;
            const int pixel = k / 3;
            const int channel = k % 3;
            plan.pairs[o][j] = static_cast<std::uint8_t>(channel == 1 ? 64 + pixel : pixel);
            plan.reds[o][j] = static_cast<std::uint8_t>(pixel);
            if (channel == 2)
                plan.redLanes[o] |= std::uint64_t{1} << j;
        }
    return plan;
}

inline constexpr InterleavePlan BgrInterleave = MakeInterleavePlan();

// 64 pixels from their blue, green and red bytes into out[0 .. 191].
WIDE_BYTES_TARGET inline void StoreBgr(__m512i blue, __m512i green, __m512i red, std::uint8_t* out)
{
    for (int o = 0; o < 3; ++o) {
        const __m512i pairs = _mm512_loadu_si512(BgrInterleave.pairs[o].data());
        const __m512i reds = _mm512_loadu_si512(BgrInterleave.reds[o].data());
        const __m512i bytes = _mm512_permutex2var_epi8(blue, pairs, green);
        _mm512_storeu_si512(out + 64 * o, _mm512_mask_permutexvar_epi8(bytes, BgrInterleave.redLanes[o], reds, red));
    }
}

// Two vectors of 32 words (0..255 each) as 64 bytes in their order.
WIDE_BYTES_TARGET inline __m512i PackWordsInOrder(__m512i first, __m512i second)
{
    // The pack works within 128-bit lanes; the quadword permutation restores the order.
    return _mm512_maskz_permutexvar_epi64(0xff, _mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7),
                                          _mm512_packus_epi16(first, second));
}
