/*
 * Tests decoding and encoding of JPEG files. Files made by the reference encoder tool are decoded
 * and compared byte for byte with the reference decoder's float-DCT output over several samplings.
 * Small pictures check pixel packing, colour order and inverted CMYK conversion. Bad input must
 * fail with a message and an empty buffer. Encoding must replace an existing file whole and leave
 * no other file, or leave the file untouched when it fails.
 */
#include <gtest/gtest.h>
#include <jpeglib.h>

#include "image/jpeg_file.h"
#include "support/test_files.h"
#include "tools/ppm_file.h"

namespace {

// One reference file: a test name, extra encoder flags, and the picture size.
struct ReferenceCase {
    const char* name;
    const char* encoderOptions;  // for the reference encoder
    int width;
    int height;
};

// Files of every sampling a camera or editor writes, made by the reference
// encoder; the decode must equal the reference decoder's float-DCT output.
const ReferenceCase ReferenceCases[] = {
    {"ycc420", "-sample 2x2", 64, 48},
    {"ycc422", "-sample 2x1", 64, 48},
    {"ycc444", "-sample 1x1", 64, 48},
    {"progressive", "-progressive", 64, 48},
    {"grayscale", "-grayscale", 64, 48},
    {"odd_size", "-sample 2x2", 37, 23},
};

// Parameterised over ReferenceCases, giving one test per sampling.
class DecodeMatchesReference : public testing::TestWithParam<ReferenceCase> {};

TEST_P(DecodeMatchesReference, ByteForByte)
{
    const ReferenceCase& c = GetParam();
    TempFolder folder;
    std::string error;
    // The source picture is written as PPM, encoded at quality 85 with the case's flags, then
    // decoded by the reference with the float DCT. A non-zero exit status from either tool fails
    // the case.
    ASSERT_TRUE(WritePpmFile(MakePhotoLikePicture(c.width, c.height), folder.File("in.ppm"), error)) << error;
    ASSERT_EQ(0, RunCommand(std::string(CJPEG_PATH) + " -quality 85 " + c.encoderOptions + " -outfile " +
                            folder.File("photo.jpg") + " " + folder.File("in.ppm")));
    ASSERT_EQ(0, RunCommand(std::string(DJPEG_PATH) + " -dct float -pnm -outfile " + folder.File("ref.pnm") + " " +
                            folder.File("photo.jpg")));

    PixelBuffer decoded;
    ASSERT_TRUE(DecodeJpegFile(folder.File("photo.jpg"), decoded, error)) << error;
    const PixelBuffer reference = ReadReferencePnm(folder.File("ref.pnm"));
    ASSERT_EQ(decoded.width(), c.width);
    ASSERT_EQ(decoded.height(), c.height);
    // Three bytes per pixel with no row padding.
    EXPECT_EQ(decoded.byteCount(), static_cast<std::size_t>(c.width) * c.height * 3);
    EXPECT_EQ(Bytes(decoded), Bytes(reference));
}

INSTANTIATE_TEST_SUITE_P(Samplings, DecodeMatchesReference, testing::ValuesIn(ReferenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeJpegFile, PureRedAndNoRowPadding)
{
    TempFolder folder;
    std::vector<std::uint8_t> red;
    // Each pixel is given as 0, 0, 255 and is expected back as red, so the last byte of each pixel
    // is red.
    for (int i = 0; i < 10; ++i)
        red.insert(red.end(), {0, 0, 255});
    std::string error;
    // Width 5 makes a 15-byte row, which is not a multiple of 4, so any row padding would show up
    // as bytes past 30.
    ASSERT_TRUE(EncodeJpegFile(MakePicture(5, 2, red), folder.File("red.jpg"), 100, error)) << error;
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeJpegFile(folder.File("red.jpg"), decoded, error)) << error;
    ASSERT_EQ(decoded.byteCount(), 30u);
    for (std::size_t i = 0; i < 30; i += 3) {
        // A tolerance of 2 covers the loss JPEG keeps even at quality 100.
        EXPECT_NEAR(decoded.data()[i], 0, 2);
        EXPECT_NEAR(decoded.data()[i + 1], 0, 2);
        EXPECT_NEAR(decoded.data()[i + 2], 255, 2);
    }
}

// Adobe-style CMYK, stored inverted, written straight through libjpeg.
void WriteInvertedCmykJpeg(const std::string& path, const std::uint8_t cmyk[4])
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // On failure this returns from the helper only.
    ASSERT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = 16;
    info.image_height = 16;
    info.input_components = 4;
    // Four components are written as CMYK, and the stored values are the inverted ones the decoder
    // must undo.
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < 16; ++x)
        row.insert(row.end(), cmyk, cmyk + 4);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
}

