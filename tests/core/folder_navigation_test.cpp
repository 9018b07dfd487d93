/*
 * Tests stepping through a folder's photos under a display filter, the per-photo state values, and
 * conversion of the slideshow interval text. A PhotoState holds the delete mark in bit 0 and the
 * orientation above it: 0 and 1 are upright, 2 and 3 clockwise, 4 and 5 anticlockwise, each first
 * unmarked and then marked. StepForward and StepBack return the next admitted index and whether
 * one was found. IndexAfterForwardEnd and IndexAfterBackEnd give the position kept once an end is
 * reached. State changes act only on positions inside PhotoCount.
 */
#include <gtest/gtest.h>

#include <limits>

#include "folder/display_filter.h"
#include "folder/navigation.h"
#include "folder/slideshow_interval.h"
#include "folder/state_changes.h"

namespace {

// Marks of five photos: 1 and 3 marked (3 also turned), the rest not.
const std::vector<PhotoState> Mixed = {0, 1, 4, 3, 2};

// One step: the filter, the index stepped from, and the index and found flag the step should
// return.
struct StepCase {
    std::int32_t filter;
    std::int32_t from;
    std::int32_t index;
    bool found;
};

TEST(StepForward, StopsAtWhatTheFilterAdmits)
{
    // From 0 with FilterUnmarked, index 1 (state 1) is skipped and index 2 (state 4) is taken. A
    // failed step ends at 5, the count, or at 6 when starting from 5. Unknown filters 7 and -1
    // step like FilterAll, and a negative start never reads below index 0.
    const StepCase cases[] = {
        {FilterAll, 0, 1, true},      {FilterAll, 3, 4, true},      {FilterAll, 4, 5, false},
        {FilterAll, -1, 0, true},     {FilterAll, 5, 6, false},
        {FilterUnmarked, 0, 2, true}, {FilterUnmarked, 2, 4, true}, {FilterUnmarked, 4, 5, false},
        {FilterMarked, 0, 1, true},   {FilterMarked, 1, 3, true},   {FilterMarked, 3, 5, false},
        {FilterMarked, -1, 1, true},  {7, 0, 1, true},              {-1, 3, 4, true},
        {FilterAll, -5, 0, true},  // never reads before the list
    };
    for (const auto& c : cases) {
        const StepResult step = StepForward(Mixed, 5, c.from, c.filter);
        EXPECT_EQ(step.index, c.index) << "filter " << c.filter << " from " << c.from;
        EXPECT_EQ(step.found, c.found) << "filter " << c.filter << " from " << c.from;
    }
}

TEST(StepBack, StopsAtWhatTheFilterAdmits)
{
    // A failed backward step ends at -1, or at -2 when starting from -1. A start at or past the
    // count is first pulled back to the last photo, so 40 gives 4.
    const StepCase cases[] = {
        {FilterAll, 4, 3, true},      {FilterAll, 0, -1, false},    {FilterAll, 5, 4, true},
        {FilterAll, -1, -2, false},
        {FilterUnmarked, 4, 2, true}, {FilterUnmarked, 2, 0, true}, {FilterUnmarked, 0, -1, false},
        {FilterMarked, 4, 3, true},   {FilterMarked, 3, 1, true},   {FilterMarked, 1, -1, false},
        {FilterMarked, 5, 3, true},   {FilterAll, 40, 4, true},  // never reads past the list
    };
    for (const auto& c : cases) {
        const StepResult step = StepBack(Mixed, 5, c.from, c.filter);
        EXPECT_EQ(step.index, c.index) << "filter " << c.filter << " from " << c.from;
        EXPECT_EQ(step.found, c.found) << "filter " << c.filter << " from " << c.from;
    }
}

TEST(Navigation, EndCases)
{
    const std::vector<PhotoState> allMarked = {1, 3, 5};
    const std::vector<PhotoState> noneMarked = {0, 2, 4};
    EXPECT_FALSE(StepForward(allMarked, 3, 0, FilterUnmarked).found);
    EXPECT_FALSE(StepBack(allMarked, 3, 2, FilterUnmarked).found);
    EXPECT_FALSE(StepForward(noneMarked, 3, 0, FilterMarked).found);
    EXPECT_FALSE(StepBack(noneMarked, 3, 2, FilterMarked).found);

    // No photos: next ends at -1 once its box closes, previous at 0.
    EXPECT_EQ(StepForward({}, 0, 0, FilterAll).found, false);
    EXPECT_EQ(IndexAfterForwardEnd(0), -1);
    EXPECT_EQ(StepBack({}, 0, 0, FilterAll).found, false);
    EXPECT_EQ(IndexAfterBackEnd(), 0);

    // Next past the last, then again, then previous shows the one before it.
    std::int32_t index = StepForward(noneMarked, 3, 2, FilterAll).index;
    EXPECT_EQ(index, 3);
    // IndexAfterForwardEnd(n) gives n − 1: 3 gives 2, 5 gives 4 and 0 gives -1.
    index = IndexAfterForwardEnd(3);
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(StepForward(noneMarked, 3, index, FilterAll).found);
    EXPECT_EQ(StepBack(noneMarked, 3, index, FilterAll).index, 1);

    // Filter 2 from the last marked photo: the end leaves CurrentIndex on the
    // last photo of the list, which the display does not show.
    EXPECT_FALSE(StepForward(Mixed, 5, 3, FilterMarked).found);
    EXPECT_EQ(IndexAfterForwardEnd(5), 4);
}

TEST(FilterAdmits, UnknownValuesAdmitEverything)
{
    // Bit 0 alone decides, so 7 and 255 are odd and therefore marked, even though they name no
    // orientation.
    for (PhotoState state : {0, 1, 2, 3, 4, 5, 7, 255}) {
        EXPECT_TRUE(FilterAdmits(FilterAll, state));
        // Filter value 3 admits every state, like FilterAll.
        EXPECT_TRUE(FilterAdmits(3, state));
        EXPECT_EQ(FilterAdmits(FilterUnmarked, state), state % 2 == 0);
        EXPECT_EQ(FilterAdmits(FilterMarked, state), state % 2 == 1);
    }
}

// Builds a folder of three named photos with the given states and current index, with PhotoCount
// matching the names.
PhotoFolderState ThreePhotos(std::vector<PhotoState> states, std::int32_t current)
{
    PhotoFolderState folder;
    folder.PhotoList = {"a.jpg", "b.jpg", "c.jpg"};
    folder.PhotoCount = 3;
    folder.PhotoStates = std::move(states);
    folder.CurrentIndex = current;
    return folder;
}

TEST(StateChanges, DeleteMarkBoxKeepsTheOrientation)
{
    // The box sets or clears bit 0 only, so 2 becomes 3, 4 becomes 5 and 5 becomes 4, each keeping
    // its orientation.
    PhotoFolderState folder = ThreePhotos({2, 4, 5}, 0);
    EXPECT_TRUE(ApplyDeleteMarkBox(folder, true));
    folder.CurrentIndex = 1;
    EXPECT_TRUE(ApplyDeleteMarkBox(folder, true));
    folder.CurrentIndex = 2;
    EXPECT_TRUE(ApplyDeleteMarkBox(folder, false));
    EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{3, 5, 4}));
}

