#include "app/large_pages.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <memory>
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
    // sbrk() answers (void*)-1 when it fails.
    const auto failed = [](void* at) { return reinterpret_cast<std::intptr_t>(at) == -1; };
    void* const before = sbrk(0);
    // Written to, or the compiler may leave out a block nobody uses.
    auto* grow = static_cast<volatile char*>(std::malloc(Large));
    if (!grow)
        return;
    grow[0] = 0;
    std::free(const_cast<char*>(grow));
    void* const end = sbrk(0);
    if (failed(before) || failed(end) || end <= before)
        return;
    // The whole large pages within the room the heap grew by.
    void* begin = before;
    std::size_t size = std::size_t(static_cast<char*>(end) - static_cast<char*>(before));
    if (std::align(Large, Large, begin, size))
        madvise(begin, size, MADV_HUGEPAGE);
}
