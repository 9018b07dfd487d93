#include "image/fitted_render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <vector>

#include "image/area_shrink.h"
#include "image/cpu_features.h"
#include "image/row_bands.h"

namespace {

using area_shrink::Span;

// One output pixel of the horizontal pass as a fixed number of terms.
struct Term {
    int32_t first;
    int32_t interior;  // pixels of weight 1 after the first
    double firstWeight;
    int32_t end;
    double endWeight;
};

// The horizontal pass without a data-dependent branch: every output pixel
// sums the same number of terms, so the loop never mispredicts. Terms past a
// span's interior get weight 0 and a skipped end pixel weight 0 (read at the
// span's first pixel): adding +0.0 to a non-negative sum leaves it exactly as
// it was, so the sums equal the in-place shrink's to the bit.
void ShrinkTermsPlain(const Term* terms, std::size_t count, int32_t maxInterior, double a, const std::uint8_t* row,
                      std::uint8_t* out)
{
    for (const Term* term = terms; term != terms + count; ++term, out += 3)
        for (int ch = 0; ch < 3; ++ch) {
            const std::uint8_t* p = row + static_cast<std::ptrdiff_t>(term->first) * 3 + ch;
            double sum = p[0] * term->firstWeight;
            for (int32_t t = 1; t <= maxInterior; ++t)
                sum += p[t * 3] * (t <= term->interior ? 1.0 : 0.0);
            sum += row[static_cast<std::ptrdiff_t>(term->end) * 3 + ch] * term->endWeight;
            out[ch] = static_cast<std::uint8_t>(sum / a);
        }
}

// The same with blue, green and red in the lanes of one vector: one vector
// operation does the double arithmetic of all three channels, each lane
// exactly as the plain code (no fused multiply-add). The fourth lane carries
// the next byte and is never stored.
// Reads four bytes: the pixel and one beyond it.
__attribute__((target("avx2"), always_inline)) inline __m256d WidePixel(const std::uint8_t* p)
{
    std::int32_t bytes;
    std::memcpy(&bytes, p, sizeof bytes);
    return _mm256_cvtepi32_pd(_mm_cvtepu8_epi32(_mm_cvtsi32_si128(bytes)));
}

// Rows are shrunk in fours: the four sums of one output pixel are
// independent, so their additions and divisions overlap instead of waiting on
// each other.
constexpr int RowsAtOnce = 4;

__attribute__((target("avx2"))) void ShrinkTermsAvx2(const Term* terms, std::size_t count, int32_t maxInterior,
                                                     double a, const std::uint8_t* const* rows,
                                                     std::uint8_t* const* outs)
{
    const __m256d divisor = _mm256_set1_pd(a);
    const __m128i lowBytes = _mm_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    for (std::size_t j = 0; j < count; ++j) {
        const Term& term = terms[j];
        const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(term.first) * 3;
        const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(term.end) * 3;
        const __m256d firstWeight = _mm256_set1_pd(term.firstWeight);
        __m256d sums[RowsAtOnce];
        for (int r = 0; r < RowsAtOnce; ++r)
            sums[r] = _mm256_mul_pd(WidePixel(rows[r] + first), firstWeight);
        // A pixel past the interior is masked to +0.0 by a comparison, not a branch.
        const __m256d interior = _mm256_set1_pd(term.interior);
        for (int32_t t = 1; t <= maxInterior; ++t) {
            const __m256d inside = _mm256_cmp_pd(_mm256_set1_pd(t), interior, _CMP_LE_OQ);
            for (int r = 0; r < RowsAtOnce; ++r)
                sums[r] = _mm256_add_pd(sums[r], _mm256_and_pd(WidePixel(rows[r] + first + t * 3), inside));
        }
        const __m256d endWeight = _mm256_set1_pd(term.endWeight);
        for (int r = 0; r < RowsAtOnce; ++r) {
            const __m256d sum = _mm256_add_pd(sums[r], _mm256_mul_pd(WidePixel(rows[r] + end), endWeight));
            const __m128i levels = _mm_shuffle_epi8(_mm256_cvttpd_epi32(_mm256_div_pd(sum, divisor)), lowBytes);
            const std::uint32_t packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(levels));
            std::uint8_t* out = outs[r] + j * 3;
            out[0] = static_cast<std::uint8_t>(packed);
            out[1] = static_cast<std::uint8_t>(packed >> 8);
            out[2] = static_cast<std::uint8_t>(packed >> 16);
        }
    }
}

