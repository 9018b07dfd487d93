/*
 * Builds a 256-entry brightness table from a luminance plane. Levels are counted into a histogram
 * and its abrupt steps counted; then it is smoothed, and its ends are placed where 144 pixels lie
 * beyond them. A dark and a bright cluster are searched from those ends, and their means give a
 * midpoint. The mean of the image below that midpoint, compared with that of a fixed reference
 * histogram, fixes a power-curve exponent. FillToneTable maps the output range through that curve,
 * or writes the identity when no exponent could be derived.
 */
#include "image/tone_curve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Weights of levels 0 to 128; the levels above mirror them.
constexpr std::array<int16_t, 129> kReferenceLowerHalf = {
    1,   1,   1,   1,   1,   1,   2,   2,   2,   2,   2,   2,   2,   3,   3,   3,    //
    3,   4,   4,   4,   4,   5,   5,   5,   6,   6,   6,   7,   7,   8,   8,   9,    //
    9,   10,  10,  11,  11,  12,  12,  13,  14,  14,  15,  16,  17,  18,  18,  19,   //
    20,  21,  22,  23,  24,  25,  26,  27,  28,  29,  31,  32,  33,  34,  36,  37,   //
    38,  40,  41,  43,  44,  46,  47,  49,  50,  52,  53,  55,  56,  58,  60,  61,   //
    63,  65,  66,  68,  70,  72,  73,  75,  77,  78,  80,  82,  83,  85,  87,  88,   //
    90,  91,  93,  94,  96,  97,  99,  100, 102, 103, 104, 106, 107, 108, 109, 110,  //
    111, 112, 113, 114, 115, 115, 116, 117, 117, 118, 118, 118, 119, 119, 119, 119,  //
    119};

// An index above 128 reads weight 256 - i, so level 129 takes the weight of 127 and level 255 that
// of 1.
constexpr std::array<int16_t, 256> MirrorReference()
{
    std::array<int16_t, 256> weights{};
    for (int i = 0; i < 256; ++i)
        weights[i] = kReferenceLowerHalf[i <= 128 ? i : 256 - i];
    return weights;
}

// Pixels that must lie beyond each end of the used range.
constexpr int64_t kEndPixels = 144;

// Each luminance value is used directly as a bin index, so the plane must hold only 0..255.
ToneHistogram CountLevels(const int16_t* luminance, std::size_t pixelCount)
{
    ToneHistogram histogram{};
    for (std::size_t i = 0; i < pixelCount; ++i)
        ++histogram[luminance[i]];
    return histogram;
}

int32_t CountJumps(const ToneHistogram& h, std::size_t pixelCount)
{
    // A jump is a step between neighbouring raw bins larger than half a percent of the pixels;
    // e.g. 40000 pixels give a limit of 200. The pair 254/255 is never compared.
    const int64_t limit = static_cast<int64_t>(pixelCount / 200);
    int32_t jumps = 0;
    for (int i = 0; i <= 253; ++i) {
        if (std::llabs(static_cast<int64_t>(h[i]) - h[i + 1]) > limit)
            ++jumps;
    }
    return jumps;
}

// Two running means in place (each sees the values already replaced on its
// left): three bins wide, then five.
void SmoothHistogram(ToneHistogram& h)
{
    // Bins 0 and 255 are never rewritten, and the second pass leaves bins 1 and 254 as the first
    // set them.
    for (int i = 1; i <= 254; ++i)
        h[i] = static_cast<int32_t>((static_cast<int64_t>(h[i - 1]) + h[i] + h[i + 1]) / 3);
    for (int i = 2; i <= 253; ++i)
        h[i] = static_cast<int32_t>((static_cast<int64_t>(h[i - 2]) + h[i - 1] + h[i] + h[i + 1] + h[i + 2]) / 5);
}

// A histogram holding fewer than 144 pixels never reaches the limit: lo then
// stays at 255 and hi at 0, so the cluster searches keep within the bins.
int32_t FindLowEnd(const ToneHistogram& h)
{
    int64_t sum = 0;
    for (int k = 0; k < 256; ++k) {
        sum += h[k];
        if (sum >= kEndPixels)
            return std::min(k + 1, 255);
    }
    return 255;
}

int32_t FindHighEnd(const ToneHistogram& h)
{
    int64_t sum = 0;
    for (int k = 255; k >= 0; --k) {
        sum += h[k];
        if (sum >= kEndPixels)
            return std::max(k - 1, 0);
    }
    return 0;
}

