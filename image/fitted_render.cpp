#include "image/fitted_render.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <immintrin.h>
#include <vector>

#include "image/area_shrink.h"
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

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

class RowShrink {
public:
    RowShrink(int32_t srcWidth, int32_t newWidth)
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
        if (HasAvx2())
            for (; done + RowsAtOnce <= count; done += RowsAtOnce)
                ShrinkTermsAvx2(terms_.data(), terms_.size(), maxInterior_, a_, rows + done, outs + done);
        for (; done < count; ++done)
            ShrinkTermsPlain(terms_.data(), terms_.size(), maxInterior_, a_, rows[done], outs[done]);
    }

private:
    std::vector<Term> terms_;
    int32_t maxInterior_ = 0;
    double a_ = 0;
};

// The last source row an output row of the vertical pass reads.
int32_t LastRowRead(const Span& s)
{
    return s.endWeight != 0.0 ? s.end : std::max(s.first, s.end - 1);
}

// Picture rows are made this many at a time; a turned photo is gathered into
// them first, so each photo row is read once per group rather than per row.
constexpr int32_t GroupRows = 16;

class FitPlan {
public:
    FitPlan(const PixelBuffer& photo, int32_t orientation, int32_t width, int32_t height)
        : photo_(photo), orientation_(orientation == 0 ? 0 : orientation == 1 ? 1 : 2),
          pictureWidth_(orientation_ == 0 ? photo.width() : photo.height()),
          pictureHeight_(orientation_ == 0 ? photo.height() : photo.width()), width_(width),
          rowShrink_(pictureWidth_, width),
          rowSpans_(area_shrink::Spans(pictureHeight_, height, rowScale_))
    {
    }

    // Output rows begin .. end - 1.
    void DrawBand(int32_t begin, int32_t end, RasterView target) const
    {
        const std::size_t channels = static_cast<std::size_t>(width_) * 3;
        const int32_t ringRows = static_cast<int32_t>(std::ceil(rowScale_)) + GroupRows + 3;
        std::vector<std::uint8_t> ring(channels * static_cast<std::size_t>(ringRows));
        // Picture rows as contiguous pixels, readable as far past their end as the shrink reads.
        const std::size_t sourceStride = static_cast<std::size_t>(pictureWidth_) * 3 + rowShrink_.Overrun();
        std::vector<std::uint8_t> source(sourceStride * GroupRows);
        std::vector<double> sums(channels);
        const auto shrunkRow = [&](int32_t r) { return ring.data() + channels * static_cast<std::size_t>(r % ringRows); };

        int32_t made = rowSpans_[static_cast<std::size_t>(begin)].first;
        const int32_t lastNeeded = LastRowRead(rowSpans_[static_cast<std::size_t>(end - 1)]);
        for (int32_t i = begin; i < end; ++i) {
            const Span& s = rowSpans_[static_cast<std::size_t>(i)];
            while (made <= LastRowRead(s)) {
                const int32_t count = std::min(GroupRows, lastNeeded + 1 - made);
                MakeShrunkRows(made, count, source.data(), sourceStride, shrunkRow);
                made += count;
            }
            CombineRows(s, shrunkRow, channels, sums.data(), target.row(i));
        }
    }

private:
    // Picture rows first .. first + count - 1 through the horizontal pass.
    template <class RowAt>
    void MakeShrunkRows(int32_t first, int32_t count, std::uint8_t* source, std::size_t sourceStride,
                        const RowAt& shrunkRow) const
    {
        const std::uint8_t* rows[GroupRows];
        std::uint8_t* outs[GroupRows];
        for (int32_t g = 0; g < count; ++g)
            outs[g] = shrunkRow(first + g);
        if (orientation_ == 0) {
            for (int32_t g = 0; g < count; ++g) {
                const int32_t r = first + g;
                const std::size_t after = photo_.stride() * static_cast<std::size_t>(photo_.height() - 1 - r);
                rows[g] = photo_.row(r);
                if (after < rowShrink_.Overrun()) {  // the photo's last rows: copied where they may be read past their end
                    std::uint8_t* copy = source + sourceStride * static_cast<std::size_t>(g);
                    std::copy(photo_.row(r), photo_.row(r) + photo_.stride(), copy);
                    rows[g] = copy;
                }
            }
        } else {
            Gather(first, count, source, sourceStride);
            for (int32_t g = 0; g < count; ++g)
                rows[g] = source + sourceStride * static_cast<std::size_t>(g);
        }
        rowShrink_.Shrink(rows, outs, count);
    }

    // Turned picture rows first .. first + count - 1 into `rows`: clockwise,
    // picture (r, c) is photo (H - 1 - c, r); anticlockwise photo (c, W - 1 - r).
    // Each photo row gives one short run of pixels to every gathered row.
    void Gather(int32_t first, int32_t count, std::uint8_t* rows, std::size_t stride) const
    {
        const bool clockwise = orientation_ == 1;
        const int32_t step = clockwise ? 3 : -3;
        for (int32_t c = 0; c < pictureWidth_; ++c) {
            const std::uint8_t* in = clockwise ? photo_.row(photo_.height() - 1 - c) + first * 3
                                               : photo_.row(c) + (photo_.width() - 1 - first) * 3;
            std::uint8_t* out = rows + c * 3;
            for (int32_t g = 0; g < count; ++g, in += step, out += stride) {
                out[0] = in[0];
                out[1] = in[1];
                out[2] = in[2];
            }
        }
    }

    // One output row of the vertical pass, summed across the row in the
    // order the in-place shrink sums each column.
    template <class RowAt>
    void CombineRows(const Span& s, const RowAt& shrunkRow, std::size_t channels, double* sums,
                     std::uint8_t* out) const
    {
        const std::uint8_t* row = shrunkRow(s.first);
        for (std::size_t x = 0; x < channels; ++x)
            sums[x] = row[x] * s.firstWeight;
        for (int32_t k = s.first + 1; k < s.end; ++k) {
            row = shrunkRow(k);
            for (std::size_t x = 0; x < channels; ++x)
                sums[x] += row[x];
        }
        if (s.endWeight != 0.0) {
            row = shrunkRow(s.end);
            for (std::size_t x = 0; x < channels; ++x)
                sums[x] += row[x] * s.endWeight;
        }
        for (std::size_t x = 0; x < channels; ++x)
            out[x] = static_cast<std::uint8_t>(sums[x] / rowScale_);
    }

    const PixelBuffer& photo_;
    int32_t orientation_;
    int32_t pictureWidth_;
    int32_t pictureHeight_;
    int32_t width_;
    double rowScale_ = 0;
    RowShrink rowShrink_;
    std::vector<Span> rowSpans_;
};

}  // namespace

void DrawFittedPicture(const PixelBuffer& photo, int32_t orientation, int32_t width, int32_t height,
                       RasterView target)
{
    const FitPlan plan(photo, orientation, width, height);
    ForEachRowBand(height, [&](int32_t begin, int32_t end) { plan.DrawBand(begin, end, target); });
}
