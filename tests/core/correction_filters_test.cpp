#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/correction_test_pictures.h"
#include "image/color_correction.h"
#include "image/edge_enhancement.h"
#include "image/noise_removal.h"
#include "image/white_balance.h"
#include "support/vector_forms.h"

namespace {

std::vector<int16_t> PlaneCopy(const WorkBuffer& work, int plane)
{
    return {work.plane(plane), work.plane(plane) + work.pixelCount()};
}

TEST(BalanceWhiteTest, RemovesHalfTheCastOfTheGreySamplesEverywhere)
{
    struct Case {
        int16_t cr, cb;  // of every pixel
        int16_t newCr, newCb;
    };
    const Case cases[] = {
        {21, -9, 11, -5},  // offsets 10 and −4
        {-21, 9, -11, 5},  // offsets truncate toward zero
        {1, -1, 1, -1},    // offsets 0
        {30, 9, 15, 5},
    };
    for (const Case& c : cases) {
        WorkBuffer work = UniformPlanes(9, 7, 100, c.cr, c.cb);
        PlaneAt(work, 1, 0, 0) = 120;  // a border pixel, never a sample, is shifted too
        BalanceWhite(9, 7, work);
        EXPECT_EQ(PlaneAt(work, 1, 4, 4), c.newCr) << c.cr;
        EXPECT_EQ(PlaneAt(work, 2, 8, 6), c.newCb) << c.cb;
        EXPECT_EQ(PlaneAt(work, 1, 0, 0), 120 - (c.cr - c.newCr));
        EXPECT_EQ(PlaneAt(work, 0, 4, 4), 100);
    }
}

TEST(BalanceWhiteTest, MeansOverTheNearGreySamplesOnly)
{
    // Samples sit on even rows and columns from 2; the two kinds alternate by row.
    WorkBuffer work = UniformPlanes(10, 10, 100, 20, -8);
    for (int32_t x = 0; x < 10; ++x) {
        PlaneAt(work, 1, x, 4) = 22;   // near grey
        PlaneAt(work, 1, x, 6) = 60;   // too colourful
        PlaneAt(work, 0, x, 8) = 200;  // too bright
    }
    BalanceWhite(10, 10, work);
    // samples: rows 2 and 4 (Cr 20 and 22), 4 each → mean 21 → offset 10; Cb −8 → −4
    EXPECT_EQ(PlaneAt(work, 1, 1, 1), 10);
    EXPECT_EQ(PlaneAt(work, 2, 1, 1), -4);
}

TEST(BalanceWhiteTest, WithoutGreySamplesNothingChanges)
{
    for (int16_t y : {50, 200, 30}) {
        WorkBuffer work = UniformPlanes(8, 8, y, 21, -9);
        BalanceWhite(8, 8, work);
        EXPECT_EQ(PlaneAt(work, 1, 3, 3), 21) << y;
        EXPECT_EQ(PlaneAt(work, 2, 3, 3), -9) << y;
    }
    WorkBuffer colourful = UniformPlanes(8, 8, 100, 30, -10);  // |Cr| + |Cb| = 40
    BalanceWhite(8, 8, colourful);
    EXPECT_EQ(PlaneAt(colourful, 1, 3, 3), 30);
}

TEST(RemoveNoiseTest, UniformPictureStaysUniform)
{
    WorkBuffer work = UniformPlanes(16, 12, 90, 5, -5);
    RemoveNoise(16, 12, work);
    EXPECT_EQ(PlaneCopy(work, 0), std::vector<int16_t>(16 * 12, 90));
    EXPECT_EQ(PlaneCopy(work, 1), std::vector<int16_t>(16 * 12, 5));
}

TEST(RemoveNoiseTest, LoneBrightPixelBecomesTheFivePointMean)
{
    // (6, 6) is no noise sample, so D = 30 and its neighbours count as edges.
    WorkBuffer work = UniformPlanes(13, 13, 100, 0, 0);
    PlaneAt(work, 0, 6, 6) = 200;
    RemoveNoise(13, 13, work);
    EXPECT_EQ(PlaneAt(work, 0, 6, 6), 120);
    EXPECT_EQ(PlaneAt(work, 0, 7, 6), 100);
    EXPECT_EQ(PlaneAt(work, 0, 6, 5), 100);
}

TEST(RemoveNoiseTest, BlendsWithTheMeanInProportionToTheGradient)
{
    // Level 100 left of column 9, 160 from it on, and (4, 4) at 110. Of the six
    // noise samples only (4, 4) has a positive Laplacian, 40: D = 6·(40/6) + 30 = 66.
    WorkBuffer work = UniformPlanes(14, 10, 100, 0, 0);
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 9; x < 14; ++x)
            PlaneAt(work, 0, x, y) = 160;
    PlaneAt(work, 0, 4, 4) = 110;
    RemoveNoise(14, 10, work);
    // Flat around: the five-point mean (4·100 + 110) / 5.
    EXPECT_EQ(PlaneAt(work, 0, 4, 4), 102);
    EXPECT_EQ(PlaneAt(work, 0, 5, 4), 102);
    // Across the step g = 60, e = 255·60/66 − 128 = 103: blended with the mean.
    EXPECT_EQ(PlaneAt(work, 0, 8, 2), (103 * 100 + 152 * 112) / 255);
    EXPECT_EQ(PlaneAt(work, 0, 9, 2), (103 * 160 + 152 * 148) / 255);
    // Two rows and columns at each border keep their values.
    EXPECT_EQ(PlaneAt(work, 0, 8, 1), 100);
    EXPECT_EQ(PlaneAt(work, 0, 12, 2), 160);
}

