// The heap for large selections. The heap itself needs no preparation here,
// but a large model's lists are written into storage never touched before,
// and each first touch of a page costs a fault that, under some systems
// that run Windows programs, takes longer than the work done in the page.
// Such storage is made resident on a thread of its own, ahead of the one
// that fills it: VirtualLock brings the pages in without writing them, and
// VirtualUnlock at once leaves them in the working set.
#include "platform/Pages.h"
#include "platform/Platform.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>

namespace platform {

void PrepareHeapForLargeFiles() {}

namespace {

struct Region {
    std::uintptr_t next;
    std::uintptr_t end;
};

// Plain statics with no destructors: the thread may still run while the
// process ends.
constexpr int kMostRegions = 64;
SRWLOCK regionsLock = SRWLOCK_INIT;
CONDITION_VARIABLE regionsAdded = CONDITION_VARIABLE_INIT;
Region pending[kMostRegions];
int pendingCount = 0;
bool faulterStarted = false;
// Windows proper locks only a few hundred kilobytes without a larger
// working set: a first lock refused ends the faulting for good.
bool faultingRefused = false;

// Small enough for a low limit on locked memory; the lock is let go at once.
constexpr std::uintptr_t kMostAtOnce = std::uintptr_t{256} << 10;
// The lists fill side by side, each in proportion to its size: every
// round brings the same share of each in.
constexpr std::uintptr_t kRounds = 64;

// False when the first lock of all was refused.
bool BringIn(Region& region, std::uintptr_t step, bool& lockedBefore) {
    const std::uintptr_t length = std::min(step, region.end - region.next);
    void* start = reinterpret_cast<void*>(region.next);
    if (VirtualLock(start, length)) {
        VirtualUnlock(start, length);
        lockedBefore = true;
        region.next += length;
        return true;
    }
    // Storage freed meanwhile (a list that moved): its region is dropped.
    region.next = region.end;
    return lockedBefore;
}

DWORD WINAPI FaultIn(void*) {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_IDLE);
    bool lockedBefore = false;
    for (;;) {
        Region regions[kMostRegions];
        AcquireSRWLockExclusive(&regionsLock);
        while (pendingCount == 0) SleepConditionVariableSRW(&regionsAdded, &regionsLock, INFINITE, 0);
        const int count = pendingCount;
        std::copy(pending, pending + count, regions);
        pendingCount = 0;
        ReleaseSRWLockExclusive(&regionsLock);

        std::uintptr_t steps[kMostRegions];
        for (int k = 0; k < count; ++k) {
            const std::uintptr_t share = (regions[k].end - regions[k].next) / kRounds;
            steps[k] = std::clamp((share + kPageBytes - 1) & ~(kPageBytes - 1), kPageBytes, kMostAtOnce);
        }
        for (bool more = true; more;) {
            more = false;
            for (int k = 0; k < count; ++k) {
                if (regions[k].next >= regions[k].end) continue;
                if (!BringIn(regions[k], steps[k], lockedBefore)) {
                    AcquireSRWLockExclusive(&regionsLock);
                    faultingRefused = true;
                    ReleaseSRWLockExclusive(&regionsLock);
                    return 0;
                }
                more = more || regions[k].next < regions[k].end;
            }
        }
    }
}

}  // namespace

void FaultInSoon(const void* start, std::size_t bytes) {
    // Whole pages inside the storage only: the pages at its ends may hold
    // other blocks, which the lock would not harm but need not reach.
    const WholePages pages(start, bytes, kPageBytes);
    if (start == nullptr || pages.None()) return;
    AcquireSRWLockExclusive(&regionsLock);
    if (!faultingRefused && pendingCount < kMostRegions) {
        pending[pendingCount++] = Region{pages.first, pages.end};
        if (!faulterStarted) {
            // Left running: the process's end stops it.
            HANDLE thread = CreateThread(nullptr, 64 * 1024, FaultIn, nullptr, STACK_SIZE_PARAM_IS_A_RESERVATION,
                                         nullptr);
            faulterStarted = true;
            if (thread != nullptr) {
                CloseHandle(thread);
            } else {
                faultingRefused = true;
                pendingCount = 0;
            }
        }
    }
    ReleaseSRWLockExclusive(&regionsLock);
    WakeConditionVariable(&regionsAdded);
}

void FaultInNow(const void* start, std::size_t bytes) {
    const WholePages pages(start, bytes, kPageBytes);
    if (start == nullptr || pages.None()) return;
    AcquireSRWLockShared(&regionsLock);
    const bool refused = faultingRefused;
    ReleaseSRWLockShared(&regionsLock);
    if (refused) return;
    Region region{pages.first, pages.end};
    bool lockedBefore = true;  // a refusal here ends nothing for the faulter
    while (region.next < region.end) BringIn(region, kMostAtOnce, lockedBefore);
}

}  // namespace platform
