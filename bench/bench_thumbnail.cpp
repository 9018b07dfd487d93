// The thumbnail list of 40 photos of 12 megapixels against 40 plain decodes of
// the same files: the sheet should cost little beyond the decodes.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_photo.h"
#include "image/jpeg_file.h"
#include "image/thumbnail_sheet.h"

namespace {

constexpr int PhotoCount = 40;

// Forty copies of one camera-sized photo in a folder of their own.
const std::vector<std::string>& PhotoPaths()
{
    // Made once per run: one encoded photo and 39 byte copies of it, in TMPDIR or /tmp under a
    // fixed folder name that later runs overwrite.
    static const std::vector<std::string> paths = [] {
        const char* tmp = std::getenv("TMPDIR");
        const std::filesystem::path folder = std::filesystem::path(tmp ? tmp : "/tmp") / "pictrin-bench-sheet";
        std::filesystem::create_directories(folder);
        const std::string first = (folder / "DSC00000.JPG").string();
        std::string error;
        if (!EncodeJpegFile(MakeBenchPhoto(), first, 90, error))
            std::abort();
        std::vector<std::string> list{first};
        for (int n = 1; n < PhotoCount; ++n) {
            // Names run from DSC00011 to DSC00049 after DSC00000; e.g. n = 1 gives DSC00011.JPG.
            const std::string path = (folder / ("DSC000" + std::to_string(10 + n) + ".JPG")).string();
            std::filesystem::copy_file(first, path, std::filesystem::copy_options::overwrite_existing);
            list.push_back(path);
        }
        return list;
    }();
    return paths;
}

void BM_DecodeForty(benchmark::State& state)
{
    const std::vector<std::string>& paths = PhotoPaths();
    for (auto _ : state) {
        for (const std::string& path : paths) {
            // A fresh buffer for each photo, matching a decode that keeps nothing between files.
            PixelBuffer decoded;
            std::string error;
            if (!DecodeJpegFile(path, decoded, error))
                state.SkipWithError(error.c_str());
            benchmark::DoNotOptimize(decoded.data());
        }
    }
}
// Three iterations each, since one iteration already decodes forty 12-megapixel photos.
BENCHMARK(BM_DecodeForty)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ThumbnailSheetForty(benchmark::State& state)
{
    const std::vector<std::string>& paths = PhotoPaths();
    PixelBuffer sheet;
    for (auto _ : state) {
        std::string error;
        // The allocator reuses the sheet while its size stays the same, so the loop times the
        // decodes and the sheet's making rather than a new raster.
        const bool built = BuildThumbnailSheet(
            paths,
            [&sheet](int32_t w, int32_t h) {
                if (sheet.width() != w || sheet.height() != h || !sheet.data())
                    sheet.Allocate(w, h);
                return RasterView{sheet.data(), static_cast<std::ptrdiff_t>(sheet.stride())};
            },
            nullptr, error);
        // A failed build marks the benchmark as errored with the builder's text rather than ending
        // the run.
        if (!built)
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(BM_ThumbnailSheetForty)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
