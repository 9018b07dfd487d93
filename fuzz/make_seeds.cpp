// Writes the starting corpus of every fuzz target into the folder given:
// decode/ small photos in several sizes and qualities, state/ and settings/
// files in the shapes the program writes and some it meets in the wild.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "image/jpeg_file.h"
#include "settings/settings.h"

namespace {

void WriteText(const std::filesystem::path& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    // Any failure throws, which main turns into exit status 1.
    if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || std::fclose(file) != 0)
        throw std::runtime_error("cannot write " + path.string());
}

PixelBuffer Gradient(int32_t width, int32_t height)
{
    PixelBuffer picture;
    picture.Allocate(width, height);
    for (int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = picture.row(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            // Red runs from 0 to 255 across and green from 0 to 255 down; a width of 17 gives x 8
            // → 127. A side of 1 divides by 1, so the 1×1 seed is 0 in every channel.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<std::uint8_t>((x * 7 + y * 13) & 0xFF);
        }
    }
    return picture;
}

void WritePhotos(const std::filesystem::path& folder)
{
    struct Seed {
        int32_t width, height, quality;
    };
    // Sizes range from one pixel to 200×120 and qualities from 30 to 95; the 17×9 seed has sides
    // that are not multiples of the 8×8 JPEG block.
    const Seed seeds[] = {{1, 1, 80}, {8, 8, 50}, {17, 9, 95}, {64, 48, 80}, {200, 120, 30}};
    for (const Seed& seed : seeds) {
        std::string error;
        const auto path = folder / ("photo-" + std::to_string(seed.width) + "x" + std::to_string(seed.height) + ".jpg");
        if (!EncodeJpegFile(Gradient(seed.width, seed.height), path.string(), seed.quality, error))
            throw std::runtime_error(error);
    }
}

void WriteStateFiles(const std::filesystem::path& folder)
{
    // These cover names differing only in case, a comma inside a name, LF and lone CR line ends, a
    // last line without an end, and bytes above 127. The fourth file's lines are 99 and 100
    // characters long: the first fits in one piece, while the second loses its final "g" to a
    // piece of its own. The fifth file's line spans four pieces.
    const std::string names[] = {
        "0,DSC00001.JPG\r\n3,dsc00001.jpg\r\n5,x.jpg\r\n",
        "1,a,b.jpg\n4,x.jpg\n2,DSC00001.JPG",
        "3,\x83\x73\x83\x4e.jpg\r\n0,x.jpg\r1,x.jpg\r\n",
        "1," + std::string(93, 'n') + ".jpg\r\n1," + std::string(94, 'n') + ".jpg\r\n",
        "5," + std::string(296, 'n') + ".jpg\r\n",
    };
    int number = 0;
    for (const std::string& text : names)
        WriteText(folder / ("state-" + std::to_string(++number) + ".txt"), text);
}

void WriteSettingsFiles(const std::filesystem::path& folder)
{
    // A non-empty result from SaveSettings counts as failure.
    Settings defaults((folder / "settings-default.ini").string());
    if (!defaults.SaveSettings().empty())
        throw std::runtime_error("cannot write the default settings");
    WriteText(folder / "settings-short.ini", "[Start Folder]\r\n/tmp\r\n");
    std::string numbers;
    for (int line = 0; line < SettingsLine::Count; ++line)
        numbers += (line % 3 == 1 ? "2147483648" : line % 3 == 2 ? "-1" : "1e400") + std::string("\n");
    WriteText(folder / "settings-numbers.ini", numbers);
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        // create_directories throws on failure, and the catch below handles it.
        for (const char* target : {"decode", "state", "settings"})
            std::filesystem::create_directories(root / target);
        WritePhotos(root / "decode");
        WriteStateFiles(root / "state");
        WriteSettingsFiles(root / "settings");
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