TEST(EdgeGainTableTest, Strength256GivesTheCurveOver25)
{
    struct Run {
        int first, last, gain;
    };
    const Run runs[] = {
        {0, 12, 0},   {13, 14, 1}, {15, 16, 2}, {17, 18, 3},  {19, 19, 4},  {20, 20, 5},  {21, 21, 6},
        {22, 22, 7},  {23, 23, 8}, {24, 24, 9}, {25, 25, 10}, {26, 26, 11}, {27, 36, 12}, {37, 38, 11},
        {39, 40, 10}, {41, 43, 9}, {44, 45, 8}, {46, 49, 7},  {50, 53, 6},  {54, 57, 5},  {58, 255, 4},
    };
    const EdgeGainTable table = BuildEdgeGainTable(256);
    for (const Run& run : runs)
        for (int i = run.first; i <= run.last; ++i)
            EXPECT_EQ(table[i], run.gain) << i;
    EXPECT_EQ(EdgeGain(table, 30), 12);
    EXPECT_EQ(EdgeGain(table, -30), -12);
    EXPECT_EQ(EdgeGain(table, 0), 0);
}

TEST(EnhanceEdgesTest, GainOfAPixelAgainstItsNeighboursTwoAway)
{
    struct Case {
        const char* name;
        int16_t centre, around;
        int16_t cr, cb;
        int16_t result;
    };
    const Case cases[] = {
        {"30 brighter", 130, 100, 0, 0, 178},          {"30 brighter, skin tone", 130, 100, 20, -5, 154},
        {"10 brighter", 110, 100, 0, 0, 110},          {"100 darker", 50, 150, 0, 0, 34},
        {"100 darker, limited to 0", 0, 100, 0, 0, 0}, {"30 darker, skin tone", 70, 100, 20, -5, 46},
    };
    for (const Case& c : cases) {
        WorkBuffer work = UniformPlanes(9, 10, c.around, c.cr, c.cb);
        PlaneAt(work, 0, 4, 4) = c.centre;
        EnhanceEdges(9, 10, 256, work);
        EXPECT_EQ(PlaneAt(work, 0, 4, 4), c.result) << c.name;
    }
}

TEST(EnhanceEdgesTest, KeepsTwoRowsAtTheTopThreeAtTheBottomAndTwoColumns)
{
    TestPicture picture(11, 12);
    picture.FillNoise(7);
    WorkBuffer work;
    ASSERT_TRUE(work.Allocate(11, 12));
    ToWorkPlanes(11, 12, picture.bytes.data(), work);
    const std::vector<int16_t> before = PlaneCopy(work, 0);
    EnhanceEdges(11, 12, 256, work);
    bool interiorChanged = false;
    for (int32_t y = 0; y < 12; ++y) {
        for (int32_t x = 0; x < 11; ++x) {
            const bool kept = y < 2 || y > 12 - 4 || x < 2 || x > 11 - 3;
            const bool changed = PlaneAt(work, 0, x, y) != before[static_cast<std::size_t>(y) * 11 + x];
            if (kept) {
                EXPECT_FALSE(changed) << x << "," << y;
            }
            interiorChanged = interiorChanged || changed;
        }
    }
    EXPECT_TRUE(interiorChanged);
}

// Sizes where the filter loops or the noise samples are empty.
TEST(LuminanceFiltersTest, SmallPicturesAreLeftAlone)
{
    struct Case {
        int32_t w, h;
        bool noiseAlone, edgesAlone;
    };
    const Case cases[] = {
        // 5 × 5 and 12 × 5: their only noise samples lie on the last row or
        // column, whose missing neighbour makes them no sample.
        {4, 12, true, true}, {12, 4, true, true}, {5, 5, true, true},   {12, 5, true, true},
        {4, 6, true, true},  {5, 6, true, false}, {6, 6, false, false}, {9, 9, false, false},
    };
    for (const Case& c : cases) {
        // Mild noise: smoothed where flat, sharpened where it steps.
        TestPicture picture(c.w, c.h);
        picture.FillNoise(static_cast<uint32_t>(c.w * 31 + c.h));
        for (std::uint8_t& b : picture.bytes)
            b = static_cast<std::uint8_t>(100 + (b & 31));
        WorkBuffer work;
        ASSERT_TRUE(work.Allocate(c.w, c.h));
        ToWorkPlanes(c.w, c.h, picture.bytes.data(), work);
        const std::vector<int16_t> before = PlaneCopy(work, 0);
        RemoveNoise(c.w, c.h, work);
        EXPECT_EQ(PlaneCopy(work, 0) == before, c.noiseAlone) << "noise " << c.w << "x" << c.h;
        ToWorkPlanes(c.w, c.h, picture.bytes.data(), work);
        EnhanceEdges(c.w, c.h, 256, work);
        EXPECT_EQ(PlaneCopy(work, 0) == before, c.edgesAlone) << "edges " << c.w << "x" << c.h;
    }
}

