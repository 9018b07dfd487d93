#include "bench/bench_photo.h"

#include <cstdlib>

#include "image/jpeg_file.h"

PixelBuffer MakeBenchPhoto(int32_t width, int32_t height)
{
    PixelBuffer photo;
    if (!photo.Allocate(width, height))
        std::abort();
    uint32_t seed = 1;
    for (int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = photo.row(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int texture = static_cast<int>((seed >> 16) % 13);
            const int wave = ((x / 97) ^ (y / 61)) & 1 ? 30 : 0;
            p[0] = static_cast<std::uint8_t>((y * 160 / height) + texture + wave);
            p[1] = static_cast<std::uint8_t>((x * 180 / width) + texture + wave / 2);
            p[2] = static_cast<std::uint8_t>(200 - (x + y) * 150 / (width + height) + texture);
        }
    }
    return photo;
}

const PixelBuffer& BenchPhoto()
{
    static const PixelBuffer photo = MakeBenchPhoto(BenchPhotoWidth, BenchPhotoHeight);
    return photo;
}

const std::string& BenchPhotoFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string file = std::string(tmp ? tmp : "/tmp") + "/pictrin-bench-photo.jpg";
        std::string error;
        if (!EncodeJpegFile(BenchPhoto(), file, 90, error))
            std::abort();
        return file;
    }();
    return path;
}
