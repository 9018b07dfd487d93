#pragma once

// Whether this processor runs the AVX2 forms of the pixel loops; every such
// form gives the same bytes as its plain one.
inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
