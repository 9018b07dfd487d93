// Decode, render and shrink on a 12-megapixel photo-like picture.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/resample.h"

namespace {

constexpr int32_t PhotoWidth = 4000;
constexpr int32_t PhotoHeight = 3000;

// Smooth gradients with texture, so the encoder and decoder see camera-like
// data rather than flat colour or pure noise.
PixelBuffer MakePhoto()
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
            p[0] = static_cast<std::uint8_t>((y * 160 / PhotoHeight) + texture + wave);
            p[1] = static_cast<std::uint8_t>((x * 180 / PhotoWidth) + texture + wave / 2);
            p[2] = static_cast<std::uint8_t>(200 - (x + y) * 150 / (PhotoWidth + PhotoHeight) + texture);
        }
    }
    return photo;
}

const PixelBuffer& Photo()
{
    static const PixelBuffer photo = MakePhoto();
    return photo;
}

const std::string& PhotoFile()
{
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string file = std::string(tmp ? tmp : "/tmp") + "/pictrin-bench-photo.jpg";
        std::string error;
        if (!EncodeJpegFile(Photo(), file, 90, error))
            std::abort();
        return file;
    }();
    return path;
}

void BM_Decode(benchmark::State& state)
{
    const std::string& path = PhotoFile();
    for (auto _ : state) {
        PixelBuffer decoded;
        std::string error;
        if (!DecodeJpegFile(path, decoded, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(decoded.data());
    }
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

// Arguments: magnification mode, orientation.
void BM_Render(benchmark::State& state)
{
    DisplayState display;
    display.photo.Allocate(PhotoWidth, PhotoHeight);
    std::copy(Photo().data(), Photo().data() + Photo().byteCount(), display.photo.data());
    display.PhotoShown = true;
    display.MagnificationMode = static_cast<int32_t>(state.range(0));
    display.Orientation = static_cast<int32_t>(state.range(1));
    PixelBuffer raster;
    for (auto _ : state) {
        // Like the window, keep the raster while its size stays the same.
        RenderPhoto(display, RenderRequest{}, [&raster](int32_t w, int32_t h) {
            if (raster.width() != w || raster.height() != h || !raster.data())
                raster.Allocate(w, h);
            return RasterView{raster.data(), static_cast<std::ptrdiff_t>(raster.stride())};
        });
        benchmark::DoNotOptimize(raster.data());
    }
}
BENCHMARK(BM_Render)
    ->ArgNames({"mode", "orientation"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);

// In-place shrink of the whole photo to the default window's fitted size.
void BM_ResampleArea(benchmark::State& state)
{
    PixelBuffer work;
    work.Allocate(PhotoWidth, PhotoHeight);
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(Photo().data(), Photo().data() + Photo().byteCount(), work.data());
        state.ResumeTiming();
        ResampleArea(work.data(), PhotoWidth, PhotoHeight, 798, 598);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ResampleArea)->Unit(benchmark::kMillisecond);

}  // namespace
