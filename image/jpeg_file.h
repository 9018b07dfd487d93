#pragma once

#include <string>

#include "image/pixel_buffer.h"

// Largest picture a decode will hold; larger files fail with a message
// instead of asking for gigabytes.
constexpr long long MaxDecodedPixels = 200'000'000LL;

// Decodes a JPEG file at full size (float inverse DCT, default upsampling)
// into blue-green-red pixels. Grayscale files come out as three equal bytes,
// Adobe CMYK/YCCK files converted to colour. On failure returns false, leaves
// `out` empty and puts the decoder's text into `error`.
bool DecodeJpegFile(const std::string& path, PixelBuffer& out, std::string& error);

// Writes `picture` as a baseline JFIF file at `quality` (1 to 100) through an
// AtomicFile: renamed over `path` only when complete, so a failed write leaves
// any old file untouched; a write-protected file is refused, a symbolic link
// written through.
bool EncodeJpegFile(const PixelBuffer& picture, const std::string& path, int quality, std::string& error);
