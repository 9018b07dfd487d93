#pragma once

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <memory>

// Storage for pictures and their work planes. Large storage is aligned to and
// asked to sit on 2 MB pages: a photo read down a column then touches a few
// pages instead of one per row, and fresh storage is faulted in 2 MB at a
// time rather than 4 KB.
void* AllocateLarge(std::size_t bytes);

struct FreeLarge {
    void operator()(void* p) const { std::free(p); }
};

template <class T>
using LargeArray = std::unique_ptr<T[], FreeLarge>;

// `count` values, not initialised; null when they cannot be had.
template <class T>
LargeArray<T> MakeLargeArray(std::size_t count)
{
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
        return nullptr;
    return LargeArray<T>(static_cast<T*>(AllocateLarge(count * sizeof(T))));
}