// Eight rows at once with the rows in the lanes of a vector: the rows are
// interleaved byte by byte first, so that the eight values of one byte
// position lie side by side, and every lane then sums exactly as the plain
// code does for its row.
constexpr int WideRowsAtOnce = 8;

// Eight vectors of eight quadwords transposed: quadword k of vector r
// becomes quadword r of vector k.
AVX512_VBMI_TARGET __attribute__((always_inline)) inline void TransposeQuadwords(__m512i (&v)[8])
{
    __m512i a[8];
    for (int i = 0; i < 4; ++i) {
        a[2 * i] = _mm512_maskz_unpacklo_epi64(0xff, v[2 * i], v[2 * i + 1]);
        a[2 * i + 1] = _mm512_maskz_unpackhi_epi64(0xff, v[2 * i], v[2 * i + 1]);
    }
    const __m512i b[8] = {
        _mm512_maskz_shuffle_i64x2(0xff, a[0], a[2], 0x88), _mm512_maskz_shuffle_i64x2(0xff, a[0], a[2], 0xDD),
        _mm512_maskz_shuffle_i64x2(0xff, a[1], a[3], 0x88), _mm512_maskz_shuffle_i64x2(0xff, a[1], a[3], 0xDD),
        _mm512_maskz_shuffle_i64x2(0xff, a[4], a[6], 0x88), _mm512_maskz_shuffle_i64x2(0xff, a[4], a[6], 0xDD),
        _mm512_maskz_shuffle_i64x2(0xff, a[5], a[7], 0x88), _mm512_maskz_shuffle_i64x2(0xff, a[5], a[7], 0xDD),
    };
    v[0] = _mm512_maskz_shuffle_i64x2(0xff, b[0], b[4], 0x88);
    v[4] = _mm512_maskz_shuffle_i64x2(0xff, b[0], b[4], 0xDD);
    v[2] = _mm512_maskz_shuffle_i64x2(0xff, b[1], b[5], 0x88);
    v[6] = _mm512_maskz_shuffle_i64x2(0xff, b[1], b[5], 0xDD);
    v[1] = _mm512_maskz_shuffle_i64x2(0xff, b[2], b[6], 0x88);
    v[5] = _mm512_maskz_shuffle_i64x2(0xff, b[2], b[6], 0xDD);
    v[3] = _mm512_maskz_shuffle_i64x2(0xff, b[3], b[7], 0x88);
    v[7] = _mm512_maskz_shuffle_i64x2(0xff, b[3], b[7], 0xDD);
}

// Byte b of quadword r to byte r of quadword b: an 8 × 8 byte transpose
// within each vector; it is its own inverse.
constexpr std::array<std::uint8_t, 64> ByteTransposeIndex()
{
    std::array<std::uint8_t, 64> index{};
    for (int b = 0; b < 8; ++b)
        for (int r = 0; r < 8; ++r)
            index[b * 8 + r] = static_cast<std::uint8_t>(r * 8 + b);
    return index;
}
inline constexpr std::array<std::uint8_t, 64> ByteTranspose = ByteTransposeIndex();

// Bytes 0 .. bytes - 1 of eight rows into `interleaved`: byte p of row r at
// p · 8 + r. Positions past `bytes` up to the next multiple of 64 are 0.
AVX512_VBMI_TARGET void InterleaveRows(const std::uint8_t* const* rows, std::size_t bytes, std::uint8_t* interleaved)
{
    const __m512i transpose = _mm512_loadu_si512(ByteTranspose.data());
    for (std::size_t at = 0; at < bytes; at += 64) {
        const __mmask64 read = bytes - at >= 64 ? ~__mmask64{0} : (__mmask64{1} << (bytes - at)) - 1;
        __m512i v[8];
        for (int r = 0; r < 8; ++r)
            v[r] = _mm512_maskz_loadu_epi8(read, rows[r] + at);
        TransposeQuadwords(v);
        for (int k = 0; k < 8; ++k)
            _mm512_storeu_si512(interleaved + (at + 8 * k) * 8,
                                _mm512_maskz_permutexvar_epi8(~__mmask64{0}, transpose, v[k]));
    }
}

