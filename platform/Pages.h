// The whole pages inside a range of memory: what the system may be asked to
// bring in or let go without reaching the bytes around the range. Shared by
// both halves of the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// Windows' page on x86-64 (POSIX asks the system).
inline constexpr std::uintptr_t kPageBytes = 4096;

struct WholePages {
    std::uintptr_t first = 0;  // the first page's address
    std::uintptr_t end = 0;    // past the last page; not above first when none

    WholePages(const void* start, std::size_t bytes, std::uintptr_t pageSize)
        : first((reinterpret_cast<std::uintptr_t>(start) + pageSize - 1) & ~(pageSize - 1)),
          end((reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(pageSize - 1)) {}

    bool None() const { return end <= first; }
    void* Start() const { return reinterpret_cast<void*>(first); }
    std::size_t Bytes() const { return static_cast<std::size_t>(end - first); }
};

}  // namespace platform
