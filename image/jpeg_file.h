#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/pixel_buffer.h"

// Largest picture a decode will hold; larger files fail with a message
// instead of asking for gigabytes.
constexpr long long MaxDecodedPixels = 200'000'000LL;

// Decodes a JPEG file at full size (float inverse DCT, default upsampling)
// into blue-green-red pixels. Grayscale files come out as three equal bytes,
// Adobe CMYK/YCCK files converted to colour. The storage `out` already holds
// is reused when large enough, so paging keeps one buffer per photo in play.
// On failure returns false, leaves `out` empty and puts the decoder's text
// into `error`.
bool DecodeJpegFile(const std::string& path, PixelBuffer& out, std::string& error);

// The same, the file read a megabyte at a time into `readBuffer`, kept by a
// caller that decodes photo after photo.
bool DecodeJpegFile(const std::string& path, PixelBuffer& out, std::string& readBuffer, std::string& error);

// Which rows of a `width` × `height` photo a partial decode hands over:
// ascending, each once.
using JpegRowPicker = std::function<std::vector<int32_t>(int32_t width, int32_t height)>;
// Receives row `y` of the photo, blue-green-red, valid only during the call.
using JpegRowTaker = std::function<void(int32_t y, const std::uint8_t* bgr)>;

// Decodes the rows `pick` asks for, exactly as DecodeJpegFile has them, and
// only skims the others (no inverse DCT, no colour conversion), for a caller
// that needs a few rows of a large photo. Every scan is still read to its
// end, so a damaged or cut file fails too, with the decoder's text of the
// place where this decode noticed it.
// The file is read whole into `fileBytes`, kept by the caller for the next file.
bool DecodeJpegFileRows(const std::string& path, const JpegRowPicker& pick, const JpegRowTaker& take,
                        std::string& fileBytes, std::string& error);

// Writes `picture` as a baseline JFIF file at `quality` (1 to 100) through an
// AtomicFile: renamed over `path` only when complete, so a failed write leaves
// any old file untouched; a write-protected file is refused, a symbolic link
// written through.
bool EncodeJpegFile(const PixelBuffer& picture, const std::string& path, int quality, std::string& error);
