/*
 * Test helpers: self-removing temporary folders, deterministic and byte-exact pictures, file reads
 * and writes, a forked writer under a file-size limit, JPEG header edits, shell commands and
 * reference PNM loading.
 */
#include "support/test_files.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "common/file_size_signal.h"

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "pictrin-test-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, which is why the edited pattern becomes the path.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    // Owner permissions are added back first so remove_all can enter folders a test made
    // read-only; errors are ignored.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

PixelBuffer MakePhotoLikePicture(int32_t width, int32_t height)
{
    PixelBuffer picture;
    picture.Allocate(width, height);
    // A fixed seed makes the same size give the same bytes every run.
    uint32_t seed = 12345;
    for (int32_t y = 0; y < height; ++y) {
        std::uint8_t* p = picture.row(y);
        for (int32_t x = 0; x < width; ++x, p += 3) {
            seed = seed * 1103515245u + 12345u;
            const int texture = static_cast<int>((seed >> 16) % 17) - 8;
            // Checks of 37 by 29 pixels add 0 or 40; at x 40, y 0 the sum 1 is odd, giving 40.
            const int blob = ((x / 37 + y / 29) % 2) * 40;
            const auto level = [&](int base) { return static_cast<std::uint8_t>(std::clamp(base + texture + blob, 0, 255)); };
            // Blue rises down the rows, green across the columns, and red falls along the
            // diagonal.
            p[0] = level(40 + 150 * y / std::max(height, 1));
            p[1] = level(60 + 120 * x / std::max(width, 1));
            p[2] = level(200 - 140 * (x + y) / std::max(width + height, 1));
        }
    }
    return picture;
}

PixelBuffer MakePicture(int32_t width, int32_t height, const std::vector<std::uint8_t>& bytes)
{
    PixelBuffer picture;
    picture.Allocate(width, height);
    std::copy(bytes.begin(), bytes.end(), picture.data());
    return picture;
}

std::vector<std::uint8_t> Bytes(const PixelBuffer& picture)
{
    return {picture.data(), picture.data() + picture.byteCount()};
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool FileExists(const std::string& path)
{
    return fs::exists(path);
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool WithFileSizeLimit(std::size_t bytes, const std::function<bool()>& write)
{
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("cannot start a child process");
    if (child == 0) {
        // As the programs start: the signal's default, then their own setting.
        std::signal(SIGXFSZ, SIG_DFL);
        IgnoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; the hard limit read back stays.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(write() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal has no result to report, so it becomes an exception naming the
    // signal.
    if (!WIFEXITED(status))
        throw std::runtime_error("the write under a file-size limit ended by signal " +
                                 std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0));
    return WEXITSTATUS(status) == 0;
}

std::string WithFrameSize(std::string jpeg, int width, int height)
{
    const auto sof = jpeg.find("\xFF\xC0");
    // Height then width follow the marker, length and precision bytes, high byte first; width 300
    // is written as 1 and 44.
    jpeg[sof + 5] = static_cast<char>(height >> 8);
    jpeg[sof + 6] = static_cast<char>(height & 0xFF);
    jpeg[sof + 7] = static_cast<char>(width >> 8);
    jpeg[sof + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

std::size_t ScanDataStart(const std::string& jpeg)
{
    const std::size_t sos = jpeg.find("\xFF\xDA");
    // The segment length counts its own two bytes but not the marker's, so a length of 12 at
    // offset 100 puts the data at 114.
    const std::size_t length = static_cast<unsigned char>(jpeg[sos + 2]) * 256 + static_cast<unsigned char>(jpeg[sos + 3]);
    return sos + 2 + length;
}

int RunCommand(const std::string& commandLine)
{
    const int status = std::system(commandLine.c_str());
    // -1 covers both a shell that could not start and a command ended by a signal.
    if (status == -1 || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

PixelBuffer ReadReferencePnm(const std::string& path)
{
    std::istringstream in(ReadWholeFile(path));
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // get skips the single whitespace byte between the header and the pixels.
    in.get();
    if ((magic != "P6" && magic != "P5") || maxval != 255)
        throw std::runtime_error("unexpected reference file " + path);
    const int channels = magic == "P6" ? 3 : 1;
    std::string pixels(static_cast<std::size_t>(width) * height * channels, '\0');
    in.read(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    PixelBuffer picture;
    picture.Allocate(width, height);
    std::uint8_t* out = picture.data();
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i, out += 3) {
        const auto* in3 = reinterpret_cast<const std::uint8_t*>(pixels.data()) + i * channels;
        // P6 stores red first, so bytes are reversed: RGB 10,20,30 becomes 30,20,10; P5 repeats
        // its one byte.
        out[0] = in3[channels == 3 ? 2 : 0];
        out[1] = in3[channels == 3 ? 1 : 0];
        out[2] = in3[0];
    }
    return picture;
}