TEST(StateChanges, PositionsOutsideTheListChangeNothing)
{
    // -1, 3 (equal to the count) and 40 all lie outside the three photos, so both calls return
    // false and leave every state as it was.
    for (std::int32_t index : {-1, 3, 40}) {
        PhotoFolderState folder = ThreePhotos({0, 2, 4}, index);
        EXPECT_FALSE(ApplyDeleteMarkBox(folder, true));
        EXPECT_FALSE(WriteOrientation(folder, OrientationClockwise, true));
        EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{0, 2, 4}));
    }
    // No photos in the open folder while the array of an earlier one remains.
    PhotoFolderState folder = ThreePhotos({0, 2, 4}, 0);
    // PhotoCount, not the vector's size, bounds the change, so with a count of 0 nothing is marked
    // even though three states remain.
    folder.PhotoCount = 0;
    EXPECT_FALSE(ApplyDeleteMarkBox(folder, true));
    SetAllDeleteMarks(folder, true);
    EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{0, 2, 4}));
}

TEST(StateChanges, MarkAllAndClearAllTouchOnlyBitZero)
{
    PhotoFolderState folder = ThreePhotos({0, 3, 4}, 1);
    // {0, 3, 4} becomes {1, 3, 5} and then {0, 2, 4}, and the orientation bits stay.
    SetAllDeleteMarks(folder, true);
    EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{1, 3, 5}));
    SetAllDeleteMarks(folder, false);
    EXPECT_EQ(folder.PhotoStates, (std::vector<PhotoState>{0, 2, 4}));
}

