#include <gtest/gtest.h>

#include <cstring>

#include "image/jpeg_file.h"
#include "image/thumbnail_sheet.h"
#include "support/test_files.h"
#include "support/test_jpeg.h"

namespace {

// A picture whose every pixel tells its own position: blue and green the low
// bytes of x and y, red their high nibbles.
PixelBuffer PositionPicture(int32_t width, int32_t height)
{
    PixelBuffer picture;
    picture.Allocate(width, height);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            std::uint8_t* p = picture.row(y) + x * 3;
            p[0] = static_cast<std::uint8_t>(x & 0xFF);
            p[1] = static_cast<std::uint8_t>(y & 0xFF);
            p[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
        }
    return picture;
}

// A raster with padded rows, as a window's image has.
struct PaddedRaster {
    int32_t width = 0;
    int32_t height = 0;
    std::ptrdiff_t stride = 0;
    std::vector<std::uint8_t> bytes;

    RasterView Allocate(int32_t w, int32_t h)
    {
        width = w;
        height = h;
        stride = static_cast<std::ptrdiff_t>(w) * 3 + 5;
        bytes.assign(static_cast<std::size_t>(stride) * static_cast<std::size_t>(h) + 1, 0xEE);
        return view();
    }
    RasterView view() { return {bytes.data(), stride}; }
    RasterAllocator allocator()
    {
        return [this](int32_t w, int32_t h) { return Allocate(w, h); };
    }
    const std::uint8_t* pixel(int32_t x, int32_t y) const { return bytes.data() + y * stride + x * 3; }
};

// Whether every pixel of cell `index` equals `bgr`.
bool CellIs(const PaddedRaster& sheet, int32_t index, const std::uint8_t* bgr)
{
    const int32_t left = index % 10 * 80, top = index / 10 * 60;
    for (int32_t y = top; y < top + 60; ++y)
        for (int32_t x = left; x < left + 80; ++x)
            if (std::memcmp(sheet.pixel(x, y), bgr, 3) != 0)
                return false;
    return true;
}

TEST(ThumbnailSheet, SamplesEveryWholeStepFromTheTopLeft)
{
    const struct {
        int32_t width, height, stepX, stepY;
    } cases[] = {
        {1600, 1200, 20, 20},  // landscape
        {1200, 1600, 15, 26},  // portrait: squeezed sideways, bottom 40 rows unsampled
        {159, 119, 1, 1},      // remainders beyond 80 and 60 are not sampled
        {60, 40, 0, 0},        // smaller than a cell: the top-left pixel everywhere
        {81, 59, 1, 0},        // one side smaller: its first row repeated
    };
    for (const auto& c : cases) {
        const PixelBuffer photo = PositionPicture(c.width, c.height);
        PaddedRaster cell;
        cell.Allocate(80, 60);
        SampleThumbnail(photo, cell.view());
        for (int32_t j = 0; j < 60; ++j)
            for (int32_t k = 0; k < 80; ++k) {
                const std::uint8_t* expected = photo.row(j * c.stepY) + k * c.stepX * 3;
                ASSERT_EQ(std::memcmp(cell.pixel(k, j), expected, 3), 0)
                    << c.width << "x" << c.height << " at cell pixel " << k << "," << j;
            }
    }
}

TEST(ThumbnailSheet, IndexUnderAPoint)
{
    const struct {
        int32_t x, y, index;
    } cases[] = {
        {0, 0, 0}, {79, 59, 0}, {80, 0, 1}, {0, 60, 10}, {85, 65, 11}, {799, 59, 9}, {400, 150, 25},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThumbnailIndexAt(c.x, c.y), c.index) << c.x << "," << c.y;
}

// Photos of one flat colour each, smaller than a cell, so each cell comes out
// in that photo's decoded colour.
class ThumbnailSheetBuild : public testing::Test {
protected:
    std::vector<std::string> WritePhotos(int count)
    {
        std::vector<std::string> paths;
        for (int n = 0; n < count; ++n) {
            PixelBuffer picture = MakePicture(16, 16, {});
            for (std::size_t i = 0; i < picture.byteCount(); i += 3) {
                picture.data()[i] = static_cast<std::uint8_t>(10 * n);
                picture.data()[i + 1] = static_cast<std::uint8_t>(250 - 10 * n);
                picture.data()[i + 2] = 30;
            }
            paths.push_back(folder.File(std::to_string(100 + n) + ".jpg"));
            std::string error;
            EXPECT_TRUE(EncodeJpegFile(picture, paths.back(), 95, error)) << error;
        }
        return paths;
    }

    // The colour photo `path` shows in its cell.
    static std::vector<std::uint8_t> Decoded(const std::string& path)
    {
        PixelBuffer photo;
        std::string error;
        EXPECT_TRUE(DecodeJpegFile(path, photo, error)) << error;
        return {photo.data(), photo.data() + 3};
    }

