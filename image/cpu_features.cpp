/*
 * Answers whether the processor has each vector instruction set, probing it once on the first call
 * into a function-local static. Each answer is ANDed with a process-wide switch that
 * UseVectorForms sets, so tests can force the plain loops; relaxed ordering suffices because the
 * switch guards no other data.
 */
#include "image/cpu_features.h"

#include <atomic>

namespace {

std::atomic<bool> vectorFormsWanted{true};

}  // namespace

bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has && vectorFormsWanted.load(std::memory_order_relaxed);
}

bool HasAvx512()
{
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    return has && vectorFormsWanted.load(std::memory_order_relaxed);
}

bool HasAvx512Vbmi()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi");
    return has && vectorFormsWanted.load(std::memory_order_relaxed);
}

void UseVectorForms(bool use)
{
    vectorFormsWanted.store(use, std::memory_order_relaxed);
}
