// Decode, render and shrink on a 12-megapixel photo-like picture.

#include <cstdlib>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_photo.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/resample.h"

namespace {

constexpr int32_t PhotoWidth = 4000;
constexpr int32_t PhotoHeight = 3000;

// Built once on first use and shared by the three benchmarks.
const PixelBuffer& Photo()
{
    static const PixelBuffer photo = MakeBenchPhoto();
    return photo;
}

const std::string& PhotoFile()
{
    // Encoded once at quality 90 into TMPDIR or /tmp; a failed encode aborts the run, since no
    // decode could be timed.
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
        // A new buffer each iteration, so the timing includes allocating the decoded photo.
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
            // Reallocates only when the requested size changes or nothing is allocated yet, so
            // repeated renders in one mode reuse the raster.
            if (raster.width() != w || raster.height() != h || !raster.data())
                raster.Allocate(w, h);
            return RasterView{raster.data(), static_cast<std::ptrdiff_t>(raster.stride())};
        });
        benchmark::DoNotOptimize(raster.data());
    }
}
// Range 0 is the magnification mode and range 1 the orientation; the product runs all twelve pairs
// of modes 0 to 3 and orientations 0 to 2.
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
        // Restoring the original photo is kept out of the timing, since each shrink overwrites the
        // buffer in place.
        state.PauseTiming();
        std::copy(Photo().data(), Photo().data() + Photo().byteCount(), work.data());
        state.ResumeTiming();
        ResampleArea(work.data(), PhotoWidth, PhotoHeight, 798, 598);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ResampleArea)->Unit(benchmark::kMillisecond);

}  // namespace
