#pragma once

#include <cstdint>

// trunc(n × factor) computed from the exact product of the whole number and
// the double, never from a rounded double product (which can round up to the
// next whole number). For n >= 0 and a finite factor >= 0.
int64_t TruncatedProduct(int64_t n, double factor);

// trunc(n / divisor) computed exactly: the largest whole q with q × divisor
// <= n. For n >= 0 and a finite divisor > 0; 0 otherwise.
int64_t TruncatedQuotient(int64_t n, double divisor);
