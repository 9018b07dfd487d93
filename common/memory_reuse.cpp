/*
 * Malloc maps blocks from 32 MB up on their own and trims the heap only past 512 MB free.
 */
#include "common/memory_reuse.h"

#include <malloc.h>

void KeepFreedMemoryForReuse()
{
    constexpr int OwnMappingFrom = 32 << 20;
    constexpr int KeepFreed = 512 << 20;
    ::mallopt(M_MMAP_THRESHOLD, OwnMappingFrom);
    ::mallopt(M_TRIM_THRESHOLD, KeepFreed);
}
