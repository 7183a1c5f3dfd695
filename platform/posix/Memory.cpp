// The heap for large selections. A 100 MB exchange file becomes a few hundred
// megabytes of small strings and records; faulting that in 4 KB pages took
// longer than reading, converting and writing it. So the heap grows by a
// large reserve at once (address space only, nothing is touched), and the
// reserve is advised for huge pages, which the kernel then uses as far as
// it has them. Where it has none, a thread at the idle priority faults the
// reserve in ahead of the working threads. Nothing changes in what is
// allocated or freed.
#include "platform/Platform.h"
#include "platform/posix/HeapReserve.h"

#ifdef __GLIBC__
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <mutex>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#endif

namespace platform {

#ifdef __GLIBC__
namespace {

char* reserveStart = nullptr;
char* reserveEnd = nullptr;
// Set where the reserve gets no huge pages: only then does faulting ahead
// pay. In huge pages a working thread's own faults cost little, and a
// faulter beside it only took cache and time from it.
bool faultAhead = false;

// How much of the reserve is to be faulted in. (An atomic, not a condition
// variable: the thread still waits on it at exit, and must stop no
// destructor there.)
std::atomic<std::size_t> faultTarget{0};
std::once_flag faulterStarted;

// Faults pages in as a write would, without writing: the free top of the
// heap keeps its contents (zero), so this can run beside the allocator.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
constexpr std::size_t kHugePage = std::size_t{2} << 20;

void FaultIn() {
#ifdef SCHED_IDLE
    // Only on a core that would otherwise wait: the working threads come
    // first, and a page they reach before this thread they fault in
    // themselves.
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
#endif
    std::size_t done = 0;
    for (;;) {
        const std::size_t target = faultTarget.load();
        if (done >= target) {
            faultTarget.wait(target);
            continue;
        }
        const std::size_t length = std::min(kHugePage, target - done);
        // An older kernel without the advice refuses it at once: give up.
        if (madvise(reserveStart + done, length, MADV_POPULATE_WRITE) != 0) return;
        done += length;
    }
}

}  // namespace
#endif

void FaultInHeapAhead(std::size_t bytes) {
#ifdef __GLIBC__
    if (reserveStart == nullptr || !faultAhead || bytes == 0) return;
    bytes = std::min(bytes, static_cast<std::size_t>(reserveEnd - reserveStart));
    std::size_t target = faultTarget.load();
    while (target < bytes && !faultTarget.compare_exchange_weak(target, bytes)) {
    }
    faultTarget.notify_all();
    std::call_once(faulterStarted, [] {
        // While it faults pages in, the faulter holds the address space
        // for a few milliseconds at a time, and whatever maps memory waits
        // that long. Loading the code page's converters maps their
        // modules: it is done here, before, and they stay loaded for the
        // threads that read and write the file.
        DecodeAnsi("\x82\xA0");
        EncodeAnsi(u"\u3042");
        try {
            // Left running: the process's end stops it, and it only ever
            // faults in memory that the heap owns.
            std::thread(FaultIn).detach();
        } catch (...) {
            // No thread: the pages are faulted in when first written.
        }
    });
#else
    (void)bytes;
#endif
}

bool HugePagesOffered(std::string_view setting) {
    return setting.find("[always]") != std::string_view::npos || setting.find("[madvise]") != std::string_view::npos;
}

void FaultInSoon(const void*, std::size_t) {}

void FaultInNow(const void*, std::size_t) {}

void PrepareHeapForLargeFiles() {
#ifdef __GLIBC__
    mallopt(M_TOP_PAD, INT_MAX);
    mallopt(M_TRIM_THRESHOLD, INT_MAX);
    // Small freed blocks go straight back into the heap: kept in fast bins,
    // every large free (a vector that grew, a piece of the file read) had
    // to sweep them all first.
    mallopt(M_MXFAST, 0);
    // Every thread allocates from this heap: a thread's own arena takes
    // large blocks straight from the system in small pages (a part of the
    // answer written beside the rest, a reader's batches).
    mallopt(M_ARENA_MAX, 1);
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
        reserveStart = start;
        reserveEnd = end;
        char mode[128] = {};
        std::FILE* setting = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r");
        if (setting != nullptr) {
            if (std::fgets(mode, sizeof mode, setting) == nullptr) mode[0] = '\0';
            std::fclose(setting);
        }
        faultAhead = !HugePagesOffered(mode);
    }
    for (int k = 0; k < count; ++k) std::free(blocks[k]);
#endif
}

}  // namespace platform