// The inverse: `bytes` positions of `interleaved` back into eight rows.
AVX512_VBMI_TARGET void SeparateRows(const std::uint8_t* interleaved, std::size_t bytes, std::uint8_t* const* rows)
{
    const __m512i transpose = _mm512_loadu_si512(ByteTranspose.data());
    for (std::size_t at = 0; at < bytes; at += 64) {
        const __mmask64 write = bytes - at >= 64 ? ~__mmask64{0} : (__mmask64{1} << (bytes - at)) - 1;
        __m512i v[8];
        for (int k = 0; k < 8; ++k)
            v[k] = _mm512_maskz_permutexvar_epi8(~__mmask64{0}, transpose,
                                                 _mm512_loadu_si512(interleaved + (at + 8 * k) * 8));
        TransposeQuadwords(v);
        for (int r = 0; r < 8; ++r)
            _mm512_mask_storeu_epi8(rows[r] + at, write, v[r]);
    }
}

// Eight values of one byte position, one row each, as doubles.
AVX512_VBMI_TARGET __attribute__((always_inline)) inline __m512d RowValues(const std::uint8_t* interleaved,
                                                                           std::ptrdiff_t position)
{
    const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(interleaved + position * 8));
    return _mm512_maskz_cvtepi32_pd(0xff, _mm256_cvtepu8_epi32(bytes));
}

// The horizontal pass of eight interleaved rows into eight interleaved
// output rows: all rows share each output pixel's terms, so the interior
// runs its exact length with no masking.
AVX512_VBMI_TARGET void ShrinkInterleaved(const Term* terms, std::size_t count, double a,
                                          const std::uint8_t* interleaved, std::uint8_t* out)
{
    const __m512d divisor = _mm512_set1_pd(a);
    for (std::size_t j = 0; j < count; ++j) {
        const Term& term = terms[j];
        const __m512d firstWeight = _mm512_set1_pd(term.firstWeight);
        const __m512d endWeight = _mm512_set1_pd(term.endWeight);
        for (int ch = 0; ch < 3; ++ch) {
            const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(term.first) * 3 + ch;
            __m512d sum = _mm512_mul_pd(RowValues(interleaved, first), firstWeight);
            for (int32_t t = 1; t <= term.interior; ++t)
                sum = _mm512_add_pd(sum, RowValues(interleaved, first + t * 3));
            if (term.endWeight != 0.0)
                sum = _mm512_add_pd(
                    sum,
                    _mm512_mul_pd(RowValues(interleaved, static_cast<std::ptrdiff_t>(term.end) * 3 + ch), endWeight));
            const __m128i levels =
                _mm256_maskz_cvtepi32_epi8(0xff, _mm512_maskz_cvttpd_epi32(0xff, _mm512_div_pd(sum, divisor)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (j * 3 + static_cast<std::size_t>(ch)) * 8), levels);
        }
    }
}

class RowShrink {
public:
    RowShrink(int32_t srcWidth, int32_t newWidth) : srcWidth_(srcWidth), newWidth_(newWidth)
    {
        const std::vector<Span> spans = area_shrink::Spans(srcWidth, newWidth, a_);
        terms_.reserve(spans.size());
        for (const Span& s : spans) {
            const int32_t interior = std::max(0, s.end - s.first - 1);
            maxInterior_ = std::max(maxInterior_, interior);
            const bool readsEnd = s.endWeight != 0.0;
            terms_.push_back({s.first, interior, s.firstWeight, readsEnd ? s.end : s.first, s.endWeight});
        }
    }

    // Bytes a row must be readable beyond its last pixel.
    std::size_t Overrun() const { return static_cast<std::size_t>(maxInterior_ + 1) * 3 + 1; }

