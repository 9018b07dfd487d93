#include "image/exact_product.h"

#include <cmath>

int64_t TruncatedProduct(int64_t n, double factor)
{
    if (n <= 0 || !(factor > 0.0))
        return 0;
    // factor = mantissa × 2^(exponent - 53) exactly, with a 53-bit integer mantissa.
    int exponent = 0;
    const double fraction = std::frexp(factor, &exponent);
    const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
    const unsigned __int128 product = static_cast<unsigned __int128>(n) * mantissa;
    const int shift = 53 - exponent;
    if (shift >= 128)
        return 0;
    if (shift <= 0)
        return static_cast<int64_t>(product << -shift);
    return static_cast<int64_t>(product >> shift);
}
