#pragma once

#include <cstdint>
#include <string>

#include "image/pixel_buffer.h"

// The benchmarks' camera-like photo: smooth gradients with texture, so the
// encoder and decoder see photo-like data rather than flat colour or noise.
constexpr int32_t BenchPhotoWidth = 4000;
constexpr int32_t BenchPhotoHeight = 3000;

PixelBuffer MakeBenchPhoto(int32_t width, int32_t height);

// The 12-megapixel photo, made once.
const PixelBuffer& BenchPhoto();

// The photo written once as a 4:2:0 JPEG file at quality 90 in the temporary
// folder; returns its path.
const std::string& BenchPhotoFile();
