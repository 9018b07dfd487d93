// The viewer's speed and memory targets, each measured as a ratio against D:
// a plain libjpeg float-DCT decode of the same 12-megapixel 4:2:0 photo into
// a buffer kept from the previous decode. D is timed in the same process,
// alternating with every measurement, so that a machine busy with other work
// slows both sides alike. Prints one row per target and a closing count.
//
// Arguments: names of targets to run (P2, P4b, ...); none runs them all.

#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QRadioButton>
#include <QCheckBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "app/application.h"
#include "app/qt_setup.h"
#include "bench/bench_photo.h"
#include "common/memory_reuse.h"
#include "image/jpeg_file.h"
#include "image/render.h"
#include "image/thumbnail_sheet.h"
#include "support/test_files.h"
#include "ui/control_panel.h"
#include "ui/main_window.h"
#include "ui/modal_interface.h"

namespace fs = std::filesystem;

namespace {

// Each timed case and D are measured this many times after one warm-up; with seven samples the
// median is the fourth smallest.
constexpr int Repetitions = 7;

double Milliseconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Sorts its own copy; an even count averages the middle two, e.g. {1, 2, 3, 4} gives 2.5.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// D: what any program that decodes with libjpeg does, into a buffer it keeps.
class PlainDecoder {
public:
    // Decodes the whole file row by row into the kept buffer with the float DCT and libjpeg's
    // standard error handling, which exits the process on a bad file; a file that cannot be opened
    // aborts.
    void Decode(const std::string& path)
    {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file)
            std::abort();
        jpeg_decompress_struct info{};
        jpeg_error_mgr errors{};
        info.err = jpeg_std_error(&errors);
        jpeg_create_decompress(&info);
        jpeg_stdio_src(&info, file);
        jpeg_read_header(&info, TRUE);
        info.dct_method = JDCT_FLOAT;
        jpeg_start_decompress(&info);
        const std::size_t stride = static_cast<std::size_t>(info.output_width) * info.output_components;
        // Resizing to the same size keeps the allocation, which is what keeps the buffer from one
        // decode to the next.
        buffer_.resize(stride * info.output_height);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = buffer_.data() + stride * info.output_scanline;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        std::fclose(file);
    }

private:
    std::vector<JSAMPLE> buffer_;
};

// One target: its name, a description and the highest ratio against D that still passes.
struct Row {
    std::string id;
    std::string what;
    double limit;
};

// Filters targets by the names given on the command line, prints one row per target, and counts
// passes and failures for the closing line.
class Report {
public:
    explicit Report(std::vector<std::string> wanted) : wanted_(std::move(wanted)) {}

    bool Wants(const std::string& id) const
    {
        return wanted_.empty() || std::find(wanted_.begin(), wanted_.end(), id) != wanted_.end();
    }

    void Print(const Row& row, std::optional<double> ratio, const std::string& note = {})
    {
        // A missing ratio always counts as a failure; a ratio equal to the limit passes.
        const bool ok = ratio && *ratio <= row.limit;
        (ok ? passed_ : failed_)++;
        if (ratio)
            std::printf("%-4s %-52s %7.3f  <= %-5.2f %s\n", row.id.c_str(), row.what.c_str(), *ratio, row.limit,
                        ok ? "ok" : "FAIL");
        else
            std::printf("%-4s %-52s %7s  <= %-5.2f FAIL (%s)\n", row.id.c_str(), row.what.c_str(), "-", row.limit,
                        note.c_str());
        std::fflush(stdout);
    }

    void Close() const { std::printf("%d passed, %d failed\n", passed_, failed_); }

private:
    std::vector<std::string> wanted_;
    int passed_ = 0;
    int failed_ = 0;
};

// Times `run` against D, the two alternating; `prepare` runs untimed before
// each `run`. Returns the ratio of the medians.
class Timer {
public:
    explicit Timer(std::string photoFile) : photoFile_(std::move(photoFile)) {}

    double TimeD() { return Milliseconds([this] { plain_.Decode(photoFile_); }); }

    // The median of every D measured so far.
    double D() const { return Median(dSamples_); }

    // prepare runs once before the warm-up and once before each timed run, and D is timed just
    // before each prepare, so both sides see the same load; e.g. medians of 30 ms and 300 ms give
    // 0.1.
    double Ratio(const std::function<void()>& prepare, const std::function<void()>& run)
    {
        prepare();
        run();  // warm up caches and kept buffers
        std::vector<double> d;
        std::vector<double> x;
        for (int i = 0; i < Repetitions; ++i) {
            d.push_back(TimeD());
            prepare();
            x.push_back(Milliseconds(run));
        }
        // Every D of every case joins the pool, so the later D() calls used as waiting times draw
        // on the whole run.
        dSamples_.insert(dSamples_.end(), d.begin(), d.end());
        return Median(x) / Median(d);
    }

