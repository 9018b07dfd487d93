#include "image/thumbnail_sheet.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <mutex>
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
bool DecodeThumbnail(const std::string& path, ThumbnailPixels& pixels, std::string& fileBytes,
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
    std::string error;
    bool ok = false;
};

// Decodes the photos of one build on a helper thread and on the calling
// thread alike: each claims the next photo in list order when its slot is
// free. A few slots let one thread run ahead while the other is held up;
// what a slot holds is a cell, not a photo. Each thread keeps its own file
// buffer.
class ThumbnailDecoding {
public:
    explicit ThumbnailDecoding(const std::vector<std::string>& paths)
        : paths_(paths), count_(static_cast<std::int32_t>(paths.size()))
    {
        try {
            helper_ = std::thread([this] { HelpUntilDone(); });
        } catch (const std::system_error&) {  // no thread to be had: the caller decodes them all
        }
    }
    ThumbnailDecoding(const ThumbnailDecoding&) = delete;
    ThumbnailDecoding& operator=(const ThumbnailDecoding&) = delete;

    ~ThumbnailDecoding()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        if (helper_.joinable())
            helper_.join();
    }

    // Photo `n`, the one after the previous call's, decoded on whichever
    // thread got to it first; valid until the next call.
    const DecodedThumbnail& Take(std::int32_t n)
    {
        std::unique_lock lock(mutex_);
        drawn_ = n;  // the slot of photo n - 1 is free again
        changed_.notify_all();
        while (!(slotPhoto_[Slot(n)] == n && slotDone_[Slot(n)])) {
            if (CanClaim())
                DecodeNext(lock, callerFile_);
            else
                changed_.wait(lock);
        }
        return slots_[Slot(n)];
    }

private:
    static constexpr std::int32_t SlotCount = 4;

    static std::size_t Slot(std::int32_t n) { return static_cast<std::size_t>(n % SlotCount); }

    // A photo's slot is free once the photo SlotCount before it has been drawn.
    bool CanClaim() const { return !stopped_ && next_ < count_ && next_ < drawn_ + SlotCount; }

    // Claims the next photo and decodes it with the lock let go.
    void DecodeNext(std::unique_lock<std::mutex>& lock, std::string& fileBytes)
    {
        const std::int32_t n = next_++;
        DecodedThumbnail& slot = slots_[Slot(n)];
        slotPhoto_[Slot(n)] = n;
        slotDone_[Slot(n)] = false;
        lock.unlock();
        slot.ok = DecodeThumbnail(paths_[static_cast<std::size_t>(n)], slot.pixels, fileBytes, slot.error);
        lock.lock();
        slotDone_[Slot(n)] = true;
        changed_.notify_all();
    }

    void HelpUntilDone()
    {
        std::string fileBytes;
        std::unique_lock lock(mutex_);
        while (!stopped_ && next_ < count_) {
            if (CanClaim())
                DecodeNext(lock, fileBytes);
            else
                changed_.wait(lock);
        }
    }

    const std::vector<std::string>& paths_;
    const std::int32_t count_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::int32_t next_ = 0;   // the first photo no thread has claimed
    std::int32_t drawn_ = 0;  // photos the caller has taken and drawn
    bool stopped_ = false;
    std::array<DecodedThumbnail, SlotCount> slots_;
    std::array<std::int32_t, SlotCount> slotPhoto_{-1, -1, -1, -1};
    std::array<bool, SlotCount> slotDone_{};
    std::string callerFile_;
    std::thread helper_;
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

    ThumbnailDecoding decoding(paths);
    for (std::int32_t n = 0; n < count; ++n) {
        const DecodedThumbnail& thumbnail = decoding.Take(n);
        if (!thumbnail.ok) {
            error = thumbnail.error;
            return false;
        }
        CopyThumbnail(thumbnail.pixels, ThumbnailCell(sheet, n));
        if (drawn)
            drawn(n);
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
