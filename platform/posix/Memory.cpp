// The heap for large selections. A 100 MB exchange file becomes a few hundred
// megabytes of small strings and records; faulting that in 4 KB pages took
// longer than reading, converting and writing it. So the heap grows by a
// large reserve at once (address space only, nothing is touched), and the
// reserve is advised for huge pages, which the kernel then uses as far as
// it has them. Nothing changes in what is allocated or freed.
#include "platform/Platform.h"

#ifdef __GLIBC__
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace platform {

void PrepareHeapForLargeFiles() {
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, INT_MAX);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Small freed blocks go straight back into the heap: kept in fast bins,
    // every large free (a vector that grew, a piece of the file read) had
    // to sweep them all first.
    mallopt(M_MXFAST, 0);
    // Allocate until the heap has grown by its reserve, advise the whole
    // region, and give the blocks back.
    constexpr int kBlocks = 64;
    void* blocks[kBlocks] = {};
    const void* before = sbrk(0);
    int count = 0;
    while (count < kBlocks && sbrk(0) == before) blocks[count++] = std::malloc(64 * 1024);
    if (count > 0 && blocks[0] != nullptr && sbrk(0) != before) {
        const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        auto* start = reinterpret_cast<char*>(reinterpret_cast<std::uintptr_t>(blocks[0]) & ~(page - 1));
        auto* end = static_cast<char*>(sbrk(0));
        madvise(start, static_cast<std::size_t>(end - start), MADV_HUGEPAGE);
    }
    for (int k = 0; k < count; ++k) std::free(blocks[k]);
#endif
}

}  // namespace platform
