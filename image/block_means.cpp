#include "image/block_means.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <immintrin.h>
#include <type_traits>
#include <vector>

#include "image/byte_table.h"
#include "image/cpu_features.h"
#include "image/row_bands.h"
#include "image/turn_rows.h"
#include "image/wide_bytes.h"

namespace {

// Upright picture rows are made this many at a time.
constexpr int32_t UprightGroupRows = 64;

struct Picture {
    int32_t rows;  // of the upright picture
    int32_t columns;
    int32_t orientation;
};

// Byte through the table, or as it is.
struct Levels {
    const BrightnessTable* table;
    std::uint8_t operator()(unsigned value) const { return table ? (*table)[value] : static_cast<std::uint8_t>(value); }
};

// Row `r` of the upright picture: the truncated means of its d × d blocks,
// through the table, into `out`. The block's rows are summed down first, all
// bytes at once, then across; the common divisors are compile-time constants.
template <int32_t FixedD>
void MeanRow(const PixelBuffer& photo, int32_t d, int32_t r, int32_t columns, Levels levels,
             std::vector<std::uint32_t>& sums, std::uint8_t* out)
{
    if constexpr (FixedD != 0)
        d = FixedD;
    const std::size_t bytes = static_cast<std::size_t>(columns) * static_cast<std::size_t>(d) * 3;
    std::uint32_t* down = sums.data();
    const std::uint8_t* top = photo.row(r * d);
    for (std::size_t i = 0; i < bytes; ++i)
        down[i] = top[i];
    for (int32_t y = r * d + 1; y < (r + 1) * d; ++y) {
        const std::uint8_t* in = photo.row(y);
        for (std::size_t i = 0; i < bytes; ++i)
            down[i] += in[i];
    }
    // 64 bits across for a divisor from a hand-edited file, whose d × d × 255 may
    // pass 32 bits.
    using Across = std::conditional_t<FixedD != 0, std::uint32_t, std::uint64_t>;
    const Across area = static_cast<Across>(d) * static_cast<Across>(d);
    for (int32_t c = 0; c < columns; ++c, out += 3, down += static_cast<std::ptrdiff_t>(d) * 3)
        for (int ch = 0; ch < 3; ++ch) {
            Across sum = down[ch];
            for (int32_t x = 1; x < d; ++x)
                sum += down[x * 3 + ch];
            out[ch] = levels(static_cast<std::uint8_t>(sum / area));
        }
}

// The same for d = 2 and 3 with 64-byte vectors, a few output pixels at a
// time: one byte permutation brings the bytes each output value sums side by
// side, a multiply-add of pairs sums them, the block's rows are added, and
// the quotient is a shift (d = 2) or an exact multiply (d = 3).
constexpr std::uint16_t NinthMultiplier = 7282;  // floor(x / 9) == x · 7282 >> 16 for every block sum

constexpr bool NinthMultiplierIsExact()
{
    for (unsigned x = 0; x <= 9 * 255; ++x)
        if (x * NinthMultiplier >> 16 != x / 9)
            return false;
    return true;
}
static_assert(NinthMultiplierIsExact());

template <int32_t D>
struct WideMeans {
    static constexpr int32_t Pixels = D == 2 ? 10 : 7;  // output pixels a step
    static constexpr int32_t InBytes = Pixels * D * 3;
};

// Byte positions of the permutations: output value k = 3p + ch sums bytes
// p·3D + 3x + ch for x < D; `pass` 0 places x = 0, 1 in bytes 2k, 2k + 1,
// pass 1 places x = 2 in byte 2k (and byte 2k + 1 is zeroed by the mask).
template <int32_t D>
std::array<std::uint8_t, 64> PairIndex(int pass)
{
    std::array<std::uint8_t, 64> index{};
    for (int32_t k = 0; k < WideMeans<D>::Pixels * 3; ++k) {
        const int32_t base = k / 3 * D * 3 + k % 3;
        index[2 * k] = static_cast<std::uint8_t>(base + pass * 6);
        index[2 * k + 1] = static_cast<std::uint8_t>(base + 3);
    }
    return index;
}

template <int32_t D>
AVX512_VBMI_TARGET void MeanRowWide(const PixelBuffer& photo, int32_t, int32_t r, int32_t columns, Levels levels,
                                    std::vector<std::uint32_t>&, std::uint8_t* out)
{
    using Wide = WideMeans<D>;
    static const std::array<std::uint8_t, 64> first = PairIndex<D>(0);
    static const std::array<std::uint8_t, 64> third = PairIndex<D>(1);
    const __m512i pairs = _mm512_loadu_si512(first.data());
    const __m512i singles = _mm512_loadu_si512(third.data());
    const __m512i ones = _mm512_set1_epi8(1);
    const __mmask64 used = (__mmask64{1} << (Wide::Pixels * 6)) - 1;  // bytes of the pair sums
    const __mmask64 evenUsed = used & 0x5555555555555555ULL;          // the third byte alone
    const __mmask64 read = (__mmask64{1} << Wide::InBytes) - 1;
    const __mmask32 written = (__mmask32{1} << (Wide::Pixels * 3)) - 1;
    static const BrightnessTable unused{};
    const WideByteTable table = LoadWideByteTable((levels.table ? *levels.table : unused).data());
    const std::uint8_t* rows[D];
    for (int32_t y = 0; y < D; ++y)
        rows[y] = photo.row(r * D + y);
    int32_t c = 0;
    for (; c + Wide::Pixels <= columns; c += Wide::Pixels) {
        const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c) * D * 3;
        __m512i sum = _mm512_setzero_si512();
        for (int32_t y = 0; y < D; ++y) {
            const __m512i bytes = _mm512_maskz_loadu_epi8(read, rows[y] + at);
            sum = _mm512_add_epi16(sum, _mm512_maddubs_epi16(_mm512_maskz_permutexvar_epi8(used, pairs, bytes), ones));
            if constexpr (D == 3)
                sum = _mm512_add_epi16(
                    sum, _mm512_maddubs_epi16(_mm512_maskz_permutexvar_epi8(evenUsed, singles, bytes), ones));
        }
        const __m512i means =
            D == 2 ? _mm512_srli_epi16(sum, 2) : _mm512_mulhi_epu16(sum, _mm512_set1_epi16(NinthMultiplier));
        __m256i levelsOut = _mm512_mask_cvtepi16_epi8(_mm256_setzero_si256(), ~__mmask32{0}, means);
        if (levels.table) {
            const __m512i index =
                _mm512_mask_inserti64x4(_mm512_setzero_si512(), 0xff, _mm512_setzero_si512(), levelsOut, 0);
            levelsOut = _mm512_mask_extracti64x4_epi64(_mm256_setzero_si256(), 0xff, LookUpBytes(table, index), 0);
        }
        _mm256_mask_storeu_epi8(out + static_cast<std::ptrdiff_t>(c) * 3, written, levelsOut);
    }
    for (; c < columns; ++c)
        for (int ch = 0; ch < 3; ++ch) {
            std::uint32_t sum = 0;
            for (int32_t y = 0; y < D; ++y)
                for (int32_t x = 0; x < D; ++x)
                    sum += rows[y][(static_cast<std::ptrdiff_t>(c) * D + x) * 3 + ch];
            out[static_cast<std::ptrdiff_t>(c) * 3 + ch] = levels(static_cast<std::uint8_t>(sum / (D * D)));
        }
}

