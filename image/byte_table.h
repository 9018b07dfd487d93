#pragma once

#include <cstddef>
#include <cstdint>

#include "image/brightness.h"

// out[i] = table[in[i]] for `count` bytes; `in` may be `out`.
void MapBytes(const BrightnessTable& table, const std::uint8_t* in, std::uint8_t* out, std::size_t count);

// Whether the table leaves every byte as it is.
bool IsIdentity(const BrightnessTable& table);
