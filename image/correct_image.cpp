#include "image/correct_image.h"

#include "image/color_correction.h"
#include "image/correction_planes.h"
#include "image/edge_enhancement.h"
#include "image/noise_removal.h"
#include "image/tone_curve.h"
#include "image/white_balance.h"

namespace {

// Strength of the edge enhancement; the gain table is scaled for it.
constexpr int32_t kEdgeStrength = 256;

// A jump count this large never lets the tone table be applied.
constexpr int32_t kNoToneMapping = 256;

void SetIdentityTable(int16_t* table)
{
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<int16_t>(i);
}

}  // namespace

void CorrectImage(int32_t w, int32_t h, std::uint8_t* pixels, WorkBuffer& work, const CorrectionOptions& options)
{
    if (w <= 0 || h <= 0 || !work.Fits(w, h))
        return;
    ToWorkPlanes(w, h, pixels, work);
    if (IsSwitchOn(options.white))
        BalanceWhite(w, h, work);
    if (IsSwitchOn(options.noise))
        RemoveNoise(w, h, work);
    if (IsSwitchOn(options.edge))
        EnhanceEdges(w, h, kEdgeStrength, work);
    int16_t* table = work.toneTable();
    SetIdentityTable(table);
    int32_t jumpCount = kNoToneMapping;
    if (IsSwitchOn(options.contrast))
        jumpCount = BuildToneCurve(w, h, work, table);
    if (IsSwitchOn(options.color))
        CorrectColors(w, h, work);
    FromWorkPlanes(w, h, pixels, work, table, jumpCount);
}