TEST(DecodeJpegFile, InvertedCmykBecomesColour)
{
    TempFolder folder;
    const std::uint8_t stored[4] = {255, 0, 128, 200};  // red = 255·200/255, green 0, blue = 128·200/255
    WriteInvertedCmykJpeg(folder.File("cmyk.jpg"), stored);
    PixelBuffer decoded;
    std::string error;
    ASSERT_TRUE(DecodeJpegFile(folder.File("cmyk.jpg"), decoded, error)) << error;
    ASSERT_EQ(decoded.width(), 16);
    // Byte 0 is blue (about 100) and byte 2 is red (about 200), in the same order as the other
    // tests.
    EXPECT_NEAR(decoded.data()[0], 100, 3);
    EXPECT_NEAR(decoded.data()[1], 0, 3);
    EXPECT_NEAR(decoded.data()[2], 200, 3);
}

TEST(DecodeJpegFile, BadFilesFailWithAText)
{
    TempFolder folder;
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(64, 48), folder.File("good.jpg"), 80, error)) << error;
    const std::string good = ReadWholeFile(folder.File("good.jpg"));

    std::string corrupt = good;
    corrupt.replace(corrupt.find("\xFF\xC0"), 2, "\xFF\xD9");  // frame header turned into an end marker
    const std::pair<const char*, std::string> cases[] = {
        {"empty.jpg", ""},
        {"text.jpg", "this is not a picture\n"},
        {"truncated.jpg", good.substr(0, good.size() / 2)},
        {"corrupt.jpg", corrupt},
        {"huge.jpg", WithFrameSize(good, 20000, 20000)},
    };
    for (const auto& [name, bytes] : cases) {
        WriteWholeFile(folder.File(name), bytes);
        PixelBuffer decoded;
        // Cleared, so each case must set its own message.
        error.clear();
        EXPECT_FALSE(DecodeJpegFile(folder.File(name), decoded, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        // A failed decode leaves the buffer empty.
        EXPECT_TRUE(decoded.empty()) << name;
    }
    PixelBuffer decoded;
    EXPECT_FALSE(DecodeJpegFile(folder.File("missing.jpg"), decoded, error));
    // The message for a missing file names that file.
    EXPECT_NE(error.find("missing.jpg"), std::string::npos);
}

TEST(EncodeJpegFile, RoundTripAndReplace)
{
    TempFolder folder;
    const std::string path = folder.File("photo.jpg");
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(40, 30), path, 80, error)) << error;
    // The second, smaller picture overwrites the first at the same path.
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(33, 17), path, 80, error)) << error;
    PixelBuffer decoded;
    ASSERT_TRUE(DecodeJpegFile(path, decoded, error)) << error;
    EXPECT_EQ(decoded.width(), 33);
    EXPECT_EQ(decoded.height(), 17);
    // Only the one file remains, so no temporary file is left behind.
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"photo.jpg"});
}

TEST(EncodeJpegFile, MissingFolderFails)
{
    TempFolder folder;
    std::string error;
    EXPECT_FALSE(EncodeJpegFile(MakePhotoLikePicture(8, 8), folder.File("no/such/photo.jpg"), 80, error));
    EXPECT_FALSE(error.empty());
}

// A write that runs out of room (a full disk, here a file size limit that
// holds for every user) leaves the old file as it was and no temporary file.
TEST(EncodeJpegFile, FailedWriteKeepsTheOldFile)
{
    TempFolder folder;
    const std::string path = folder.File("photo.jpg");
    std::string error;
    ASSERT_TRUE(EncodeJpegFile(MakePhotoLikePicture(16, 16), path, 80, error)) << error;
    const std::string before = ReadWholeFile(path);

    // Counted as written unless it failed with a reason.
    const bool written = WithFileSizeLimit(4096, [&] {
        return EncodeJpegFile(MakePhotoLikePicture(800, 600), path, 95, error) || error.empty();
    });

    EXPECT_FALSE(written);
    // The old bytes survive the failed write.
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"photo.jpg"});
}

}  // namespace