int32_t LevelMean(const ToneHistogram& h, std::size_t pixelCount)
{
    int64_t weighted = 0;
    for (int i = 0; i < 256; ++i)
        weighted += static_cast<int64_t>(i) * h[i];
    // The division is by the raw pixel count, which AnalyseTone has already checked is not zero.
    return static_cast<int32_t>(weighted / static_cast<int64_t>(pixelCount));
}

// Mean level of the bins first..last (clipped to the histogram); an empty
// range gives 0.
template <typename Weights>
int32_t RangeMean(const Weights& h, int32_t first, int32_t last)
{
    first = std::max(first, 0);
    last = std::min(last, 255);
    int64_t weighted = 0;
    int64_t count = 0;
    for (int32_t i = first; i <= last; ++i) {
        weighted += static_cast<int64_t>(i) * h[i];
        count += h[i];
    }
    return static_cast<int32_t>(weighted / std::max<int64_t>(count, 1));
}

bool HoldsPixelsBelow(const ToneHistogram& h, int32_t mid)
{
    return std::any_of(h.begin(), h.begin() + std::min(mid, 256), [](int32_t count) { return count != 0; });
}

// The local smoothing the cluster searches evaluate on the fly.
int32_t Smoothed(const ToneHistogram& h, int32_t k)
{
    // A 1-2-1 weighting over k - 1..k + 1, so k must stay within 1..254.
    return (2 * h[k] + h[k - 1] + h[k + 1]) / 4;
}

// Fills in the cluster means, the means below their midpoint and the
// exponent; leaves `shaped` false when they give no usable curve.
void ShapeCurve(const ToneHistogram& h, ToneAnalysis& a)
{
    ClusterPeaks peaks;
    // The order depends on the mean: the search run second uses half the peak count the first one
    // stored in peaks as its stop level.
    if (a.mean < 128) {
        a.darkEnd = FindDarkCluster(h, a.lo, peaks);
        a.brightEnd = FindBrightCluster(h, a.hi, peaks);
    } else {
        a.brightEnd = FindBrightCluster(h, a.hi, peaks);
        a.darkEnd = FindDarkCluster(h, a.lo, peaks);
    }
    // Each cluster mean leaves out its valley bin; e.g. darkMean 40 and brightMean 180 give mid
    // 110.
    a.darkMean = RangeMean(h, a.lo, a.darkEnd - 1);
    a.brightMean = RangeMean(h, a.brightEnd + 1, a.hi);
    a.mid = (a.darkMean + a.brightMean) / 2;
    if (a.mid <= 0 || !HoldsPixelsBelow(h, a.mid))
        return;
    a.refMean = RangeMean(ReferenceHistogram, 0, a.mid - 1);
    a.imgMean = RangeMean(h, 0, a.mid - 1);
    // The target is the larger of the two means, but at most 15 above the image's own; e.g.
    // refMean 90 and imgMean 60 give 75, while refMean 50 gives 60.
    a.target = std::min(std::max(a.refMean, a.imgMean), a.imgMean + 15);
    if (a.imgMean <= a.range.bot || a.imgMean >= a.range.top || a.target <= 0)
        return;
    const double normalisedMean = static_cast<double>(a.imgMean - a.range.bot) / (a.range.top - a.range.bot);
    // The exponent makes the curve send imgMean to target. With bot 10, top 210 and imgMean 60,
    // normalisedMean is 0.25; a target of 75 then gives ln(75/255)/ln(0.25) ≈ 0.88.
    a.exponent = std::log(a.target / 255.0) / std::log(normalisedMean);
    a.shaped = std::isfinite(a.exponent) && a.exponent > 0.0;
}

}  // namespace

const std::array<int16_t, 256> ReferenceHistogram = MirrorReference();

// Walks up from start to the dark peak, then past it to the valley ending the cluster, which it
// returns. If the first walk does not stop before bin 219, that position is returned and
// peaks.dark is not set.
int32_t FindDarkCluster(const ToneHistogram& h, int32_t start, ClusterPeaks& peaks)
{
    const int32_t half = peaks.bright != 0 ? h[peaks.bright] / 2 : 0;
    int32_t peakIdx = start;
    int32_t peakVal = h[start];
    int32_t i = start + 1;
    for (; i < 220; ++i) {
        const int32_t s = Smoothed(h, i - 1);
        if (s > peakVal) {
            peakVal = s;
            peakIdx = i;
        } else if (i - peakIdx > 5 && h[i - 1] > half) {
            break;
        }
    }
    if (i >= 219)
        return i;

    peaks.dark = peakIdx;
    int32_t best = peakIdx;
    int32_t valleyIdx = peakIdx;
    int32_t valleyVal = h[peakIdx];
    for (i = peakIdx + 1; i < 220; ++i) {
        const int32_t s = Smoothed(h, i - 1);
        if (s > peakVal) {
            peakVal = s;
            best = i;
        }
        if (s < valleyVal) {
            valleyVal = s;
            valleyIdx = i;
        } else if (i - valleyIdx > 5 && h[i - 1] < h[peaks.dark] / 2) {
            break;
        }
    }
    peaks.dark = best;
    return valleyIdx;
}

