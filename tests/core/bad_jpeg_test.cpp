// Damaged and unusual JPEG files, made here from good ones: each either
// decodes to a whole picture or fails with a text, never shows grey filler,
// never crashes and writes nothing.

#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstring>

#include "image/jpeg_file.h"
#include "support/test_files.h"
#include "support/test_jpeg.h"

namespace {

// A 64 × 48 photo-like picture encoded in memory: colour (4:2:0), grayscale
// or Adobe-style inverted CMYK, sequential or progressive.
std::string EncodedPicture(J_COLOR_SPACE space, bool progressive)
{
    return EncodeTestJpeg(MakePhotoLikePicture(64, 48), {space, 0, 0, progressive, 85});
}

class BadJpeg : public testing::Test {
protected:
    // Writes `bytes` as a photo, decodes it and checks that nothing was
    // written beside it; true when it decoded.
    bool Decode(const std::string& bytes, PixelBuffer& decoded, std::string& error)
    {
        WriteWholeFile(folder.File("photo.jpg"), bytes);
        error.clear();
        const bool ok = DecodeJpegFile(folder.File("photo.jpg"), decoded, error);
        EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"photo.jpg"});
        ExpectSameFromRows(decoded, ok, error);
        return ok;
    }

    // Decoding only the top and middle rows, skipping the rest, gives the
    // same verdict, text and rows as the whole decode.
    void ExpectSameFromRows(const PixelBuffer& decoded, bool ok, const std::string& error)
    {
        std::vector<std::vector<std::uint8_t>> rows;
        const auto pick = [](int32_t, int32_t height) { return std::vector<int32_t>{0, height / 2}; };
        const auto take = [&](int32_t, const std::uint8_t* bgr) {
            rows.emplace_back(bgr, bgr + decoded.width() * 3);
        };
        std::string rowsError;
        std::string fileBytes;
        ASSERT_EQ(DecodeJpegFileRows(folder.File("photo.jpg"), pick, take, fileBytes, rowsError), ok) << error;
        EXPECT_EQ(rowsError, ok ? "" : error);
        if (!ok)
            return;
        ASSERT_EQ(rows.size(), decoded.height() > 1 ? 2u : 1u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(std::memcmp(rows[i].data(), decoded.row(i * (decoded.height() / 2)), rows[i].size()), 0) << i;
    }

    // The decode fails with a text that holds `expected` and makes no picture.
    void ExpectFailure(const std::string& what, const std::string& bytes, const std::string& expected)
    {
        PixelBuffer decoded;
        std::string error;
        EXPECT_FALSE(Decode(bytes, decoded, error)) << what;
        EXPECT_NE(error.find(expected), std::string::npos) << what << ": " << error;
        EXPECT_TRUE(decoded.empty()) << what;
    }

    TempFolder folder;
    const std::string good = EncodedPicture(JCS_RGB, false);
    const std::string progressive = EncodedPicture(JCS_RGB, true);
};

TEST_F(BadJpeg, FilesWithoutAWholePictureFail)
{
    const std::size_t scan = ScanDataStart(good);
    const std::size_t secondScan = progressive.find("\xFF\xDA", ScanDataStart(progressive));
    const std::size_t firstScanMiddle = (ScanDataStart(progressive) + secondScan) / 2;
    const std::string endOfFile = "Premature end of JPEG file";
    const std::string endOfData = "premature end of data segment";
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"zero bytes", "", "Empty input file"},
        {"plain text", "これは写真ではありません\r\n", "Not a JPEG file"},
        {"only the start marker", good.substr(0, 2), ""},
        {"cut in the headers", good.substr(0, good.find("\xFF\xC0") + 6), ""},
        {"cut right after the start of scan", good.substr(0, scan), endOfFile},
        {"cut early in the scan", good.substr(0, scan + 40), endOfFile},
        {"cut half-way", good.substr(0, (scan + good.size()) / 2), endOfFile},
        {"cut just before the last rows", good.substr(0, good.size() - 40), endOfFile},
        {"progressive, cut in its first scan", progressive.substr(0, firstScanMiddle), endOfFile},
        {"end-of-image marker right after the start of scan", good.substr(0, scan) + "\xFF\xD9", endOfData},
        {"scan data of all 0xFF bytes", good.substr(0, scan) + std::string(good.size() - scan, '\xFF'), endOfFile},
        {"65500 x 65500 pixels claimed", WithFrameSize(good, 65500, 65500), "大きすぎ"},
    };
    for (const auto& c : cases)
        ExpectFailure(c.what, c.bytes, c.text);
}

// All of the scan data is there, only the end-of-image marker is missing (or
// half of it): the picture is whole and decodes as the complete file does.
TEST_F(BadJpeg, MissingEndMarkerAloneStillDecodes)
{
    for (const std::string* file : {&good, &progressive}) {
        PixelBuffer complete;
        std::string error;
        ASSERT_TRUE(Decode(*file, complete, error)) << error;
        for (std::size_t cut : {1, 2}) {
            PixelBuffer decoded;
            ASSERT_TRUE(Decode(file->substr(0, file->size() - cut), decoded, error)) << error;
            EXPECT_EQ(Bytes(decoded), Bytes(complete));
        }
    }
}

// A changed byte anywhere either still decodes to a picture of the size the
// header gives, or fails with a text; nothing crashes or hangs.
TEST_F(BadJpeg, FlippedBytesDecodeOrFailCleanly)
{
    const std::size_t scan = ScanDataStart(good);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 2; i < scan; i += 3)
        offsets.push_back(i);  // every third byte of the headers
    for (std::size_t i = scan; i + 2 < good.size(); i += 211)
        offsets.push_back(i);  // scan data
    int failures = 0;
    for (std::size_t offset : offsets) {
        for (unsigned char mask : {0x01, 0xFF}) {
            std::string bytes = good;
            bytes[offset] = static_cast<char>(bytes[offset] ^ mask);
            PixelBuffer decoded;
            std::string error;
            if (Decode(bytes, decoded, error)) {
                EXPECT_GE(decoded.width(), 1) << offset;
                EXPECT_EQ(decoded.byteCount(), static_cast<std::size_t>(decoded.width()) * decoded.height() * 3);
            } else {
                ++failures;
                EXPECT_NE(error, "") << offset;
                EXPECT_TRUE(decoded.empty()) << offset;
            }
        }
    }
    EXPECT_GT(failures, 0);  // the damage was real
}

TEST_F(BadJpeg, GrayscaleAndCmykDecodeToColour)
{
    PixelBuffer gray;
    std::string error;
    ASSERT_TRUE(Decode(EncodedPicture(JCS_GRAYSCALE, false), gray, error)) << error;
    ASSERT_EQ(gray.width(), 64);
    ASSERT_EQ(gray.height(), 48);
    for (std::size_t i = 0; i < gray.byteCount(); i += 3) {
        ASSERT_EQ(gray.data()[i], gray.data()[i + 1]) << i;
        ASSERT_EQ(gray.data()[i], gray.data()[i + 2]) << i;
    }
    PixelBuffer cmyk;
    ASSERT_TRUE(Decode(EncodedPicture(JCS_CMYK, false), cmyk, error)) << error;
    EXPECT_EQ(cmyk.width(), 64);
    EXPECT_EQ(cmyk.height(), 48);
}

}  // namespace
