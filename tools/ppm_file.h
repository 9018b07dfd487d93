#pragma once

#include <string>

#include "image/pixel_buffer.h"

// Binary PPM (P6, maxval 255): red, green, blue on disk, blue, green, red in
// the buffer.
bool ReadPpmFile(const std::string& path, PixelBuffer& out, std::string& error);
bool WritePpmFile(const PixelBuffer& picture, const std::string& path, std::string& error);