    // Seven D timings after one untimed warm-up, so that D() has a value before any target runs.
    void MeasureDAlone()
    {
        TimeD();
        for (int i = 0; i < Repetitions; ++i)
            dSamples_.push_back(TimeD());
    }

private:
    std::string photoFile_;
    PlainDecoder plain_;
    std::vector<double> dSamples_;
};

// The display state and raster of the main window, without the window.
class RenderBench {
public:
    // The photo is decoded once, and every render case reuses it.
    explicit RenderBench(const std::string& photoFile)
    {
        std::string error;
        if (!DecodeJpegFile(photoFile, display_.photo, error))
            std::abort();
        display_.PhotoShown = true;
    }

    // Returns a closure that sets the mode, orientation and brightness table each time it runs, so
    // all the cases can share one display state.
    std::function<void()> Render(int32_t mode, int32_t orientation, int brightness, bool corrected)
    {
        return [this, mode, orientation, brightness, corrected] {
            display_.MagnificationMode = mode;
            display_.Orientation = orientation;
            display_.brightnessTable = BuildBrightnessTable(brightness);
            RenderRequest request;
            request.correction = corrected ? &allSteps_ : nullptr;
            RenderPhoto(display_, request, [this](int32_t w, int32_t h) { return Resize(w, h); });
        };
    }

private:
    // Rows padded to four bytes, as the window's image has them; kept while
    // the size stays.
    RasterView Resize(int32_t width, int32_t height)
    {
        // Stride rounds width times 3 up to a multiple of four, e.g. width 818 gives 2454, rounded
        // up to 2456.
        const std::ptrdiff_t stride = (static_cast<std::ptrdiff_t>(width) * 3 + 3) & ~std::ptrdiff_t{3};
        raster_.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + 1);
        return {raster_.data(), stride};
    }

    DisplayState display_;
    std::vector<std::uint8_t> raster_;
    const CorrectionOptions allSteps_{0, 0, 0, 0, 0};
};

void RunRenderTargets(Report& report, Timer& timer, const std::string& photoFile)
{
    struct Case {
        Row row;
        int32_t mode;
        int32_t orientation;
        int brightness;
        bool corrected;
    };
    const Case cases[] = {
        {{"P2", "render fitted 818x731, upright", 0.12}, 0, 0, 5, false},
        {{"P3", "render fitted 818x731, clockwise", 0.15}, 0, 1, 5, false},
        {{"P4", "render 1/2 upright, brightness 3", 0.10}, 2, 0, 3, false},
        {{"P4", "render 1/2 clockwise, brightness 3", 0.10}, 2, 1, 3, false},
        {{"P4", "render 1/2 anticlockwise, brightness 3", 0.10}, 2, 2, 3, false},
        {{"P4", "render 1/3 upright, brightness 3", 0.10}, 3, 0, 3, false},
        {{"P4", "render 1/3 clockwise, brightness 3", 0.10}, 3, 1, 3, false},
        {{"P4", "render 1/3 anticlockwise, brightness 3", 0.10}, 3, 2, 3, false},
        {{"P4b", "render 1/1 upright", 0.08}, 1, 0, 5, false},
        {{"P4b", "render 1/1 clockwise", 0.20}, 1, 1, 5, false},
        {{"P4b", "render 1/1 anticlockwise", 0.20}, 1, 2, 5, false},
        {{"P5", "render fitted 818x731, all five corrections", 0.25}, 0, 0, 5, true},
        {{"P5b", "render 1/1, all five corrections", 1.5}, 1, 0, 5, true},
    };
    // The photo is decoded only when some wanted case needs it.
    std::unique_ptr<RenderBench> bench;
    for (const Case& c : cases) {
        if (!report.Wants(c.row.id))
            continue;
        if (!bench)
            bench = std::make_unique<RenderBench>(photoFile);
        // Render cases have nothing to prepare; each row prints the render's median over D's
        // median.
        report.Print(c.row, timer.Ratio([] {}, bench->Render(c.mode, c.orientation, c.brightness, c.corrected)));
    }
}

void RunDecodeTarget(Report& report, Timer& timer, const std::string& photoFile)
{
    const Row row{"P1", "DecodeJpegFile, the previous photo's buffer at hand", 1.05};
    if (!report.Wants(row.id))
        return;
    // The pixel buffer and the read buffer persist across runs, as the viewer's decoder keeps its
    // buffers for the whole run.
    PixelBuffer kept;
    std::string readBuffer;
    report.Print(row, timer.Ratio([] {}, [&] {
        std::string error;
        if (!DecodeJpegFile(photoFile, kept, readBuffer, error))
            std::abort();
    }));
}

