#include "image/block_means.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <vector>

#include "image/row_bands.h"
#include "image/turn_rows.h"

namespace {

// Upright picture rows are made this many at a time.
constexpr int32_t UprightGroupRows = 64;

struct Picture {
    int32_t rows;     // of the upright picture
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
    // 64 bits across for a divisor from a hand-edited file, whose d × d × 255 may pass 32 bits.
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

using MeanRowFunction = void (*)(const PixelBuffer&, int32_t, int32_t, int32_t, Levels, std::vector<std::uint32_t>&,
                                 std::uint8_t*);

void CopyRow(const std::uint8_t* in, std::size_t bytes, Levels levels, std::uint8_t* out)
{
    if (!levels.table) {
        std::memcpy(out, in, bytes);
        return;
    }
    for (std::size_t i = 0; i < bytes; ++i)
        out[i] = (*levels.table)[in[i]];
}

void DrawBand(const PixelBuffer& photo, int32_t d, const Picture& picture, Levels levels, int32_t begin,
              int32_t end, RasterView target)
{
    const std::size_t rowBytes = static_cast<std::size_t>(picture.columns) * 3;
    const bool upright = picture.orientation == 0;
    const int32_t groupRows = upright ? UprightGroupRows : TurnedRowsAtOnce;
    const MeanRowFunction meanRow = d == 2 ? MeanRow<2> : d == 3 ? MeanRow<3> : MeanRow<0>;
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
                // Means go through the table here, so a turned group is placed as it is.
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
    ForEachRowBand(picture.rows, [&](int32_t begin, int32_t end) {
        DrawBand(photo, d, picture, levels, begin, end, target);
    });
}
