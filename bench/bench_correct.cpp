// The automatic correction at the picture sizes the viewer shows.

#include <algorithm>
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "image/correct_image.h"
#include "image/pixel_buffer.h"

namespace {

// A photo-like picture: a sky gradient over grass, a skin-toned oval, hard-edged
// blocks and mild sensor noise, so every step meets the colours and edges it is
// made for.
PixelBuffer MakeScene(int32_t width, int32_t height)
{
    PixelBuffer scene;
    if (!scene.Allocate(width, height))
        std::abort();
    uint32_t seed = 7;
    const int32_t horizon = height * 2 / 5;
    const int32_t cx = width / 2;
    const int32_t cy = height / 2;
    const int64_t rx = width / 6;
    const int64_t ry = height / 4;
    for (int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = scene.row(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int noise = static_cast<int>((seed >> 16) % 9) - 4;
            int blue, green, red;
            if (y < horizon) {  // sky, lighter towards the horizon
                blue = 200 + 40 * y / horizon;
                green = 120 + 70 * y / horizon;
                red = 60 + 80 * y / horizon;
            } else {  // grass with a coarse texture
                const int texture = ((x / 7) ^ (y / 5)) & 3;
                blue = 30 + 6 * texture;
                green = 110 - 40 * (y - horizon) / (height - horizon) + 10 * texture;
                red = 50 + 4 * texture;
            }
            const int64_t dx = x - cx;
            const int64_t dy = y - cy;
            if (dx * dx * ry * ry + dy * dy * rx * rx <= rx * rx * ry * ry) {  // a face
                blue = 120 + static_cast<int>(dx * 20 / rx);
                green = 150 + static_cast<int>(dy * 20 / ry);
                red = 210;
            }
            if (((x / 64) + (y / 48)) % 7 == 0) {  // dark blocks with hard edges
                blue /= 3;
                green /= 3;
                red /= 3;
            }
            p[0] = static_cast<std::uint8_t>(std::clamp(blue + noise, 0, 255));
            p[1] = static_cast<std::uint8_t>(std::clamp(green + noise, 0, 255));
            p[2] = static_cast<std::uint8_t>(std::clamp(red + noise, 0, 255));
        }
    }
    return scene;
}

// Bit i of the mask switches on step i (white, noise, edge, contrast, colour).
CorrectionOptions SwitchesOf(int64_t mask)
{
    const auto word = [mask](int bit) { return (mask >> bit) & 1 ? 0 : -1; };
    return {word(0), word(1), word(2), word(3), word(4)};
}

// Arguments: width, height, switch mask. The work buffer is allocated per
// call, as the render does.
void BM_CorrectImage(benchmark::State& state)
{
    const auto width = static_cast<int32_t>(state.range(0));
    const auto height = static_cast<int32_t>(state.range(1));
    const CorrectionOptions options = SwitchesOf(state.range(2));
    const PixelBuffer scene = MakeScene(width, height);
    PixelBuffer picture;
    picture.Allocate(width, height);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(scene.data(), scene.data() + scene.byteCount(), picture.data());
        state.ResumeTiming();
        WorkBuffer work;
        if (!work.Allocate(width, height))
            state.SkipWithError("no memory for the work buffer");
        CorrectImage(width, height, picture.data(), work, options);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_CorrectImage)
    ->ArgNames({"w", "h", "switches"})
    ->Args({798, 598, 0b11111})
    ->Args({1600, 1200, 0b11111})
    ->Args({798, 598, 0b11100})  // the default switches: edge, contrast, colour
    ->Args({798, 598, 0b00000})  // the round trip alone
    ->Unit(benchmark::kMillisecond);

}  // namespace