TEST(StateChanges, OrientationIsWrittenWithTheMarkOfTheBox)
{
    // Starting from 7, each write replaces the whole state, so the first case yields exactly 0.
    PhotoFolderState folder = ThreePhotos({0, 0, 7}, 2);
    const std::tuple<std::int32_t, bool, PhotoState> cases[] = {
        {OrientationUpright, false, 0},       {OrientationUpright, true, 1},
        {OrientationClockwise, false, 2},     {OrientationClockwise, true, 3},
        {OrientationAnticlockwise, false, 4}, {OrientationAnticlockwise, true, 5},
    };
    for (const auto& [orientation, ticked, expected] : cases) {
        ASSERT_TRUE(WriteOrientation(folder, orientation, ticked));
        EXPECT_EQ(folder.PhotoStates[2], expected);
        EXPECT_EQ(OrientationOf(expected), orientation);
        EXPECT_EQ(HasDeleteMark(expected), ticked);
    }
    // Photos other than the current one are never touched.
    EXPECT_EQ(folder.PhotoStates[0], 0);
}

TEST(SlideshowInterval, SecondsToWholeMilliseconds)
{
    // Fractions are cut toward zero, so 2.9999 gives 2999 and -0.5 gives -500. A leading sign or
    // space, an exponent and the hex form are accepted, and a value past the int32 range is
    // clamped to its maximum.
    const std::pair<const char*, std::int32_t> cases[] = {
        {"3", 3000},      {"1.5", 1500},   {"2.9999", 2999}, {"0.001", 1},
        {"0", 0},         {"0.0004", 0},   {"-0.5", -500},   {"+2", 2000},   {" 2", 2000},
        {"1e1", 10000},   {".5", 500},     {"5.", 5000},     {"0x10", 16000},
        {"1e300", std::numeric_limits<std::int32_t>::max()},
        // The nearest double lies just below these; the exact product keeps
        // that, where a double product would round up to a whole number.
        {"4.35", 4349},   {"1.001", 1000},
    };
    for (const auto& [text, expected] : cases) {
        // The sentinel shows that the output is written on every success.
        std::int32_t milliseconds = -12345;
        std::string error;
        EXPECT_TRUE(ConvertSlideshowInterval(text, milliseconds, error)) << text;
        EXPECT_EQ(milliseconds, expected) << text;
        EXPECT_EQ(error, "") << text;
    }
}

TEST(SlideshowInterval, NotANumberGivesAMessageNamingTheText)
{
    // Rejected texts are empty text, trailing characters or a trailing space, a comma as the
    // decimal point, a second point, and inf or nan.
    for (const char* text : {"", "abc", "3秒", "1,5", "2 ", "1.5.2", "inf", "nan", "-", "."}) {
        std::int32_t milliseconds = 777;
        std::string error;
        EXPECT_FALSE(ConvertSlideshowInterval(text, milliseconds, error)) << text;
        // A failure leaves the output as it was.
        EXPECT_EQ(milliseconds, 777) << text;
        EXPECT_EQ(error, NotANumberMessage(text));
    }
    // The message quotes the offending text in single quotes.
    EXPECT_EQ(NotANumberMessage("abc"), "'abc' は数値として正しくありません。");
}

TEST(SlideshowInterval, OnlyPositiveIntervalsStartTheTimer)
{
    // Zero and negative intervals parse, but they never start the timer.
    EXPECT_TRUE(IntervalStartsTimer(1));
    EXPECT_TRUE(IntervalStartsTimer(3000));
    EXPECT_FALSE(IntervalStartsTimer(0));
    EXPECT_FALSE(IntervalStartsTimer(-500));
}

}  // namespace