TEST(ColorCorrectionTest, RegionsMoveColourDifferences)
{
    struct Case {
        int16_t cr, cb, newCr, newCb;
    };
    const Case cases[] = {
        {60, -20, 53, -27},    // skin, pulled towards (45, −34)
        {45, -34, 45, -34},    // skin tone itself
        {4, 7, 4, 7},          // skin corner: 41 from both targets, pull tapered to 0
        {86, -75, 86, -75},    // far skin corner: pull tapered to 0
        {-38, -39, -53, -54},  // green centre
        {-1, -2, -1, -2},      // green corner: boost 0
        {-51, 51, -66, 66},    // sky centre
        {-14, 14, -14, 14},    // sky corner
        {0, 0, 0, 0},          // no region
        {3, -20, 3, -20},      // just outside skin
        {-80, 40, -83, 50},    // sky off centre
    };
    for (const Case& c : cases) {
        WorkBuffer work = UniformPlanes(2, 3, 128, c.cr, c.cb);
        CorrectColors(2, 3, work);
        EXPECT_EQ(PlaneAt(work, 1, 1, 2), c.newCr) << c.cr << "," << c.cb;
        EXPECT_EQ(PlaneAt(work, 2, 1, 2), c.newCb) << c.cr << "," << c.cb;
        EXPECT_EQ(PlaneAt(work, 0, 1, 2), 128);
    }
}

TEST(ColorCorrectionTest, PullAndBoostTruncateTowardZero)
{
    struct Pull {
        int32_t a, target, amount;
    };
    for (const Pull& p : {Pull{60, 45, -7}, Pull{24, 45, 10}, Pull{66, 45, -10}, Pull{23, 45, 10}, Pull{2, 45, 0},
                          Pull{88, 45, 0}, Pull{46, 45, 0}, Pull{44, 45, 0}, Pull{0, 45, -1}}) {
        EXPECT_EQ(PullTowards(p.a, p.target), p.amount) << p.a;
    }
    struct Boost {
        int32_t a, centre, amount;
    };
    for (const Boost& b :
         {Boost{-38, -38, 15}, Boost{-37, -38, 14}, Boost{-2, -38, 0}, Boost{-1, -38, 0}, Boost{-88, -51, 0},
          Boost{-14, -51, 0}, Boost{-50, -51, 14}, Boost{0, -38, 0}, Boost{-95, -51, -2}}) {
        EXPECT_EQ(TentBoost(b.a, b.centre), b.amount) << b.a;
    }
}

// Levels with steps of every size in both directions, colour differences
// in and around the skin range, rows whose length is no multiple of the
// vector width: the vector form of the sharpening gives the plain one's.
TEST(EnhanceEdgesTest, VectorFormGivesWhatThePlainOneDoes)
{
    constexpr int32_t W = 203;
    constexpr int32_t H = 41;
    std::mt19937 random(11);
    WorkBuffer start;
    ASSERT_TRUE(start.Allocate(W, H));
    for (std::size_t i = 0; i < start.pixelCount(); ++i) {
        const bool flat = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        start.plane(0)[i] = static_cast<int16_t>(flat ? 128 : std::uniform_int_distribution<int>(0, 255)(random));
        start.plane(1)[i] = static_cast<int16_t>(std::uniform_int_distribution<int>(-30, 100)(random));
        start.plane(2)[i] = static_cast<int16_t>(std::uniform_int_distribution<int>(-60, 20)(random));
    }
    std::vector<std::vector<int16_t>> sharpened;
    InBothForms([&] {
        WorkBuffer work;
        ASSERT_TRUE(work.Allocate(W, H));
        for (int plane = 0; plane < 3; ++plane)
            std::copy(start.plane(plane), start.plane(plane) + start.pixelCount(), work.plane(plane));
        EnhanceEdges(W, H, 256, work);
        sharpened.push_back(PlaneCopy(work, 0));
    });
    ASSERT_EQ(sharpened.size(), 2u);
    EXPECT_EQ(sharpened[0], sharpened[1]);
    EXPECT_NE(sharpened[0], PlaneCopy(start, 0));
}

}  // namespace
