#include "image/thumbnail_sheet.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <system_error>
#include <thread>

#include "image/jpeg_file.h"

namespace {

constexpr char SheetMemoryMessage[] = "一覧表示のためのメモリが足りません。";

void CopyRows(const std::uint8_t* from, std::ptrdiff_t fromStride, RasterView to, std::int32_t height)
{
    const std::size_t rowBytes = static_cast<std::size_t>(ThumbnailSheetWidth) * 3;
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(to.row(y), from + static_cast<std::ptrdiff_t>(y) * fromStride, rowBytes);
}

using ThumbnailPixels = std::array<std::uint8_t, static_cast<std::size_t>(ThumbnailWidth) * ThumbnailHeight * 3>;

// Nearest pixels of one photo row, `stepX` bytes apart, into one cell row.
void SampleThumbnailRow(const std::uint8_t* in, std::ptrdiff_t stepX, std::uint8_t* out)
{
    for (std::int32_t k = 0; k < ThumbnailWidth; ++k, in += stepX, out += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
}

void CopyThumbnail(const ThumbnailPixels& pixels, RasterView cell)
{
    constexpr std::size_t rowBytes = static_cast<std::size_t>(ThumbnailWidth) * 3;
    for (std::int32_t j = 0; j < ThumbnailHeight; ++j)
        std::memcpy(cell.row(j), pixels.data() + j * rowBytes, rowBytes);
}

// The photo's thumbnail from the rows the sampling reads, decoded alone. A
// failure is decided by the whole decode, so that its text is the one the
// photo display shows for the same file.
bool DecodeThumbnail(const std::string& path, ThumbnailPixels& pixels, std::vector<std::uint8_t>& fileBytes,
                     std::string& error)
{
    constexpr std::ptrdiff_t rowBytes = static_cast<std::ptrdiff_t>(ThumbnailWidth) * 3;
    const RasterView cell{pixels.data(), rowBytes};
    std::ptrdiff_t stepX = 0;
    std::int32_t stepY = 0;
    const auto pick = [&](std::int32_t width, std::int32_t height) {
        stepX = (width / ThumbnailWidth) * 3;
        stepY = height / ThumbnailHeight;
        std::vector<std::int32_t> rows;
        for (std::int32_t j = 0; j < ThumbnailHeight; ++j)
            if (rows.empty() || rows.back() != j * stepY)
                rows.push_back(j * stepY);
        return rows;
    };
    const auto take = [&](std::int32_t y, const std::uint8_t* bgr) {
        for (std::int32_t j = 0; j < ThumbnailHeight; ++j)
            if (j * stepY == y)
                SampleThumbnailRow(bgr, stepX, cell.row(j));
    };
    if (DecodeJpegFileRows(path, pick, take, fileBytes, error))
        return true;
    PixelBuffer photo;
    if (!DecodeJpegFile(path, photo, error))
        return false;
    SampleThumbnail(photo, cell);
    return true;
}

// One photo's thumbnail as the build's helper thread or the calling thread made it.
struct DecodedThumbnail {
    ThumbnailPixels pixels{};
    std::vector<std::uint8_t> fileBytes;  // kept from one photo to the next
    std::string error;
    bool ok = false;

    void Decode(const std::string& path) { ok = DecodeThumbnail(path, pixels, fileBytes, error); }
};

// A second thread for one job, joined however the caller leaves.
class HelperThread {
public:
    HelperThread() = default;
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;
    ~HelperThread() { Join(); }

    void Start(std::function<void()> job)
    {
        try {
            thread_ = std::thread(std::move(job));
        } catch (const std::system_error&) {  // none to be had: Join says so
        }
    }

    // Waits for the job; false when it never started.
    bool Join()
    {
        if (!thread_.joinable())
            return false;
        thread_.join();
        return true;
    }

private:
    std::thread thread_;
};

}  // namespace

std::int32_t ThumbnailSheetHeight(std::int32_t photoCount)
{
    const std::int64_t rows = (static_cast<std::int64_t>(std::max(photoCount, 0)) + ThumbnailsPerRow - 1) /
                              ThumbnailsPerRow;
    return static_cast<std::int32_t>(rows * ThumbnailHeight);
}

std::int32_t ThumbnailIndexAt(std::int32_t x, std::int32_t y)
{
    return (y / ThumbnailHeight) * ThumbnailsPerRow + (x / ThumbnailWidth);
}

RasterView ThumbnailCell(RasterView sheet, std::int32_t index)
{
    const std::int32_t row = index / ThumbnailsPerRow;
    const std::int32_t column = index % ThumbnailsPerRow;
    return {sheet.row(row * ThumbnailHeight) + static_cast<std::ptrdiff_t>(column) * ThumbnailWidth * 3,
            sheet.stride};
}

void SampleThumbnail(const PixelBuffer& photo, RasterView cell)
{
    const std::ptrdiff_t stepX = (photo.width() / ThumbnailWidth) * 3;
    const std::int32_t stepY = photo.height() / ThumbnailHeight;
    for (std::int32_t j = 0; j < ThumbnailHeight; ++j)
        SampleThumbnailRow(photo.row(j * stepY), stepX, cell.row(j));
}

bool DrawThumbnail(const std::string& path, RasterView cell, std::string& error)
{
    ThumbnailPixels pixels;
    std::vector<std::uint8_t> fileBytes;
    if (!DecodeThumbnail(path, pixels, fileBytes, error))
        return false;
    CopyThumbnail(pixels, cell);
    return true;
}

bool BuildThumbnailSheet(const std::vector<std::string>& paths, const RasterAllocator& allocate,
                         const ThumbnailDrawn& drawn, std::string& error)
{
    const auto count = static_cast<std::int32_t>(paths.size());
    const std::int32_t height = ThumbnailSheetHeight(count);
    const RasterView sheet = allocate(ThumbnailSheetWidth, height);
    if (height == 0)  // a folder without photos: an empty sheet
        return true;
    if (!sheet.bits) {
        error = SheetMemoryMessage;
        return false;
    }
    for (std::int32_t y = 0; y < height; ++y)
        std::memset(sheet.row(y), ThumbnailSheetGrey, static_cast<std::size_t>(ThumbnailSheetWidth) * 3);

    // Photos go in pairs: the helper decodes the second while this thread
    // decodes the first, then this thread draws both, in order.
    DecodedThumbnail first;
    DecodedThumbnail second;
    for (std::int32_t n = 0; n < count; n += 2) {
        const bool pair = n + 1 < count;
        HelperThread helper;
        if (pair)
            helper.Start([&second, &path = paths[n + 1]] { second.Decode(path); });
        first.Decode(paths[n]);
        if (!first.ok) {
            error = first.error;
            return false;
        }
        CopyThumbnail(first.pixels, ThumbnailCell(sheet, n));
        if (drawn)
            drawn(n);
        if (!pair)
            break;
        if (!helper.Join())  // no thread could be had: decode it here
            second.Decode(paths[n + 1]);
        if (!second.ok) {
            error = second.error;
            return false;
        }
        CopyThumbnail(second.pixels, ThumbnailCell(sheet, n + 1));
        if (drawn)
            drawn(n + 1);
    }
    return true;
}

bool KeepThumbnailSheet(RasterView raster, std::int32_t photoCount, PixelBuffer& kept)
{
    const std::int32_t height = ThumbnailSheetHeight(photoCount);
    if (!kept.Allocate(ThumbnailSheetWidth, height))
        return false;
    CopyRows(raster.bits, raster.stride, RasterView{kept.data(), static_cast<std::ptrdiff_t>(kept.stride())},
             height);
    return true;
}

void ShowThumbnailSheet(const PixelBuffer& kept, const RasterAllocator& allocate)
{
    const RasterView raster = allocate(kept.width(), kept.height());
    if (!raster.bits)
        return;
    CopyRows(kept.data(), static_cast<std::ptrdiff_t>(kept.stride()), raster, kept.height());
}