using MeanRowFunction = void (*)(const PixelBuffer&, int32_t, int32_t, int32_t, Levels, std::vector<std::uint32_t>&,
                                 std::uint8_t*);

void CopyRow(const std::uint8_t* in, std::size_t bytes, Levels levels, std::uint8_t* out)
{
    if (levels.table)
        MapBytes(*levels.table, in, out, bytes);
    else
        std::memcpy(out, in, bytes);
}

void DrawBand(const PixelBuffer& photo, int32_t d, const Picture& picture, Levels levels, int32_t begin, int32_t end,
              RasterView target)
{
    const std::size_t rowBytes = static_cast<std::size_t>(picture.columns) * 3;
    const bool upright = picture.orientation == 0;
    const int32_t groupRows = upright ? UprightGroupRows : TurnedRowsAtOnce;
    const bool wide = HasAvx512Vbmi();
    const MeanRowFunction meanRow = d == 2   ? (wide ? MeanRowWide<2> : MeanRow<2>)
                                    : d == 3 ? (wide ? MeanRowWide<3> : MeanRow<3>)
                                             : MeanRow<0>;
    // Kept for the next render: each band's thread has its own.
    thread_local std::vector<std::uint32_t> sums;
    thread_local std::vector<std::uint8_t> group;
    thread_local std::vector<const std::uint8_t*> rows;
    sums.resize(d == 1 ? 0 : rowBytes * static_cast<std::size_t>(d));
    group.resize(d == 1 || upright ? 0 : rowBytes * static_cast<std::size_t>(groupRows));
    rows.resize(static_cast<std::size_t>(groupRows));
    for (int32_t first = begin; first < end; first += groupRows) {
        const int32_t count = std::min(groupRows, end - first);
        for (int32_t g = 0; g < count; ++g) {
            const int32_t r = first + g;
            if (d == 1) {
                rows[g] = photo.row(r);
                if (upright)
                    CopyRow(photo.row(r), rowBytes, levels, target.row(r));
            } else {
                std::uint8_t* out = upright ? target.row(r) : group.data() + rowBytes * static_cast<std::size_t>(g);
                // Means go through the table here, so a turned group is placed as it
                // is.
                meanRow(photo, d, r, picture.columns, levels, sums, out);
                rows[g] = out;
            }
        }
        if (!upright)
            PlaceRowsTurned({rows.data(), first, count, picture.rows, picture.columns, picture.orientation == 1},
                            d == 1 ? levels.table : nullptr, target);
    }
}

}  // namespace

void DrawBlockMeans(const PixelBuffer& photo, int32_t d, int32_t orientation, const BrightnessTable* table,
                    RasterView target)
{
    const Picture picture{photo.height() / d, photo.width() / d, orientation == 0 ? 0 : orientation == 1 ? 1 : 2};
    if (picture.rows == 0 || picture.columns == 0)
        return;
    const Levels levels{table};
    ForEachRowBand(picture.rows,
                   [&](int32_t begin, int32_t end) { DrawBand(photo, d, picture, levels, begin, end, target); });
}
