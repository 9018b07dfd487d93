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

int64_t TruncatedQuotient(int64_t n, double divisor)
{
    if (n <= 0 || !(divisor > 0.0) || !std::isfinite(divisor))
        return 0;
    // n / divisor = n × 2^(53 - exponent) / mantissa, with a 53-bit integer mantissa.
    int exponent = 0;
    const double fraction = std::frexp(divisor, &exponent);
    const auto mantissa = static_cast<unsigned __int128>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const int bitsOfN = 64 - __builtin_clzll(static_cast<uint64_t>(n));
    if (shift >= 0 && bitsOfN + shift <= 126)
        return static_cast<int64_t>((static_cast<unsigned __int128>(n) << shift) / mantissa);
    if (shift < 0) {
        // A divisor of 2^53 or more: n × 2^shift / mantissa, with the shift done last.
        const unsigned __int128 q = static_cast<unsigned __int128>(n) / mantissa;
        return static_cast<int64_t>(-shift >= 128 ? 0 : q >> -shift);
    }
    // A divisor so small that the quotient leaves the 64-bit range.
    return INT64_MAX;
}
