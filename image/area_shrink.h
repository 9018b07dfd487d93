#pragma once

// The two passes of the area-average shrink, over any source of pixels, so
// that the same arithmetic serves the in-place shrink of a buffer and the
// render's shrink straight out of a photo (turned or not).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace area_shrink {

// Where output position i of a pass starts and ends in the source, with the
// weights of its partly covered first and last source pixels.
struct Span {
    int32_t first;     // trunc(i × a)
    double firstWeight;
    int32_t end;       // trunc((i + 1) × a)
    double endWeight;  // the fraction of pixel `end` covered; 0 when not read
};

inline std::vector<Span> Spans(int32_t srcLength, int32_t newLength, double& a)
{
    a = static_cast<double>(srcLength) / newLength;
    std::vector<Span> spans(static_cast<std::size_t>(newLength));
    for (int32_t i = 0; i < newLength; ++i) {
        const double x0 = i * a;
        const auto first = static_cast<int32_t>(x0);
        const double x1 = (i + 1) * a;
        const auto end = static_cast<int32_t>(x1);
        const double frac = x1 - end;
        spans[i] = {first, (first + 1) - x0, end, frac > 0.0001 ? frac : 0.0};
    }
    return spans;
}

// Horizontal pass: row r of the source (pixel c at source(r, c)) shrunk from
// srcWidth to newWidth pixels into target + r × targetStride. The target may
// be the source's own row: written positions never overtake those still read.
template <class Source>
void ShrinkRows(const Source& source, int32_t srcWidth, int32_t srcHeight, int32_t newWidth,
                std::uint8_t* target, std::ptrdiff_t targetStride)
{
    double a = 0;
    const std::vector<Span> spans = Spans(srcWidth, newWidth, a);
    for (int32_t r = 0; r < srcHeight; ++r) {
        std::uint8_t* out = target + r * targetStride;
        for (int32_t j = 0; j < newWidth; ++j) {
            const Span& s = spans[j];
            const std::uint8_t* p = source(r, s.first);
            double sum0 = p[0] * s.firstWeight;
            double sum1 = p[1] * s.firstWeight;
            double sum2 = p[2] * s.firstWeight;
            for (int32_t k = s.first + 1; k < s.end; ++k) {
                p = source(r, k);
                sum0 += p[0];
                sum1 += p[1];
                sum2 += p[2];
            }
            if (s.endWeight != 0.0) {
                p = source(r, s.end);
                sum0 += p[0] * s.endWeight;
                sum1 += p[1] * s.endWeight;
                sum2 += p[2] * s.endWeight;
            }
            out[j * 3 + 0] = static_cast<std::uint8_t>(sum0 / a);
            out[j * 3 + 1] = static_cast<std::uint8_t>(sum1 / a);
            out[j * 3 + 2] = static_cast<std::uint8_t>(sum2 / a);
        }
    }
}

// Vertical pass: rows of `width` pixels at sourceStride shrunk from srcHeight
// to newHeight rows written at targetStride. The target may be the source's
// own storage when targetStride <= sourceStride.
inline void ShrinkColumns(const std::uint8_t* source, std::ptrdiff_t sourceStride, int32_t srcHeight,
                          int32_t width, int32_t newHeight, std::uint8_t* target, std::ptrdiff_t targetStride)
{
    double a = 0;
    const std::vector<Span> spans = Spans(srcHeight, newHeight, a);
    const int32_t channels = width * 3;
    for (int32_t i = 0; i < newHeight; ++i) {
        const Span& s = spans[i];
        std::uint8_t* out = target + i * targetStride;
        for (int32_t x = 0; x < channels; ++x) {
            double sum = source[s.first * sourceStride + x] * s.firstWeight;
            for (int32_t k = s.first + 1; k < s.end; ++k)
                sum += source[k * sourceStride + x];
            if (s.endWeight != 0.0)
                sum += source[s.end * sourceStride + x] * s.endWeight;
            out[x] = static_cast<std::uint8_t>(sum / a);
        }
    }
}

}  // namespace area_shrink
