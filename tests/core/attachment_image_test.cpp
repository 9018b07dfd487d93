/*
 * Tests turning a rectangle drawn on the shown photo into an attachment JPEG. Shown coordinates
 * become photo coordinates by exact multiplication or truncating division. The sides are then
 * scaled so that width plus height meets the requested size. Pixels are cut in the shown
 * orientation through the brightness table, shrunk, optionally corrected and encoded. The fixture
 * rebuilds that chain step by step and compares the written file byte for byte, while other tests
 * cover the selection outline, the proposed file name and failures that must leave no file.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "image/correct_image.h"
#include "image/exact_product.h"
#include "image/jpeg_file.h"
#include "image/resample.h"
#include "image/selection_outline.h"
#include "ops/attachment_image.h"
#include "support/test_files.h"

namespace {

namespace fs = std::filesystem;

TEST(TruncatedQuotient, IsExactWhereADoubleQuotientRoundsUp)
{
    // Truncating this double quotient would give 30; the expected 29 shows TruncatedQuotient works
    // from the exact quotient instead.
    EXPECT_EQ(3 / 0.1, 30.0);  // the plain double quotient of a value just below 30
    EXPECT_EQ(TruncatedQuotient(3, 0.1), 29);
    EXPECT_EQ(TruncatedQuotient(100, 0.5), 200);
    EXPECT_EQ(TruncatedQuotient(7, 2.0), 3);
    EXPECT_EQ(TruncatedQuotient(0, 0.3), 0);
    // The last column of a 1600-pixel photo fitted into 798 lands inside the photo.
    EXPECT_EQ(TruncatedQuotient(797, 798.0 / 1600), 1597);
}

TEST(DisplayRectToPhoto, FixedSizesMultiplyAndTheFittedSizeDividesExactly)
{
    // With mode 2 the coordinates come out doubled and the 0.25 scale plays no part: {10, 20, 110,
    // 70} becomes {20, 40, 220, 140}.
    const SelectionRect half = DisplayRectToPhoto({10, 20, 110, 70}, 2, 0.25);
    EXPECT_EQ((std::vector{half.x1, half.y1, half.x2, half.y2}), (std::vector{20, 40, 220, 140}));
    // With mode 0 each coordinate is divided by the scale and truncated: 3 / 0.1 gives 29 and 10 /
    // 0.1 gives 99, each one below the double quotient.
    const SelectionRect fitted = DisplayRectToPhoto({3, 1, 10, 7}, 0, 0.1);
    EXPECT_EQ((std::vector{fitted.x1, fitted.y1, fitted.x2, fitted.y2}), (std::vector{29, 9, 99, 69}));
}

TEST(AttachmentTargetSize, WidthPlusHeightComesToTheSizeAndSmallCutsKeepTheirs)
{
    // Each side is scaled by size / (w + h) and truncated: 640 × 480 to 600 gives 342.86 and
    // 257.14, so 342 and 257, one short of 600 in sum. A 2-pixel side of 1000 × 2 to 100 truncates
    // to 0, and a 200 × 100 cut whose sum is already within 600 keeps its size.
    const struct {
        int w, h, size, outW, outH;
    } cases[] = {{200, 100, 600, 200, 100}, {200, 100, 150, 100, 50}, {640, 480, 600, 342, 257},
                 {1000, 500, 600, 400, 200}, {1000, 2, 100, 99, 0},   {5, 5, 0, 0, 0}};
    for (const auto& c : cases) {
        const AttachmentSize size = AttachmentTargetSize(c.w, c.h, c.size);
        EXPECT_EQ(size.width, c.outW) << c.w << "x" << c.h << " to " << c.size;
        EXPECT_EQ(size.height, c.outH) << c.w << "x" << c.h << " to " << c.size;
    }
}

// A 4 × 3 photo whose pixel (x, y) has blue 10·y + x.
PixelBuffer NumberedPhoto()
{
    // Bytes go blue, green, red per pixel, so each pixel's first byte carries its number.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            bytes.insert(bytes.end(), {static_cast<std::uint8_t>(10 * y + x), 200, 100});
    return MakePicture(4, 3, bytes);
}

TEST(CutShownPhoto, TakesTheFramedPixelsInTheShownOrientationThroughTheTable)
{
    BrightnessTable plusOne{};
    for (int i = 0; i < 256; ++i)
        plusOne[i] = static_cast<std::uint8_t>(i < 255 ? i + 1 : 255);
    // Expected blues are one above the photo's because of the table. Orientation 0 with {1, 1, 3,
    // 3} takes x 1 to 2 and y 1 to 2, blues 11, 12, 21, 22, so the right and bottom edges are
    // exclusive.
    const struct {
        int orientation;
        SelectionRect cut;
        std::vector<std::uint8_t> blues;  // row after row
    } cases[] = {
        {0, {1, 1, 3, 3}, {12, 13, 22, 23}},
        // Clockwise: the left edge of the display is the photo's bottom row.
        {1, {0, 0, 3, 2}, {21, 11, 1, 22, 12, 2}},
        // Anticlockwise: the top-left shown pixel is the photo's top-right one.
        {2, {0, 0, 2, 2}, {4, 14, 3, 13}},
    };
    for (const auto& c : cases) {
        PixelBuffer cut;
        ASSERT_TRUE(CutShownPhoto(NumberedPhoto(), c.orientation, plusOne, c.cut, cut));
        std::vector<std::uint8_t> blues;
        for (std::size_t i = 0; i < cut.byteCount(); i += 3) {
            blues.push_back(cut.data()[i]);
            // Green 200 and red 100 arriving as 201 and 101 show that every channel passed through
            // the table.
            EXPECT_EQ(cut.data()[i + 1], 201);
            EXPECT_EQ(cut.data()[i + 2], 101);
        }
        EXPECT_EQ(blues, c.blues) << "orientation " << c.orientation;
    }
}

TEST(ToggleRectangleOutline, TopBitOfTheOutlineOnlyAndASecondCallRestores)
{
    PixelBuffer picture = MakePhotoLikePicture(9, 7);
    const std::vector<std::uint8_t> before = Bytes(picture);
    const RasterView raster{picture.data(), static_cast<std::ptrdiff_t>(picture.stride())};

    ToggleRectangleOutline(raster, 9, 7, 6, 5, 2, 1);  // corners in any order
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            // The outline includes both corners: rows 1 and 5 from x 2 to 6, and columns 2 and 6
            // between them; each of its bytes differs by 0x80, all others not at all.
            const bool onOutline = (y == 1 || y == 5) ? (x >= 2 && x <= 6) : (y > 1 && y < 5 && (x == 2 || x == 6));
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(picture.row(y)[x * 3 + k] ^ before[(y * 9 + x) * 3 + k], onOutline ? 0x80 : 0)
                    << x << "," << y;
        }
    // Flipping the top bit is its own inverse, so the same call again restores every byte.
    ToggleRectangleOutline(raster, 9, 7, 6, 5, 2, 1);
    EXPECT_EQ(Bytes(picture), before);

    // A one-point rectangle changes nothing; one past the raster writes only inside it.
    ToggleRectangleOutline(raster, 9, 7, 4, 4, 4, 4);
    EXPECT_EQ(Bytes(picture), before);
    // All four edges of this rectangle lie outside the 9 × 7 raster, so clipping leaves every byte
    // as it was.
    ToggleRectangleOutline(raster, 9, 7, -3, -3, 20, 20);
    EXPECT_EQ(Bytes(picture), before);
}

TEST(ProposeAttachmentName, FillsGapsFirstAndGoesOnPastTheThousand)
{
    TempFolder folder;
    // An empty folder gives the lowest number, padded to three digits.
    EXPECT_EQ(ProposeAttachmentName(folder.path()), "Attach000");
    for (const char* name : {"Attach000.jpg", "Attach001.jpg", "Attach003.jpg"})
        WriteWholeFile(folder.File(name), "x");
    EXPECT_EQ(ProposeAttachmentName(folder.path()), "Attach002");
    // A link to nowhere takes its name as well: writing there would replace it.
    fs::create_symlink(folder.File("gone"), folder.File("Attach002.jpg"));
    EXPECT_EQ(ProposeAttachmentName(folder.path()), "Attach004");
    // Once 000 to 999 are all taken, the next proposal goes on to four digits rather than wrapping
    // round.
    for (int i = 4; i < 1000; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Attach%03d.jpg", i);
        WriteWholeFile(folder.File(name), "");
    }
    EXPECT_EQ(ProposeAttachmentName(folder.path()), "Attach1000");
}

class MakeAttachmentImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Magnification mode 2 makes every shown rectangle twice its size in photo pixels.
        display.photo = MakePhotoLikePicture(400, 300);
        display.PhotoShown = true;
        display.MagnificationMode = 2;
        request.target = {folder.path(), "Attach000"};
    }

    // The file the attachment should be: the cut, shrunk, corrected as asked,
    // written by the encoder at the request's quality.
    std::string ExpectedFile(SelectionRect photoCut, int w, int h, const CorrectionOptions* correction)
    {
        // Repeats the attachment's chain in order, with the display's own orientation and
        // brightness table, so a difference in any step changes the bytes.
        PixelBuffer picture;
        EXPECT_TRUE(CutShownPhoto(display.photo, display.Orientation, display.brightnessTable, photoCut, picture));
        ResampleArea(picture, w, h);
        if (correction) {
            WorkBuffer work;
            EXPECT_TRUE(work.Allocate(w, h));
            CorrectImage(w, h, picture.data(), work, *correction);
        }
        // Encoded in a second folder, so the folder under test holds only what MakeAttachmentImage
        // writes.
        const std::string path = expectedFolder.File("expected.jpg");
        std::string error;
        EXPECT_TRUE(EncodeJpegFile(picture, path, request.jpegQuality, error)) << error;
        return ReadWholeFile(path);
    }

    TempFolder folder;
    TempFolder expectedFolder;
    DisplayState display;
    AttachmentRequest request;
};

TEST_F(MakeAttachmentImageTest, HalfSizeCutIsNeverEnlargedAndShrinksToTheSetSize)
{
    const SelectionRect shown{10, 20, 110, 70};
    const SelectionRect photoCut{20, 40, 220, 140};

    // The 200 × 100 cut is written at its own size under the target name with .jpg added.
    EXPECT_STREQ(MakeAttachmentImage(display, shown, request), AttachmentSavedMessage);
    EXPECT_TRUE(ReadWholeFile(folder.File("Attach000.jpg")) == ExpectedFile(photoCut, 200, 100, nullptr));

    // Size 150 against a sum of 300 halves both sides, giving 100 × 50.
    request.attachmentSize = 150;
    request.jpegQuality = 60;
    request.target.name = "small";
    EXPECT_STREQ(MakeAttachmentImage(display, shown, request), AttachmentSavedMessage);
    EXPECT_TRUE(ReadWholeFile(folder.File("small.jpg")) == ExpectedFile(photoCut, 100, 50, nullptr));
}

TEST_F(MakeAttachmentImageTest, BrightnessComesFirstThenTheShrinkThenTheCorrection)
{
    display.brightnessTable = BuildBrightnessTable(3);
    display.Orientation = 1;
    // With mode 0 and scale 0.5 the division doubles the shown rectangle: {0, 10, 60, 50} becomes
    // the photo cut {0, 20, 120, 100}.
    display.MagnificationMode = 0;
    display.DisplayScale = 0.5;
    request.attachmentSize = 120;
    const CorrectionOptions options;
    request.correction = &options;

    // 120 × 80 photo pixels; the ratio 120 / 200 lies just below 0.6, so the
    // exact products truncate to 71 and 47.
    EXPECT_STREQ(MakeAttachmentImage(display, {0, 10, 60, 50}, request), AttachmentSavedMessage);
    EXPECT_TRUE(ReadWholeFile(folder.File("Attach000.jpg")) == ExpectedFile({0, 20, 120, 100}, 71, 47, &options));
}

TEST_F(MakeAttachmentImageTest, FailuresLeaveNoFile)
{
    // With the doubling, {0, 0, 100, 2} is 200 × 4 photo pixels, and size 20 gives a height of 4 ·
    // 20 / 204, which truncates to 0.
    const struct {
        const char* what;
        SelectionRect shown;
        int size;
        std::string name;
    } cases[] = {
        {"a side shrunk to no pixels", {0, 0, 100, 2}, 20, "thin"},
        {"a name with a slash", {0, 0, 50, 50}, 600, "sub/name"},
        {"a rectangle beyond a photo drawn anew smaller", {300, 200, 310, 210}, 600, "outside"},
    };
    fs::create_directory(folder.File("sub"));
    for (const auto& c : cases) {
        request.attachmentSize = c.size;
        request.target.name = c.name;
        EXPECT_STREQ(MakeAttachmentImage(display, c.shown, request), AttachmentWriteErrorMessage) << c.what;
    }
    // Only the folder made for the slash case remains, and it is empty: no failure created or left
    // a file.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"sub"});
    EXPECT_TRUE(FolderEntries(folder.File("sub")).empty());

    // A write that runs out of room half-way.
    request.target.name = "full";
    request.attachmentSize = 600;
    // The lambda's result is the check; a write cut off at 2048 bytes must still report the error
    // message, and the listing after it shows no partial file stayed.
    EXPECT_TRUE(WithFileSizeLimit(2048, [&] {
        return MakeAttachmentImage(display, {0, 0, 199, 149}, request) == std::string(AttachmentWriteErrorMessage);
    }));
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"sub"});
}

}  // namespace
