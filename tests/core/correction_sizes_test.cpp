#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/correction_test_pictures.h"

namespace {

// Every size from one pixel up must stay inside the picture and the planes;
// the bytes past the picture must never be written.
TEST(CorrectImageSizesTest, TinyAndOddSizesWithAllStepsOn)
{
    const std::pair<int32_t, int32_t> sizes[] = {
        {1, 1},  {1, 2},  {2, 1},  {1, 17}, {17, 1}, {2, 2},   {3, 3},   {4, 4},   {5, 5},
        {6, 6},  {2, 17}, {17, 2}, {5, 9},  {9, 5},  {9, 13},  {13, 9},  {12, 12}, {15, 15},
        {16, 9}, {1, 300}, {300, 1}, {21, 17}, {64, 3}, {3, 64},
    };
    constexpr std::size_t kGuard = 64;
    for (const auto& [w, h] : sizes) {
        for (uint32_t seed : {1u, 2u}) {
            TestPicture picture(w, h);
            picture.FillNoise(seed * 977u + static_cast<uint32_t>(w * 13 + h));
            std::vector<std::uint8_t> bytes = picture.bytes;
            bytes.resize(bytes.size() + kGuard, 0xA5);
            WorkBuffer work;
            ASSERT_TRUE(work.Allocate(w, h));
            CorrectImage(w, h, bytes.data(), work, AllSwitches(0));
            for (std::size_t i = picture.bytes.size(); i < bytes.size(); ++i)
                ASSERT_EQ(bytes[i], 0xA5) << w << "x" << h;
        }
    }
}

// No sample, no filter window and too few pixels for a tone curve: with every
// switch on only the round trip remains (colours chosen outside the colour regions).
TEST(CorrectImageSizesTest, PicturesTooSmallForAnyStepOnlyMakeTheRoundTrip)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{1, 40}, std::pair{40, 2}}) {
        TestPicture allOn(w, h, 128);
        allOn.Set(0, 0, 10, 200, 90);
        allOn.Set(w - 1, h - 1, 30, 60, 220);
        TestPicture allOff = allOn;
        Correct(allOn, AllSwitches(0));
        Correct(allOff, AllSwitches(-1));
        EXPECT_EQ(allOn.bytes, allOff.bytes) << w << "x" << h;
    }
}

TEST(CorrectImageSizesTest, WorkBufferOfAnotherSizeLeavesThePictureAlone)
{
    TestPicture picture(8, 8);
    picture.FillNoise(5);
    const std::vector<std::uint8_t> before = picture.bytes;
    WorkBuffer work;
    ASSERT_TRUE(work.Allocate(4, 16));
    CorrectImage(8, 8, picture.bytes.data(), work, AllSwitches(0));
    EXPECT_EQ(picture.bytes, before);
}

TEST(WorkBufferTest, ToneTablePlaneHoldsAtLeast256Values)
{
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{15, 17}, std::pair{16, 16}, std::pair{100, 3}}) {
        WorkBuffer work;
        ASSERT_TRUE(work.Allocate(w, h));
        std::fill(work.toneTable(), work.toneTable() + 256, int16_t{7});
        EXPECT_EQ(work.plane(3), work.plane(0) + 3 * static_cast<std::size_t>(w) * h);
    }
    WorkBuffer none;
    EXPECT_FALSE(none.Allocate(-1, 4));
    EXPECT_FALSE(none.Fits(0, 0));
}

}  // namespace
