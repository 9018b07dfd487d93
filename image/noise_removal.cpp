#include "image/noise_removal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "image/correction_planes.h"
#include "image/cpu_features.h"
#include "image/row_bands.h"

namespace {

// Mean positive Laplacian of the luminance over every fourth row and column
// from 4 on; samples whose right or lower neighbour lies outside the picture
// are skipped. Returns false when there is no sample.
bool MeasureNoise(int32_t w, int32_t h, const int16_t* luma, int32_t& level)
{
    const std::ptrdiff_t stride = w;
    int64_t sum = 0;
    int64_t count = 0;
    for (int32_t y = 4; y < h - 1; y += 4) {
        const int16_t* row = luma + y * stride;
        for (int32_t x = 4; x < w - 1; x += 4) {
            const int16_t* p = row + x;
            const int32_t laplacian = 4 * p[0] - p[1] - p[-1] - p[stride] - p[-stride];
            sum += std::max(laplacian, 0);
            ++count;
        }
    }
    if (count == 0)
        return false;
    level = static_cast<int32_t>(sum / count);
    return true;
}

// The blend weight e = 255·g / D − 128 for every gradient g a luminance of
// 0..255 can give (four differences of at most 255), so the filter needs no
// division by D per pixel.
using BlendWeights = std::array<int32_t, 4 * 255 + 1>;

BlendWeights BuildBlendWeights(int32_t threshold)
{
    BlendWeights weights{};
    for (int32_t g = 0; g < static_cast<int32_t>(weights.size()); ++g)
        weights[g] = 255 * g / threshold - 128;
    return weights;
}

// Blends one pixel of the copy with its five-point mean, by how strong its
// gradient is: flat parts get the mean, strong edges keep their value.
__attribute__((always_inline)) inline int16_t Denoised(const int16_t* p, std::ptrdiff_t stride,
                                                       const BlendWeights& weights)
{
    const int32_t gradient = std::abs(p[1] - p[-1]) + std::abs(p[stride] - p[-stride]) +
                             std::abs(p[1 - stride] - p[1 + stride]) + std::abs(p[-1 - stride] - p[-1 + stride]);
    const int32_t e = weights[gradient];
    if (e > 255)
        return p[0];
    const int32_t mean = (p[-stride] + p[-1] + p[0] + p[1] + p[stride]) / 5;
    if (e < 0)
        return static_cast<int16_t>(mean);
    return static_cast<int16_t>((e * p[0] + (255 - e) * mean) / 255);
}

// Rows first .. last - 1 of the luminance from its copy, the two border
// columns on each side left as they are.
PIXEL_LOOP void DenoiseRows(int32_t w, int32_t first, int32_t last, const int16_t* copy, int16_t* luma,
                            const BlendWeights& weights)
{
    const std::ptrdiff_t stride = w;
    for (int32_t y = first; y < last; ++y) {
        const std::ptrdiff_t row = y * stride;
        for (int32_t x = 2; x < w - 2; ++x)
            luma[row + x] = Denoised(copy + row + x, stride, weights);
    }
}

}  // namespace

void RemoveNoise(int32_t w, int32_t h, WorkBuffer& work)
{
    int16_t* luma = work.plane(0);
    int32_t noise = 0;
    if (!MeasureNoise(w, h, luma, noise))
        return;
    const BlendWeights weights = BuildBlendWeights(6 * noise + 30);
    int16_t* copy = work.plane(3);
    CopyPlaneRows(w, h, luma, copy);
    ForEachRowBand(std::max(0, h - 4),
                   [&](int32_t begin, int32_t end) { DenoiseRows(w, 2 + begin, 2 + end, copy, luma, weights); });
}