    TempFolder folder;
};

TEST_F(ThumbnailSheetBuild, SheetHeightFollowsTheRowsAndEmptyCellsStayGrey)
{
    const std::uint8_t grey[3] = {128, 128, 128};
    for (const auto& [count, height] : {std::pair{10, 60}, {11, 120}, {23, 180}}) {
        const std::vector<std::string> paths = WritePhotos(count);
        PaddedRaster sheet;
        std::vector<int32_t> drawn;
        std::string error;
        ASSERT_TRUE(BuildThumbnailSheet(paths, sheet.allocator(), [&](int32_t n) { drawn.push_back(n); }, error))
            << error;
        EXPECT_EQ(sheet.width, 800);
        EXPECT_EQ(sheet.height, height) << count;
        EXPECT_EQ(drawn.size(), static_cast<std::size_t>(count));
        for (int n = 0; n < count; ++n)
            EXPECT_TRUE(CellIs(sheet, n, Decoded(paths[n]).data())) << count << " photos, cell " << n;
        for (int n = count; n < height / 60 * 10; ++n)
            EXPECT_TRUE(CellIs(sheet, n, grey)) << count << " photos, empty cell " << n;
        EXPECT_EQ(sheet.pixel(800, 0)[0], 0xEE) << "the row padding is not written";

        // The kept copy is the raster packed, and shows again the same.
        PixelBuffer kept;
        ASSERT_TRUE(KeepThumbnailSheet(sheet.view(), count, kept));
        ASSERT_EQ(kept.width(), 800);
        ASSERT_EQ(kept.height(), height);
        PaddedRaster shown;
        ShowThumbnailSheet(kept, shown.allocator());
        ASSERT_EQ(shown.height, height);
        for (int32_t y = 0; y < height; ++y) {
            ASSERT_EQ(std::memcmp(kept.row(y), sheet.pixel(0, y), 800 * 3), 0) << "row " << y;
            ASSERT_EQ(std::memcmp(shown.pixel(0, y), sheet.pixel(0, y), 800 * 3), 0) << "row " << y;
        }
    }
}

// Photos are decoded two at a time; a failing photo stops the build at
// itself whether it is the first or the second of its pair, and a good
// photo after it is never drawn.
TEST_F(ThumbnailSheetBuild, StopsAtAPhotoThatCannotBeDecoded)
{
    const std::uint8_t grey[3] = {128, 128, 128};
    for (const int bad : {1, 2}) {
        std::vector<std::string> paths = WritePhotos(4);
        WriteWholeFile(paths[bad], "not a picture");
        PixelBuffer ignored;
        std::string decoderText;
        ASSERT_FALSE(DecodeJpegFile(paths[bad], ignored, decoderText));

        PaddedRaster sheet;
        std::vector<int32_t> drawn;
        std::string error;
        EXPECT_FALSE(BuildThumbnailSheet(paths, sheet.allocator(), [&](int32_t n) { drawn.push_back(n); }, error));
        EXPECT_EQ(error, decoderText);
        std::vector<int32_t> before(static_cast<std::size_t>(bad));
        for (int n = 0; n < bad; ++n)
            before[static_cast<std::size_t>(n)] = n;
        EXPECT_EQ(drawn, before) << "bad photo " << bad;
        EXPECT_TRUE(CellIs(sheet, bad - 1, Decoded(paths[bad - 1]).data()));
        for (int n = bad; n < 4; ++n)
            EXPECT_TRUE(CellIs(sheet, n, grey)) << "bad photo " << bad << ", cell " << n;
    }
}

// The sheet decodes only the rows it samples; every cell must still be what
// sampling the whole decode gives, in every chroma sampling, progressive
// too, on camera-sized and odd-sized photos (whose last block rows are partial).
TEST_F(ThumbnailSheetBuild, CellsEqualTheSampledWholeDecodeInEveryChromaSampling)
{
    const TestJpegLayout samplings[] = {
        {JCS_RGB, 1, 1, false, 90}, {JCS_RGB, 2, 1, false, 90}, {JCS_RGB, 2, 2, false, 90},
        {JCS_RGB, 1, 2, false, 90}, {JCS_RGB, 4, 1, false, 90}, {JCS_GRAYSCALE, 1, 1, false, 90},
        {JCS_CMYK, 1, 1, false, 90}, {JCS_RGB, 2, 2, true, 90},  {JCS_RGB, 1, 1, true, 90},
        {JCS_GRAYSCALE, 1, 1, true, 90},
    };
    const std::pair<int32_t, int32_t> sizes[] = {{1600, 1200}, {1203, 917}, {97, 61}, {641, 45}};
    std::vector<std::string> paths;
    for (const auto& s : samplings)
        for (const auto& [width, height] : sizes) {
            paths.push_back(folder.File(std::to_string(paths.size()) + ".jpg"));
            WriteWholeFile(paths.back(), EncodeTestJpeg(MakePhotoLikePicture(width, height), s));
        }
    paths.push_back(folder.File("camera.jpg"));
    WriteWholeFile(paths.back(), EncodeTestJpeg(MakePhotoLikePicture(4000, 3000), {JCS_RGB, 2, 2, false, 90}));

    PaddedRaster sheet;
    std::string error;
    ASSERT_TRUE(BuildThumbnailSheet(paths, sheet.allocator(), nullptr, error)) << error;
    PixelBuffer photo;
    PaddedRaster expected;
    expected.Allocate(80, 60);
    for (std::size_t n = 0; n < paths.size(); ++n) {
        ASSERT_TRUE(DecodeJpegFile(paths[n], photo, error)) << error;
        SampleThumbnail(photo, expected.view());
        const int32_t left = static_cast<int32_t>(n) % 10 * 80, top = static_cast<int32_t>(n) / 10 * 60;
        for (int32_t j = 0; j < 60; ++j)
            ASSERT_EQ(std::memcmp(sheet.pixel(left, top + j), expected.pixel(0, j), 80 * 3), 0)
                << "photo " << n << " (" << photo.width() << "x" << photo.height() << "), cell row " << j;
    }
}

}  // namespace