// Answers the viewer's dialogs: the file dialog with the queued paths.
class BenchModal : public ModalInterface {
public:
    // Messages go to standard error rather than a box, so the run never waits. Confirmations are
    // always declined and folder browsing always cancelled.
    void ShowMessage(QWidget*, const std::string& text) override
    {
        std::fprintf(stderr, "message box: %s\n", text.c_str());
    }
    bool Confirm(QWidget*, const std::string&, const std::string&) override { return false; }
    std::optional<std::string> OpenFileName(QWidget*, const QString&, const std::string&) override
    {
        // Each file dialog takes the next queued path; an empty queue answers as if the dialog
        // were cancelled.
        if (files.empty())
            return std::nullopt;
        std::string path = files.front();
        files.pop_front();
        return path;
    }
    std::optional<std::string> BrowseFolder(QWidget*, const std::string&) override { return std::nullopt; }

    std::deque<std::string> files;
};

// The whole program, windows offscreen, showing photos fitted.
class Viewer {
public:
    Viewer()
    {
        app = std::make_unique<Application>(modal_, settingsFolder_.File("pictrin.ini"));
        app->Start();
        // Magnification button 0 is checked, the setting the paging rows call fitted.
        app->Form2->MagnificationButton(0)->setChecked(true);
    }
    ~Viewer() { fs::current_path(fs::temp_directory_path()); }

    // Picks `file` in the folder dialog, as a click on "フォルダ指定" does.
    void Open(const std::string& file)
    {
        modal_.files.push_back(file);
        // The handler asks the modal for a file, which answers with the one just queued.
        app->Form2->BtnDirClick();
    }

    std::unique_ptr<Application> app;

private:
    TempFolder settingsFolder_;
    BenchModal modal_;
};

// Lets the event loop run, as it does while the user looks at a photo.
void RunEventsFor(double milliseconds)
{
    QEventLoop loop;
    // One millisecond more than asked, because the int conversion drops the fraction; e.g. 31.7
    // gives a 32 ms timer.
    QTimer::singleShot(static_cast<int>(milliseconds) + 1, &loop, &QEventLoop::quit);
    loop.exec();
}

std::string PhotoName(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "photo%04d.jpg", i);
    return name;
}

// `count` names for the same photo file; a state.txt with every photo upright
// and unmarked.
void FillFolder(const TempFolder& folder, const std::string& photoFile, int count)
{
    std::ofstream state(folder.File("state.txt"), std::ios::binary);
    for (int i = 0; i < count; ++i) {
        // Hard links make every name the same file with no extra space, so each name decodes
        // identically while its path differs.
        fs::create_hard_link(photoFile, folder.File(PhotoName(i)));
        state << "0," << PhotoName(i) << "\r\n";
    }
}

void RunPagingTargets(Report& report, Timer& timer, const std::string& photoFile)
{
    const Row next{"P6", "next photo, decoded ahead (windows, fitted)", 0.15};
    const Row jump{"P6b", "jump to a photo not decoded ahead", 1.15};
    const Row open{"P9", "open a folder of 2000 photos to its first shown", 1.3};
    if (!report.Wants(next.id) && !report.Wants(jump.id) && !report.Wants(open.id))
        return;
    constexpr int PagingCount = 10;
    TempFolder paging;
    FillFolder(paging, photoFile, PagingCount);
    Viewer viewer;
    Application& app = *viewer.app;
    viewer.Open(paging.File(PhotoName(0)));

    // Before each step the folder is reopened at its first photo once the last is reached. The
    // event loop then runs for one D, so the decode ahead can finish as it would while the user
    // looks.
    if (report.Wants(next.id))
        report.Print(next, timer.Ratio(
                               [&] {
                                   if (app.folder.CurrentIndex >= PagingCount - 1)
                                       viewer.Open(paging.File(PhotoName(0)));
                                   RunEventsFor(timer.D());
                               },
                               [&] { app.Form2->ShowNextPhoto(); }));
    if (report.Wants(jump.id)) {
        int target = 0;
        report.Print(jump, timer.Ratio(
                               [&] {
                                   RunEventsFor(timer.D());
                                   // Three rows past the current one, wrapping within ten, e.g. 8
                                   // gives 1, so it is never the neighbour the decode ahead
                                   // picked.
                                   target = (app.folder.CurrentIndex + 3) % PagingCount;
                               },
                               [&] { app.Form2->FileListBox1->setCurrentRow(target); }));
    }
    if (report.Wants(open.id)) {
        TempFolder large;
        FillFolder(large, photoFile, 2000);
        report.Print(open, timer.Ratio(
                               [&] {
                                   // Each run starts from the small folder, so the timed open
                                   // always switches to the large one.
                                   viewer.Open(paging.File(PhotoName(0)));
                                   RunEventsFor(timer.D());
                               },
                               [&] { viewer.Open(large.File(PhotoName(0))); }));
    }
}

