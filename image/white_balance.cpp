/*
 * Estimates a colour cast from weakly coloured mid-grey samples of the luminance and
 * colour-difference planes, then shifts both colour-difference planes over the whole picture by
 * half the mean cast.
 */
#include "image/white_balance.h"

#include <cstdlib>

#include "image/cpu_features.h"

namespace {

bool IsNearGrey(int32_t y, int32_t cr, int32_t cb)
{
    return std::abs(cr) + std::abs(cb) < 40 && y > 50 && y < 200;
}

PIXEL_LOOP void SubtractEverywhere(int16_t* plane, std::size_t count, int32_t offset)
{
    for (std::size_t i = 0; i < count; ++i)
        plane[i] = static_cast<int16_t>(plane[i] - offset);
}

}  // namespace

void BalanceWhite(int32_t w, int32_t h, WorkBuffer& work)
{
    const int16_t* luma = work.plane(0);
    int16_t* redDiff = work.plane(1);
    int16_t* blueDiff = work.plane(2);
    int64_t samples = 0;
    int64_t sumCr = 0;
    int64_t sumCb = 0;
    // Only even rows and columns from 2 on are sampled, so row 0 and column 0 never count.
    for (int32_t y = 2; y < h; y += 2) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int32_t x = 2; x < w; x += 2) {
            const std::size_t i = row + static_cast<std::size_t>(x);
            if (IsNearGrey(luma[i], redDiff[i], blueDiff[i])) {
                ++samples;
                sumCr += redDiff[i];
                sumCb += blueDiff[i];
            }
        }
    }
    // With no grey sample the planes stay unchanged, and the division below never sees zero.
    if (samples == 0)
        return;
    const std::size_t count = work.pixelCount();
    // Integer division truncates toward zero at each step: sumCr −7 over 2 samples gives −3, then
    // −1.
    SubtractEverywhere(redDiff, count, static_cast<int32_t>(sumCr / samples / 2));
    SubtractEverywhere(blueDiff, count, static_cast<int32_t>(sumCb / samples / 2));
}
