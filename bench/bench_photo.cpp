/*
 * Fills a 4000 by 3000 buffer with three channel gradients, a texture from a linear congruential
 * generator with a fixed seed, and a checkerboard wave, so every run gets the same pixels.
 */
#include "bench_photo.h"

#include <cstdint>

namespace {

constexpr int32_t PhotoWidth = 4000;
constexpr int32_t PhotoHeight = 3000;

}  // namespace

PixelBuffer MakeBenchPhoto()
{
    PixelBuffer photo;
    photo.Allocate(PhotoWidth, PhotoHeight);
    uint32_t seed = 1;
    for (int32_t y = 0; y < PhotoHeight; ++y) {
        std::uint8_t* p = photo.row(y);
        for (int32_t x = 0; x < PhotoWidth; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int texture = static_cast<int>((seed >> 16) % 13);
            const int wave = ((x / 97) ^ (y / 61)) & 1 ? 30 : 0;
            // Each channel stays within a byte; e.g. this one peaks at 159 + 12 + 30 = 201.
            p[0] = static_cast<std::uint8_t>((y * 160 / PhotoHeight) + texture + wave);
            p[1] = static_cast<std::uint8_t>((x * 180 / PhotoWidth) + texture + wave / 2);
            p[2] = static_cast<std::uint8_t>(200 - (x + y) * 150 / (PhotoWidth + PhotoHeight) + texture);
        }
    }
    return photo;
}
