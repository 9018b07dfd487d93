/*
 * Builds a power-curve byte table; the exponent 1.3^(5 − position) is 1 at position 5, keeping
 * bytes unchanged.
 */
#include "image/brightness.h"

#include <cmath>

BrightnessTable BuildBrightnessTable(int position)
{
    const double exponent = std::pow(1.3, 5 - position);
    BrightnessTable table{};
    for (int i = 0; i < 256; ++i)
        table[i] = static_cast<std::uint8_t>(std::trunc(std::pow(i / 256.0, exponent) * 256));
    return table;
}
