/*
 * Small requests get plain malloc storage, while large ones get 2 MB-aligned storage in whole 2 MB
 * pages that is advised onto huge pages.
 */
#include "common/large_array.h"

#include <sys/mman.h>

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;

}  // namespace

void* AllocateLarge(std::size_t bytes)
{
    if (bytes < HugePage)
        return std::malloc(bytes == 0 ? 1 : bytes);
    // This keeps the rounding sum below from wrapping around.
    if (bytes > std::numeric_limits<std::size_t>::max() - HugePage)
        return nullptr;
    // Rounds up to whole pages, so 5 MB gives (5 MB + 2 MB − 1) / 2 MB = 3 pages, or 6 MB.
    const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* p = std::aligned_alloc(HugePage, rounded);
    if (p)
        ::madvise(p, rounded, MADV_HUGEPAGE);  // advice only: without it the storage works as well
    return p;
}
