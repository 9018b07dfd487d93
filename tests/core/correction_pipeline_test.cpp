/*
 * Checks the whole correction path from blue-green-red bytes into work planes and back, and the
 * tone curve in between. Most tests fill a TestPicture, run Correct with a five-word switch set in
 * which -1 means off, and compare bytes; the tests here that switch on only the tone curve set the
 * fourth word to 0. Tone tests go through AnalysePicture, which converts to planes and analyses
 * the luminance plane, and ToneTableOf, which fills a 256-entry table from that analysis. The last
 * test runs FromWorkPlanes in both the plain and the vector form and requires identical bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "core/correction_test_pictures.h"
#include "image/correction_planes.h"
#include "image/tone_curve.h"
#include "support/vector_forms.h"

namespace {

// Fields follow the byte order of a pixel, so p[0], p[1] and p[2] of picture.at are blue, green
// and red.
struct Colour {
    std::uint8_t blue, green, red;
};

struct RoundTripCase {
    Colour in;
    Colour out;
};

// With every switch off only the conversion to planes and back remains.
TEST(CorrectImageTest, AllOffRoundTripOfUniformPictures)
{
    // Every case comes back unchanged except pure green, whose green byte loses one level on the
    // way through the planes.
    const RoundTripCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{1, 1, 1}, {1, 1, 1}},
        {{128, 128, 128}, {128, 128, 128}},
        {{255, 255, 255}, {255, 255, 255}},
        {{0, 0, 255}, {0, 0, 255}},
        {{255, 0, 0}, {255, 0, 0}},
        {{0, 255, 0}, {0, 254, 0}},
    };
    for (const RoundTripCase& c : cases) {
        TestPicture picture(7, 5);
        for (int32_t y = 0; y < picture.h; ++y)
            for (int32_t x = 0; x < picture.w; ++x)
                picture.Set(x, y, c.in.blue, c.in.green, c.in.red);
        Correct(picture, AllSwitches(-1));
        for (int32_t y = 0; y < picture.h; ++y) {
            for (int32_t x = 0; x < picture.w; ++x) {
                const std::uint8_t* p = picture.at(x, y);
                ASSERT_EQ(p[0], c.out.blue)
                    << "in " << int(c.in.blue) << "," << int(c.in.green) << "," << int(c.in.red);
                ASSERT_EQ(p[1], c.out.green);
                ASSERT_EQ(p[2], c.out.red);
            }
        }
    }
}

// Even with every switch off, an interior black pixel is smoothed while a black pixel in the
// border column is not.
TEST(CorrectImageTest, AllOffSmoothsInteriorZerosButNotTheBorder)
{
    TestPicture picture(5, 5, 80);
    picture.Set(2, 2, 0, 0, 0);
    picture.Set(0, 2, 0, 0, 0);
    Correct(picture, AllSwitches(-1));
    // Four neighbours at 80 and a centre at 0 give (4·0 + 4·80) / 8 = 40, the same weighting as
    // the dark-pixel case further down.
    EXPECT_EQ(picture.at(2, 2)[0], 40);
    EXPECT_EQ(picture.at(2, 2)[1], 40);
    EXPECT_EQ(picture.at(2, 2)[2], 40);
    EXPECT_EQ(picture.at(0, 2)[0], 0);
    // The neighbour of the border pixel keeps its 80, so the border zero does not spread.
    EXPECT_EQ(picture.at(1, 2)[0], 80);
}

ToneAnalysis AnalysePicture(const TestPicture& picture)
{
    WorkBuffer work;
    // A failed allocation is reported but does not stop the test here, since this helper returns a
    // value rather than asserting.
    EXPECT_TRUE(work.Allocate(picture.w, picture.h));
    ToWorkPlanes(picture.w, picture.h, picture.bytes.data(), work);
    return AnalyseTone(work.plane(0), work.pixelCount());
}

std::array<int16_t, 256> ToneTableOf(const ToneAnalysis& analysis)
{
    std::array<int16_t, 256> table{};
    FillToneTable(analysis, table.data());
    return table;
}

TEST(ToneCurveTest, UniformLevel128Intermediates)
{
    // A uniform picture still yields two histogram jumps and a shaped curve; these values pin each
    // intermediate of the analysis.
    const ToneAnalysis a = AnalysePicture(TestPicture(50, 40, 128));
    EXPECT_EQ(a.jumpCount, 2);
    EXPECT_EQ(a.lo, 127);
    EXPECT_EQ(a.hi, 130);
    EXPECT_EQ(a.range.bot, 50);
    EXPECT_EQ(a.range.top, 200);
    EXPECT_EQ(a.darkMean, 128);
    EXPECT_EQ(a.brightMean, 127);
    EXPECT_EQ(a.mid, 127);
    EXPECT_EQ(a.refMean, 93);
    EXPECT_EQ(a.imgMean, 125);
    EXPECT_EQ(a.target, 125);
    EXPECT_TRUE(a.shaped);
    EXPECT_NEAR(a.exponent, 1.0286, 1e-4);
}

// The 144-pixel limit does not grow with the picture: lo and hi move apart,
// the output stays 130.
TEST(ToneCurveTest, UniformLevel128ComesOutAs130AtEverySize)
{
    struct Case {
        int32_t w, h, lo, hi;
    };
    for (const Case& c : {Case{50, 40, 127, 130}, Case{100, 100, 126, 133}, Case{320, 240, 126, 136}}) {
        TestPicture picture(c.w, c.h, 128);
        const ToneAnalysis a = AnalysePicture(picture);
        EXPECT_EQ(a.lo, c.lo) << c.w << "x" << c.h;
        EXPECT_EQ(a.hi, c.hi) << c.w << "x" << c.h;
        // Only the fourth switch is on, so only the tone curve acts on the picture.
        Correct(picture, {-1, -1, -1, 0, -1});
        EXPECT_TRUE(std::all_of(picture.bytes.begin(), picture.bytes.end(), [](std::uint8_t b) { return b == 130; }))
            << c.w << "x" << c.h;
    }
}

TEST(ToneCurveTest, AnySwitchWordButMinusOneIsOn)
{
    // 0, 1, 5 and -2 all switch the tone curve on and give the same 130 as in the size test.
    for (int32_t word : {0, 1, 5, -2}) {
        TestPicture picture(50, 40, 128);
        Correct(picture, {-1, -1, -1, word, -1});
        EXPECT_EQ(picture.bytes[0], 130) << word;
    }
}

TEST(ToneCurveTest, OutputRangeRules)
{
    struct Case {
        int32_t lo, hi, bot, top;
    };
    // For example, lo 30 gives bot 28 and lo 120 gives bot 50, while hi 180 gives top 200 and hi
    // 250 gives top 255; lo 0 or 1 both give bot 0.
    const Case cases[] = {
        {30, 180, 28, 200}, {70, 210, 35, 220}, {120, 250, 50, 255}, {0, 240, 0, 247},
        {1, 200, 0, 200},   {50, 201, 25, 220}, {99, 221, 49, 228},  {100, 255, 50, 255},
    };
    for (const Case& c : cases) {
        const ToneRange range = OutputRangeFor(c.lo, c.hi);
        EXPECT_EQ(range.bot, c.bot) << "lo " << c.lo;
        EXPECT_EQ(range.top, c.top) << "hi " << c.hi;
    }
}

// A dark picture: rows of a gentle ramp 20..59 over a band of bright rows.
TestPicture DarkPicture()
{
    TestPicture picture(200, 100);
    for (int32_t y = 0; y < picture.h; ++y)
        for (int32_t x = 0; x < picture.w; ++x) {
            // Rows 0 to 79 run from 20 + 0 = 20 up to 20 + 199 / 5 = 59; rows 80 to 99 run from
            // 200 to 209.
            const auto level = static_cast<std::uint8_t>(y < 80 ? 20 + x / 5 : 200 + x / 20);
            picture.Set(x, y, level, level, level);
        }
    return picture;
}

TEST(ToneCurveTest, DarkPartIsLiftedByAtMost15Levels)
{
    const ToneAnalysis a = AnalysePicture(DarkPicture());
    ASSERT_TRUE(a.shaped);
    // The reference mean lies more than 15 above the picture's mean, so the target is capped at
    // imgMean + 15.
    EXPECT_GT(a.refMean, a.imgMean + 15);
    EXPECT_EQ(a.target, a.imgMean + 15);
    const std::array<int16_t, 256> table = ToneTableOf(a);
    // The table entry at the picture's mean reaches the capped target or lands one level below it.
    EXPECT_LE(table[a.imgMean], a.imgMean + 15);
    EXPECT_GE(table[a.imgMean], a.imgMean + 14);
}

TEST(ToneCurveTest, TableIsZeroBelowBotAndFullFromTop)
{
    for (const TestPicture& picture : {DarkPicture(), TestPicture(50, 40, 128)}) {
        const ToneAnalysis a = AnalysePicture(picture);
        ASSERT_TRUE(a.shaped);
        const std::array<int16_t, 256> table = ToneTableOf(a);
        for (int i = 0; i < 256; ++i) {
            // Below bot every entry is 0, from top on every entry is 255, and in between entries
            // never fall and stay below 255.
            if (i < a.range.bot)
                EXPECT_EQ(table[i], 0) << i;
            else if (i >= a.range.top)
                EXPECT_EQ(table[i], 255) << i;
            else
                EXPECT_TRUE(table[i] >= 0 && table[i] < 255 && (i == 0 || table[i] >= table[i - 1])) << i;
        }
    }
}

TestPicture HorizontalRamp(int32_t w, int32_t h)
{
    TestPicture picture(w, h);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            // With w = 256 each level from 0 to 255 appears once per row, which gives the analysis
            // no usable curve.
            const auto level = static_cast<std::uint8_t>(x * 256 / w);
            picture.Set(x, y, level, level, level);
        }
    return picture;
}

// Pictures whose analysis gives no usable curve keep the identity table.
TEST(ToneCurveTest, DegenerateHistogramsGiveTheIdentity)
{
    struct Case {
        const char* name;
        TestPicture picture;
    };
    const Case cases[] = {
        {"ramp over all levels", HorizontalRamp(256, 10)},
        {"all black", TestPicture(40, 40, 0)},
        {"fewer than 144 pixels", TestPicture(11, 11, 128)},
        {"one pixel", TestPicture(1, 1, 77)},
    };
    for (const Case& c : cases) {
        const ToneAnalysis a = AnalysePicture(c.picture);
        EXPECT_FALSE(a.shaped) << c.name;
        const std::array<int16_t, 256> table = ToneTableOf(a);
        for (int i = 0; i < 256; ++i)
            ASSERT_EQ(table[i], i) << c.name;
        // The identity table rises by one per level, and its dark threshold comes out as 1.
        EXPECT_EQ(DarkThreshold(table.data()), 1) << c.name;
    }
}

// Spikes every fourth level make a histogram with many jumps: the table built
// is not applied, but its dark threshold still smooths the dark pixels.
TEST(ToneCurveTest, ManyJumpsSkipTheTableButKeepItsDarkThreshold)
{
    TestPicture picture(64, 64);
    for (int32_t y = 0; y < picture.h; ++y)
        for (int32_t x = 0; x < picture.w; ++x) {
            // Rows 0 to 47 repeat the levels 20, 24, up to 80; the remaining rows are 200.
            const auto level = static_cast<std::uint8_t>(y < 48 ? 20 + 4 * (x % 16) : 200);
            picture.Set(x, y, level, level, level);
        }
    // Level 4 is below the dark threshold asserted below, so this pixel is the only one smoothed.
    picture.Set(5, 5, 4, 4, 4);
    const ToneAnalysis a = AnalysePicture(picture);
    ASSERT_GE(a.jumpCount, 8);
    ASSERT_GT(DarkThreshold(ToneTableOf(a).data()), 4);

    // The table is skipped, so once the smoothed pixel is restored, the corrected bytes must equal
    // the input exactly.
    TestPicture corrected = picture;
    Correct(corrected, {-1, -1, -1, 0, -1});
    // (4·4 + 36 + 44 + 40 + 40) / 8
    EXPECT_EQ(corrected.at(5, 5)[0], 22);
    corrected.Set(5, 5, 4, 4, 4);
    EXPECT_EQ(corrected.bytes, picture.bytes);
}

TEST(DarkThresholdTest, IsTheLevelAfterTheLastSteepRise)
{
    std::array<int16_t, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<int16_t>(i);
    EXPECT_EQ(DarkThreshold(table.data()), 1);
    table[10] = 14;  // rises by 4 from table[9]
    table[20] = 23;  // rises by 4 from table[19]; table[21] falls back
    EXPECT_EQ(DarkThreshold(table.data()), 23);
}

// Planes with every value the steps can leave (levels clamped at both ends,
// negative colour differences that divide toward zero), in rows whose
// length is no multiple of the vector width, back through a table and
// without one: the vector form writes what the plain one does.
TEST(FromWorkPlanesTest, VectorFormWritesWhatThePlainOneDoes)
{
    constexpr int32_t W = 211;
    constexpr int32_t H = 40;  // two bands
    std::mt19937 random(7);
    WorkBuffer work;
    ASSERT_TRUE(work.Allocate(W, H));
    for (std::size_t i = 0; i < work.pixelCount(); ++i) {
        work.plane(0)[i] = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 255)(random));
        // The colour differences go beyond what real pixels produce, so both clamps and the
        // truncation of negative values are reached.
        work.plane(1)[i] = static_cast<int16_t>(std::uniform_int_distribution<int>(-300, 300)(random));
        work.plane(2)[i] = static_cast<int16_t>(std::uniform_int_distribution<int>(-300, 300)(random));
    }
    std::array<int16_t, 256> table{};
    for (int16_t& level : table)
        level = static_cast<int16_t>(std::uniform_int_distribution<int>(0, 255)(random));
    // A jump count of 3 lets the table be applied, as in the uniform case with 2 jumps; 100 is far
    // above the count at which the spiked picture skipped it.
    for (int32_t jumpCount : {3, 100}) {
        std::vector<std::vector<std::uint8_t>> written;
        InBothForms([&] {
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(W) * H * 3);
            FromWorkPlanes(W, H, pixels.data(), work, table.data(), jumpCount);
            written.push_back(pixels);
        });
        EXPECT_EQ(written[0], written[1]) << "jump count " << jumpCount;
    }
}

}  // namespace