// Returns the number after the key on the first line that starts with it, e.g. "VmRSS:   51200 kB"
// gives 51200; -1 when no line matches.
long ProcStatusKilobytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::string(key).size()));
    return -1;
}

// Starts a new peak of resident memory from the current use.
bool ResetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.close();
    // The stream's state after closing tells whether the write succeeded; when it did not, the
    // caller reports that the peak cannot be reset.
    return static_cast<bool>(clear);
}

void RunMemoryTarget(Report& report, Timer& timer)
{
    const Row row{"P8", "peak memory, 24 MP fitted, corrected, next ahead", 2.2};
    if (!report.Wants(row.id))
        return;
    constexpr int32_t Width = 6000;
    constexpr int32_t Height = 4000;
    TempFolder folder;
    {
        std::string error;
        if (!EncodeJpegFile(MakeBenchPhoto(Width, Height), folder.File("large.jpg"), 90, error))
            std::abort();
    }
    // Four names for one 24-megapixel file; the encoded original is then removed, so only the
    // links remain.
    FillFolder(folder, folder.File("large.jpg"), 4);
    fs::remove(folder.File("large.jpg"));

    Viewer viewer;
    Application& app = *viewer.app;
    app.Form2->ChkAuto->setChecked(true);
    RunEventsFor(10);
    // Resident memory before any photo opens is the baseline, subtracted from the peak.
    const long empty = ProcStatusKilobytes("VmRSS:");
    if (!ResetPeakMemory()) {
        report.Print(row, std::nullopt, "cannot reset the peak of resident memory");
        return;
    }
    viewer.Open(folder.File(PhotoName(0)));
    // Three D of waiting let the shown photo and its decode ahead finish, both before the step and
    // before the peak is read.
    RunEventsFor(3 * timer.D());
    app.Form2->ShowNextPhoto();
    RunEventsFor(3 * timer.D());
    const long peak = ProcStatusKilobytes("VmHWM:");
    const double photoBytes = 3.0 * Width * Height;
    // Growth of the peak over the baseline, in units of one 24-megapixel photo at 3 bytes a pixel;
    // e.g. 158,203 kB of growth over 72,000,000 bytes gives about 2.25.
    report.Print(row, (peak - empty) * 1024.0 / photoBytes);
}

void RunThumbnailTarget(Report& report, Timer& timer, const std::string& photoFile)
{
    const Row row{"P7", "thumbnail sheet of 40 photos (against 40 D)", 0.35};
    if (!report.Wants(row.id))
        return;
    constexpr int PhotoCount = 40;
    TempFolder folder;
    FillFolder(folder, photoFile, PhotoCount);
    std::vector<std::string> paths;
    for (int i = 0; i < PhotoCount; ++i)
        paths.push_back(folder.File(PhotoName(i)));
    PixelBuffer sheet;
    const RasterAllocator allocate = [&sheet](int32_t width, int32_t height) {
        // Reallocated only when the size changes, so after the warm-up the runs reuse the sheet.
        if (sheet.width() != width || sheet.height() != height)
            sheet.Allocate(width, height);
        return RasterView{sheet.data(), static_cast<std::ptrdiff_t>(sheet.stride())};
    };
    const double ratio = timer.Ratio([] {}, [&] {
        std::string error;
        if (!BuildThumbnailSheet(paths, allocate, nullptr, error))
            std::abort();
    });
    // The ratio is against one D, so dividing by forty compares the sheet with forty decodes; e.g.
    // 12 over forty gives 0.3.
    report.Print(row, ratio / PhotoCount);
}

}  // namespace

int main(int argc, char* argv[])
{
    KeepFreedMemoryForReuse();  // as the program does
    // Offscreen unless the caller chose a platform, so the windows need no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    // Closed or hidden viewer windows do not end the toolkit between targets.
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpFonts();

    Report report(std::vector<std::string>(argv + 1, argv + argc));
    const std::string& photoFile = BenchPhotoFile();
    Timer timer(photoFile);
    // D is measured before any target, so D() already has samples when the first prepare waits on
    // it.
    timer.MeasureDAlone();
    std::printf("%-4s %-52s %7.1f ms\n", "D", "plain libjpeg float-DCT decode, kept buffer", timer.D());
    std::fflush(stdout);

    // Targets run in this order, each skipped when not wanted, with the memory target last.
    RunDecodeTarget(report, timer, photoFile);
    RunRenderTargets(report, timer, photoFile);
    RunPagingTargets(report, timer, photoFile);
    RunThumbnailTarget(report, timer, photoFile);
    RunMemoryTarget(report, timer);
    report.Close();
    return 0;
}
