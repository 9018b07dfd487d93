/*
 * Reads and writes binary PPM images (P6, maxval 255) for a PixelBuffer, swapping the first and
 * third byte of every three-byte pixel in both directions so the buffer keeps blue, green, red
 * order. Reading parses the header with comment skipping, checks limits, then allocates and reads
 * all pixels in one block; writing builds the whole file in memory and hands it to
 * WriteFileAtomically.
 */
#include "tools/ppm_file.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "common/atomic_file.h"

namespace {

// Skips whitespace and "#" comments between header fields.
void SkipSeparators(std::istream& in)
{
    for (int c = in.peek(); c != EOF; c = in.peek()) {
        if (c == '#') {
            std::string comment;
            std::getline(in, comment);
        } else if (std::isspace(c)) {
            in.get();
        } else {
            break;
        }
    }
}

bool ReadHeaderNumber(std::istream& in, long long& value)
{
    SkipSeparators(in);
    value = 0;
    int digits = 0;
    // At most ten digits are taken, so the value always fits in long long; any further digits stay
    // in the stream for the next field.
    while (std::isdigit(in.peek()) && digits < 10) {
        value = value * 10 + (in.get() - '0');
        ++digits;
    }
    return digits > 0;
}

void SwapRedAndBlue(PixelBuffer& picture)
{
    std::uint8_t* p = picture.data();
    for (std::size_t i = 0; i < picture.byteCount(); i += 3)
        std::swap(p[i], p[i + 2]);
}

}  // namespace

bool ReadPpmFile(const std::string& path, PixelBuffer& out, std::string& error)
{
    out.Release();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    char magic[2] = {};
    long long width = 0, height = 0, maxval = 0;
    if (!in.read(magic, 2) || magic[0] != 'P' || magic[1] != '6' || !ReadHeaderNumber(in, width) ||
        !ReadHeaderNumber(in, height) || !ReadHeaderNumber(in, maxval) || !std::isspace(in.get())) {
        error = path + ": not a binary PPM (P6) file";
        return false;
    }
    // Checking the product before Allocate also keeps each side at most 200,000,000, so the casts
    // to int32_t below stay in range.
    if (maxval != 255 || width < 1 || height < 1 || width * height > 200'000'000LL) {
        error = path + ": only P6 files with maxval 255 and a sensible size are read";
        return false;
    }
    if (!out.Allocate(static_cast<int32_t>(width), static_cast<int32_t>(height))) {
        error = path + ": out of memory";
        return false;
    }
    if (!in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.byteCount()))) {
        out.Release();
        error = path + ": file ends before its pixels do";
        return false;
    }
    SwapRedAndBlue(out);
    return true;
}

bool WritePpmFile(const PixelBuffer& picture, const std::string& path, std::string& error)
{
    std::string bytes = "P6\n" + std::to_string(picture.width()) + " " + std::to_string(picture.height()) + "\n255\n";
    const std::size_t header = bytes.size();
    bytes.append(reinterpret_cast<const char*>(picture.data()), picture.byteCount());
    // The swap is done on the copy in bytes, so the caller's picture is left unchanged.
    for (std::size_t i = header; i < bytes.size(); i += 3)
        std::swap(bytes[i], bytes[i + 2]);
    return WriteFileAtomically(path, bytes, error);
}
