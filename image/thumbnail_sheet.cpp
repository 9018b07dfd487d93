#include "image/thumbnail_sheet.h"

#include <algorithm>
#include <cstring>

#include "image/jpeg_file.h"

namespace {

constexpr char SheetMemoryMessage[] = "一覧表示のためのメモリが足りません。";

void CopyRows(const std::uint8_t* from, std::ptrdiff_t fromStride, RasterView to, std::int32_t height)
{
    const std::size_t rowBytes = static_cast<std::size_t>(ThumbnailSheetWidth) * 3;
    for (std::int32_t y = 0; y < height; ++y)
        std::memcpy(to.row(y), from + static_cast<std::ptrdiff_t>(y) * fromStride, rowBytes);
}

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
    for (std::int32_t j = 0; j < ThumbnailHeight; ++j) {
        const std::uint8_t* in = photo.row(j * stepY);
        std::uint8_t* out = cell.row(j);
        for (std::int32_t k = 0; k < ThumbnailWidth; ++k, in += stepX, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

bool DrawThumbnail(const std::string& path, RasterView cell, PixelBuffer& photo, std::string& error)
{
    if (!DecodeJpegFile(path, photo, error))
        return false;
    SampleThumbnail(photo, cell);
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

    // One decoded photo at a time.
    PixelBuffer photo;
    for (std::int32_t n = 0; n < count; ++n) {
        if (!DrawThumbnail(paths[n], ThumbnailCell(sheet, n), photo, error))
            return false;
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
