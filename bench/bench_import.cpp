// Camera import of 200 photos of 3 to 5 MB against `cp -p` of the same files.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "ops/camera_import.h"
#include "ops/operation_feedback.h"

namespace fs = std::filesystem;

namespace {

constexpr int PhotoCount = 200;

class SilentFeedback : public OperationFeedback {
public:
    void ShowProgressBar(bool) override {}
    void SetProgress(int) override {}
    void SetWaitCursor(bool) override {}
    void LetPendingEventsRun() override {}
    void ShowMessage(const std::string&) override {}
    void ShowFolderBeingCopied(const std::string&) override {}
};

// A camera folder "DCIM/100CAMERA" of 200 files of 3 to 5 MB, made once per run.
const fs::path& CameraFolder()
{
    static const fs::path root = [] {
        const fs::path folder = fs::temp_directory_path() / ("pictrin-bench-import-" + std::to_string(::getpid()));
        fs::create_directories(folder / "DCIM" / "100CAMERA");
        std::mt19937 random(7);
        std::string bytes;
        for (int i = 0; i < PhotoCount; ++i) {
            bytes.resize(3'000'000 + random() % 2'000'001);
            for (char& byte : bytes)
                byte = static_cast<char>(random());
            char name[32];
            std::snprintf(name, sizeof name, "DSC%05d.JPG", i + 1);
            std::FILE* file = std::fopen((folder / "DCIM" / "100CAMERA" / name).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        std::atexit([] { fs::remove_all(fs::temp_directory_path() / ("pictrin-bench-import-" + std::to_string(::getpid()))); });
        return folder;
    }();
    return root;
}

// An empty folder for one run, started with nothing left to write back, so
// that no run pays for the files of the one before.
fs::path FreshTarget()
{
    const fs::path target = CameraFolder() / "target";
    fs::remove_all(target);
    fs::create_directories(target);
    ::sync();
    return target;
}

void BM_CameraImport200(benchmark::State& state)
{
    const std::string camera = (CameraFolder() / "DCIM").string();
    SilentFeedback feedback;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path target = FreshTarget();
        state.ResumeTiming();
        if (ImportCameraPhotos(camera, target.string(), feedback) != PhotoCount)
            state.SkipWithError("import failed");
    }
}
BENCHMARK(BM_CameraImport200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// `cp -p` of the same files, with or without a `sync` of the copies after.
void CopyWithCp(benchmark::State& state, bool syncAfter)
{
    const std::string source = (CameraFolder() / "DCIM" / "100CAMERA").string();
    for (auto _ : state) {
        state.PauseTiming();
        const std::string target = FreshTarget().string();
        state.ResumeTiming();
        std::string command = "cp -p " + source + "/*.JPG " + target;
        if (syncAfter)
            command += " && sync " + target + "/*.JPG";
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("cp failed");
    }
}

void BM_CpPreserve200(benchmark::State& state)
{
    CopyWithCp(state, false);
}
BENCHMARK(BM_CpPreserve200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The import puts every copy on disk before naming it; this is cp -p held to the same.
void BM_CpPreserveThenSync200(benchmark::State& state)
{
    CopyWithCp(state, true);
}
BENCHMARK(BM_CpPreserveThenSync200)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