// Mirrors FindDarkCluster, walking down from start; when the first walk does not stop above bin
// 21, it records 128 as the bright peak.
int32_t FindBrightCluster(const ToneHistogram& h, int32_t start, ClusterPeaks& peaks)
{
    const int32_t half = peaks.dark != 0 ? h[peaks.dark] / 2 : 0;
    int32_t peakIdx = start;
    int32_t peakVal = h[start];
    int32_t i = start - 1;
    for (; i > 20; --i) {
        const int32_t s = Smoothed(h, i + 1);
        if (s > peakVal) {
            peakVal = s;
            peakIdx = i;
        } else if (peakIdx - i > 5 && h[i + 1] > half) {
            break;
        }
    }
    if (i <= 21) {
        peaks.bright = 128;
        return i;
    }

    peaks.bright = peakIdx;
    int32_t best = peakIdx;
    int32_t valleyIdx = peakIdx;
    int32_t valleyVal = h[peakIdx];
    for (i = peakIdx - 1; i > 20; --i) {
        const int32_t s = Smoothed(h, i + 1);
        if (s > peakVal) {
            peakVal = s;
            best = i;
        }
        if (s < valleyVal) {
            valleyVal = s;
            valleyIdx = i;
        } else if (valleyIdx - i > 5 && h[i + 1] < h[peaks.bright] / 2) {
            break;
        }
    }
    peaks.bright = best;
    return valleyIdx;
}

// For example, lo 70 and hi 230 give bot 35 and top 237, while lo 120 gives bot 50 and hi 150
// gives top 200.
ToneRange OutputRangeFor(int32_t lo, int32_t hi)
{
    ToneRange range;
    if (hi <= 200)
        range.top = 200;
    else if (hi <= 220)
        range.top = 220;
    else
        range.top = std::min(hi + 7, 255);
    if (lo >= 100)
        range.bot = 50;
    else if (lo >= 50)
        range.bot = lo / 2;
    else
        range.bot = std::max(lo - 2, 0);
    return range;
}

ToneAnalysis AnalyseTone(const int16_t* luminance, std::size_t pixelCount)
{
    ToneAnalysis analysis;
    // An empty plane returns before the pixel count is ever used as a divisor.
    if (pixelCount == 0)
        return analysis;
    ToneHistogram histogram = CountLevels(luminance, pixelCount);
    // Jumps are counted on the raw histogram, before smoothing evens them out.
    analysis.jumpCount = CountJumps(histogram, pixelCount);
    SmoothHistogram(histogram);
    analysis.lo = FindLowEnd(histogram);
    analysis.hi = FindHighEnd(histogram);
    analysis.range = OutputRangeFor(analysis.lo, analysis.hi);
    analysis.mean = LevelMean(histogram, pixelCount);
    ShapeCurve(histogram, analysis);
    return analysis;
}

void FillToneTable(const ToneAnalysis& analysis, int16_t* table)
{
    if (!analysis.shaped) {
        for (int i = 0; i < 256; ++i)
            table[i] = static_cast<int16_t>(i);
        return;
    }
    const int32_t bot = analysis.range.bot;
    const int32_t top = analysis.range.top;
    for (int i = 0; i < 256; ++i) {
        // Levels below bot become 0 and those from top up become 255; between them x runs from 0
        // toward 1, so the curve rises without reaching 255.
        if (i < bot) {
            table[i] = 0;
        } else if (i >= top) {
            table[i] = 255;
        } else {
            const double x = static_cast<double>(i - bot) / (top - bot);
            const auto level = static_cast<int32_t>(255.0 * std::pow(x, analysis.exponent));
            table[i] = static_cast<int16_t>(level & 0xFF);
        }
    }
}

// Reads the first plane of work as w × h luminance levels, fills all 256 entries of table and
// returns the raw jump count.
int32_t BuildToneCurve(int32_t w, int32_t h, const WorkBuffer& work, int16_t* table)
{
    const std::size_t pixelCount = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const ToneAnalysis analysis = AnalyseTone(work.plane(0), pixelCount);
    FillToneTable(analysis, table);
    return analysis.jumpCount;
}
