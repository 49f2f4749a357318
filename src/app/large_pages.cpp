#include "app/large_pages.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

void useLargePagesForTheHeap()
{
    constexpr std::size_t Large = std::size_t(2) << 20;
    constexpr std::size_t Room = std::size_t(64) << 20;
    // Blocks up to 32 MiB come from the heap, which grows in one step by the room and is
    // never given back below it: the room stays one region, advised once.
    if (mallopt(M_MMAP_THRESHOLD, 32 << 20) != 1 || mallopt(M_TOP_PAD, int(Room)) != 1 ||
        mallopt(M_TRIM_THRESHOLD, int(2 * Room)) != 1)
        return;
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // Written to, or the compiler may leave out a block nobody uses.
    auto* grow = static_cast<volatile char*>(std::malloc(Large));
    if (!grow)
        return;
    grow[0] = 0;
    std::free(const_cast<char*>(grow));
    const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (before == std::uintptr_t(-1) || end == std::uintptr_t(-1) || end <= before)
        return;
    const std::uintptr_t begin = (before + Large - 1) & ~(Large - 1);
    if (begin < end)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}
