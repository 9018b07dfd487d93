#pragma once

#include <array>
#include <cstdint>

using BrightnessTable = std::array<std::uint8_t, 256>;

// Table for a brightness track bar position 0..10; 5 is the identity, lower
// positions darken, higher ones brighten.
BrightnessTable BuildBrightnessTable(int position);
