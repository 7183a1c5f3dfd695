// How the model's lists grow. The host's selections can be large, and the
// lists keep a capacity apart from their count: size() is the capacity, the
// count field says how many entries are valid.
#pragma once

#include <cstddef>
#include <vector>

namespace jww {

inline constexpr int kGrowthChunk = 1000;

// Appends one entry: increments count and, when the new count leaves
// remainder 1 on division by the chunk, sets the capacity to count + 999.
// A count that an application pushed past the capacity grows the list too,
// so the new entry is never written outside it. Returns the new entry,
// reset to its initial value; the reference holds until the next append.
template <class T>
T& AppendSlot(std::vector<T>& list, int& count) {
    ++count;
    if (count % kGrowthChunk == 1 || static_cast<std::size_t>(count) > list.size()) {
        const int chunks = (count + kGrowthChunk - 1) / kGrowthChunk;
        list.resize(static_cast<std::size_t>(chunks) * kGrowthChunk);
    }
    T& entry = list[static_cast<std::size_t>(count) - 1];
    entry = T{};
    return entry;
}

}  // namespace jww