    // Rows through the horizontal pass into `outs`; each row must be
    // readable Overrun() bytes beyond its last pixel.
    void Shrink(const std::uint8_t* const* rows, std::uint8_t* const* outs, int count) const
    {
        int done = 0;
        if (HasAvx512Vbmi() && count >= WideRowsAtOnce) {
            // Kept for the next rows: each band's thread has its own.
            thread_local std::vector<std::uint8_t> interleaved;
            thread_local std::vector<std::uint8_t> shrunk;
            const std::size_t inBytes = static_cast<std::size_t>(srcWidth_) * 3;
            const std::size_t outBytes = static_cast<std::size_t>(newWidth_) * 3;
            interleaved.resize((inBytes + 64) * WideRowsAtOnce);
            shrunk.resize((outBytes + 64) * WideRowsAtOnce);
            for (; done + WideRowsAtOnce <= count; done += WideRowsAtOnce) {
                InterleaveRows(rows + done, inBytes, interleaved.data());
                ShrinkInterleaved(terms_.data(), terms_.size(), a_, interleaved.data(), shrunk.data());
                SeparateRows(shrunk.data(), outBytes, outs + done);
            }
        }
        if (HasAvx2())
            for (; done + RowsAtOnce <= count; done += RowsAtOnce)
                ShrinkTermsAvx2(terms_.data(), terms_.size(), maxInterior_, a_, rows + done, outs + done);
        for (; done < count; ++done)
            ShrinkTermsPlain(terms_.data(), terms_.size(), maxInterior_, a_, rows[done], outs[done]);
    }

private:
    int32_t srcWidth_;
    int32_t newWidth_;
    std::vector<Term> terms_;
    int32_t maxInterior_ = 0;
    double a_ = 0;
};

// The last source row an output row of the vertical pass reads.
int32_t LastRowRead(const Span& s)
{
    return s.endWeight != 0.0 ? s.end : std::max(s.first, s.end - 1);
}

// Eight bytes (those `lanes` picks, the others 0) as doubles.
__attribute__((target("avx512f,avx512bw,avx512vl"), always_inline)) inline __m512d WideBytes(const std::uint8_t* p,
                                                                                             __mmask8 lanes)
{
    const __m128i bytes =
        lanes == 0xff ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)) : _mm_maskz_loadu_epi8(lanes, p);
    return _mm512_maskz_cvtepi32_pd(0xff, _mm256_cvtepu8_epi32(bytes));
}

// SumRows with eight values in the lanes of one vector, each lane's
// arithmetic exactly the plain loop's (no fused multiply-add).
template <class RowAt>
__attribute__((target("avx512f,avx512bw,avx512vl"))) void SumRowsWide(const Span& s, const RowAt& rowAt,
                                                                      std::size_t channels, double a, std::uint8_t* out)
{
    // The span's rows looked up once, not once for every eight values.
    const std::size_t spanRows = static_cast<std::size_t>(s.end - s.first) + 1;
    const std::uint8_t* nearRows[64];
    std::vector<const std::uint8_t*> farRows(spanRows > 64 ? spanRows : 0);
    const std::uint8_t** rows = spanRows > 64 ? farRows.data() : nearRows;
    const bool readsEnd = s.endWeight != 0.0;
    for (int32_t k = s.first; k < s.end + (readsEnd ? 1 : 0); ++k)
        rows[k - s.first] = rowAt(k);
    const std::size_t interior = static_cast<std::size_t>(std::max(0, s.end - s.first - 1));
    const __m512d divisor = _mm512_set1_pd(a);
    const __m512d firstWeight = _mm512_set1_pd(s.firstWeight);
    const __m512d endWeight = _mm512_set1_pd(s.endWeight);
    for (std::size_t x = 0; x < channels; x += 8) {
        const __mmask8 lanes = channels - x >= 8 ? 0xff : static_cast<__mmask8>((1u << (channels - x)) - 1);
        __m512d sum = _mm512_mul_pd(WideBytes(rows[0] + x, lanes), firstWeight);
        for (std::size_t k = 1; k <= interior; ++k)
            sum = _mm512_add_pd(sum, WideBytes(rows[k] + x, lanes));
        if (readsEnd)
            sum = _mm512_add_pd(sum, _mm512_mul_pd(WideBytes(rows[s.end - s.first] + x, lanes), endWeight));
        const __m256i levels = _mm512_maskz_cvttpd_epi32(0xff, _mm512_div_pd(sum, divisor));
        _mm_mask_storeu_epi8(out + x, lanes, _mm256_maskz_cvtepi32_epi8(0xff, levels));
    }
}

