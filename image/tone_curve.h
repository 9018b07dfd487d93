#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "image/work_buffer.h"

// Counts of the 256 luminance levels.
using ToneHistogram = std::array<int32_t, 256>;

// Bell-shaped target distribution of brightness centred on level 128; the
// weight of level i equals that of level 256 − i.
extern const std::array<int16_t, 256> ReferenceHistogram;

// Peaks found by the two cluster searches, 0 while not found; each search
// reads the other's peak.
struct ClusterPeaks {
    int32_t dark = 0;
    int32_t bright = 0;
};

// Scans upwards from `start` (1..255) over the smoothed histogram for the end
// of the dark cluster: returns the valley after its peak, or where the scan
// gave up (219 or more).
int32_t FindDarkCluster(const ToneHistogram& histogram, int32_t start, ClusterPeaks& peaks);

// The same downwards from `start` (0..254) for the start of the bright
// cluster; a search that gives up (21 or less) sets the bright peak to 128.
int32_t FindBrightCluster(const ToneHistogram& histogram, int32_t start, ClusterPeaks& peaks);

// The output range of the tone curve for the ends lo and hi of the used levels.
struct ToneRange {
    int32_t bot = 0;
    int32_t top = 0;
};
ToneRange OutputRangeFor(int32_t lo, int32_t hi);

// Everything the contrast analysis derives from the luminance plane.
struct ToneAnalysis {
    int32_t jumpCount = 0;  // large steps between neighbouring bins of the raw histogram
    int32_t lo = 0;         // first level past the darkest 144 pixels
    int32_t hi = 0;         // last level before the brightest 144 pixels
    ToneRange range;
    int32_t mean = 0;
    int32_t darkEnd = 0;
    int32_t brightEnd = 0;
    int32_t darkMean = 0;
    int32_t brightMean = 0;
    int32_t mid = 0;
    int32_t refMean = 0;
    int32_t imgMean = 0;
    int32_t target = 0;
    double exponent = 0.0;
    bool shaped = false;  // false: the histogram gives no usable curve, the table stays the identity
};

ToneAnalysis AnalyseTone(const int16_t* luminance, std::size_t pixelCount);

// Writes the 256 levels of the tone curve an analysis describes.
void FillToneTable(const ToneAnalysis& analysis, int16_t* table);

// Analyses plane 0 of `work` and writes the tone table into `table`; returns
// the jump count, which decides whether the table is applied.
int32_t BuildToneCurve(int32_t w, int32_t h, const WorkBuffer& work, int16_t* table);