// Weighted sums of whole rows as one pass of the area shrink forms them for
// each value: rowAt(k) gives source row k, `channels` values of it are summed
// over the span and each quotient truncated into `out`. The loops run across
// the row, so they vectorise while every value keeps its own order of sums.
template <class RowAt>
void SumRows(const Span& s, const RowAt& rowAt, std::size_t channels, double a, double* sums, std::uint8_t* out)
{
    if (HasAvx512()) {
        SumRowsWide(s, rowAt, channels, a, out);
        return;
    }
    const std::uint8_t* row = rowAt(s.first);
    for (std::size_t x = 0; x < channels; ++x)
        sums[x] = row[x] * s.firstWeight;
    for (int32_t k = s.first + 1; k < s.end; ++k) {
        row = rowAt(k);
        for (std::size_t x = 0; x < channels; ++x)
            sums[x] += row[x];
    }
    if (s.endWeight != 0.0) {
        row = rowAt(s.end);
        for (std::size_t x = 0; x < channels; ++x)
            sums[x] += row[x] * s.endWeight;
    }
    for (std::size_t x = 0; x < channels; ++x)
        out[x] = static_cast<std::uint8_t>(sums[x] / a);
}

// Picture rows are made this many at a time.
constexpr int32_t GroupRows = 16;

class FitPlan {
public:
    FitPlan(const PixelBuffer& photo, int32_t orientation, int32_t width, int32_t height)
        : photo_(photo), orientation_(orientation == 0   ? 0
                                      : orientation == 1 ? 1
                                                         : 2),
          pictureWidth_(orientation_ == 0 ? photo.width() : photo.height()),
          pictureHeight_(orientation_ == 0 ? photo.height() : photo.width()), width_(width), height_(height),
          rowShrink_(pictureWidth_, width), columnShrink_(pictureHeight_, height),
          columnSpans_(area_shrink::Spans(pictureWidth_, width, columnScale_)),
          rowSpans_(area_shrink::Spans(pictureHeight_, height, rowScale_))
    {
    }

    // Upright: output rows; turned: output columns.
    int32_t BandedCount() const { return orientation_ == 0 ? height_ : width_; }

    void DrawBanded(int32_t begin, int32_t end, RasterView target) const
    {
        if (orientation_ == 0)
            DrawBand(begin, end, target);
        else
            DrawTurnedColumns(begin, end, target);
    }

    // Output rows begin .. end - 1.
    void DrawBand(int32_t begin, int32_t end, RasterView target) const
    {
        const std::size_t channels = static_cast<std::size_t>(width_) * 3;
        const int32_t group = GroupRows;
        const int32_t ringRows = static_cast<int32_t>(std::ceil(rowScale_)) + group + 3;
        // Kept for the next render: each band's thread has its own.
        thread_local std::vector<std::uint8_t> ring;
        thread_local std::vector<std::uint8_t> source;
        thread_local std::vector<double> sums;
        ring.resize(channels * static_cast<std::size_t>(ringRows));
        // The photo's last rows copied, readable as far past their end as the shrink reads.
        const std::size_t sourceStride = static_cast<std::size_t>(pictureWidth_) * 3 + rowShrink_.Overrun();
        source.resize(sourceStride * GroupRows);
        sums.resize(channels);
        const auto shrunkRow = [&](int32_t r) {
            return ring.data() + channels * static_cast<std::size_t>(r % ringRows);
        };

        int32_t made = rowSpans_[static_cast<std::size_t>(begin)].first;
        const int32_t lastNeeded = LastRowRead(rowSpans_[static_cast<std::size_t>(end - 1)]);
        for (int32_t i = begin; i < end; ++i) {
            const Span& s = rowSpans_[static_cast<std::size_t>(i)];
            while (made <= LastRowRead(s)) {
                const int32_t count = std::min(group, lastNeeded + 1 - made);
                MakeShrunkRows(made, count, source.data(), sourceStride, shrunkRow);
                made += count;
            }
            SumRows(s, shrunkRow, channels, rowScale_, sums.data(), target.row(i));
        }
    }

private:
    // Upright picture rows first .. first + count - 1 through the horizontal pass.
    template <class RowAt>
    void MakeShrunkRows(int32_t first, int32_t count, std::uint8_t* source, std::size_t sourceStride,
                        const RowAt& shrunkRow) const
    {
        const std::uint8_t* rows[GroupRows];
        std::uint8_t* outs[GroupRows];
        for (int32_t g = 0; g < count; ++g) {
            const int32_t r = first + g;
            outs[g] = shrunkRow(r);
            rows[g] = photo_.row(r);
            const std::size_t after = photo_.stride() * static_cast<std::size_t>(photo_.height() - 1 - r);
            if (after < rowShrink_.Overrun()) {  // the photo's last rows: copied where they may be read past their end
                std::uint8_t* copy = source + sourceStride * static_cast<std::size_t>(g);
                std::copy(photo_.row(r), photo_.row(r) + photo_.stride(), copy);
                rows[g] = copy;
            }
        }
        rowShrink_.Shrink(rows, outs, count);
    }

    // Turned: output columns begin .. end - 1. A picture column is a photo
    // row (clockwise picture (r, c) is photo (H - 1 - c, r), anticlockwise
    // photo (c, W - 1 - r)), so the horizontal pass sums whole photo rows, read
    // in order: output column j's span of them gives that column across all
    // picture rows. The column then goes through the vertical pass as a row.
    void DrawTurnedColumns(int32_t begin, int32_t end, RasterView target) const
    {
        const bool clockwise = orientation_ == 1;
        const auto photoRow = [&](int32_t c) { return photo_.row(clockwise ? photo_.height() - 1 - c : c); };
        const std::size_t channels = static_cast<std::size_t>(pictureHeight_) * 3;
        const std::size_t columnStride = channels + columnShrink_.Overrun();
        // Kept for the next render: each band's thread has its own.
        thread_local std::vector<std::uint8_t> columns;
        thread_local std::vector<std::uint8_t> shrunkColumns;
        thread_local std::vector<double> sums;
        columns.resize(columnStride * WideRowsAtOnce);
        shrunkColumns.resize(static_cast<std::size_t>(height_) * 3 * WideRowsAtOnce);
        sums.resize(channels);
        for (int32_t j0 = begin; j0 < end; j0 += WideRowsAtOnce) {
            const int32_t count = std::min(WideRowsAtOnce, end - j0);
            const std::uint8_t* rows[WideRowsAtOnce];
            std::uint8_t* outs[WideRowsAtOnce];
            for (int32_t g = 0; g < count; ++g) {
                std::uint8_t* column = columns.data() + columnStride * static_cast<std::size_t>(g);
                SumRows(columnSpans_[static_cast<std::size_t>(j0 + g)], photoRow, channels, columnScale_, sums.data(),
                        column);
                if (!clockwise)  // picture rows run against the photo's columns
                    ReversePixels(column, pictureHeight_);
                rows[g] = column;
                outs[g] = shrunkColumns.data() + static_cast<std::size_t>(height_) * 3 * static_cast<std::size_t>(g);
            }
            columnShrink_.Shrink(rows, outs, count);
            for (int32_t i = 0; i < height_; ++i)
                for (int32_t g = 0; g < count; ++g)
                    std::memcpy(target.row(i) + static_cast<std::ptrdiff_t>(j0 + g) * 3, outs[g] + i * 3, 3);
        }
    }

    static void ReversePixels(std::uint8_t* pixels, int32_t count)
    {
        for (std::uint8_t *i = pixels, *k = pixels + static_cast<std::ptrdiff_t>(count - 1) * 3; i < k;
             i += 3, k -= 3) {
            const std::uint8_t b = i[0], g = i[1], r = i[2];
            i[0] = k[0];
            i[1] = k[1];
            i[2] = k[2];
            k[0] = b;
            k[1] = g;
            k[2] = r;
        }
    }

    const PixelBuffer& photo_;
    int32_t orientation_;
    int32_t pictureWidth_;
    int32_t pictureHeight_;
    int32_t width_;
    int32_t height_;
    double rowScale_ = 0;
    RowShrink rowShrink_;
    RowShrink columnShrink_;  // the vertical pass of a turned picture, over its columns
    double columnScale_ = 0;
    std::vector<Span> columnSpans_;
    std::vector<Span> rowSpans_;
};

}  // namespace

void DrawFittedPicture(const PixelBuffer& photo, int32_t orientation, int32_t width, int32_t height, RasterView target)
{
    const FitPlan plan(photo, orientation, width, height);
    ForEachRowBand(plan.BandedCount(), [&](int32_t begin, int32_t end) { plan.DrawBanded(begin, end, target); });
}
