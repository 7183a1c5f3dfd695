// How the model's lists grow. The host's selections can be large, and the
// lists keep a capacity apart from their count: size() is the capacity, the
// count field says how many entries are valid.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <new>
#include <stdexcept>
#include <vector>

#include "platform/Platform.h"

class TJGdata;

namespace jww {

inline constexpr int kGrowthChunk = 1000;
// A list's new storage up to this size is made resident whole when it moves.
inline constexpr std::size_t kWholeStorageAtMost = std::size_t{8} << 20;

// Moves the list into storage for `slots` entries, whose first
// `writtenSoon` (at most `slots`) entries are about to be written: those
// pages are made resident first, in one go, where a fault each would cost
// more than the move.
template <class T>
void MoveIntoStorage(std::vector<T>& list, std::size_t slots, std::size_t writtenSoon) {
    std::vector<T> grown;
    grown.reserve(slots);
    platform::FaultInNow(grown.data(), writtenSoon * sizeof(T));
    grown.insert(grown.end(), std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    list.swap(grown);
}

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
        const std::size_t size = static_cast<std::size_t>(chunks) * kGrowthChunk;
        // Doubling, as the list itself would grow. A small list will soon
        // fill its new storage: all of it is made resident at once.
        if (size > list.capacity()) {
            const std::size_t slots = std::max(size, 2 * list.size());
            MoveIntoStorage(list, slots, slots * sizeof(T) <= kWholeStorageAtMost ? slots : size);
        }
        list.resize(size);
    }
    T& entry = list[static_cast<std::size_t>(count) - 1];
    entry = T{};
    return entry;
}

// Sets storage aside for `slots` entries, so that AppendSlot fills the list
// up to there without moving it. Only storage: size() and the count stay as
// they are. A hint, so storage refused is no failure: the list grows as
// before.
template <class T>
void ReserveSlots(std::vector<T>& list, std::size_t slots) {
    if (slots <= list.capacity()) return;
    try {
        MoveIntoStorage(list, slots, list.size());
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

// Once `shareRead` of a file of `fileBytes` bytes has been read (a share
// never above the true one), sets storage aside in the order list and in
// every entity list for their final counts, extrapolated from their counts
// so far with some room. A file that changes along the way only grows its
// lists as before. Nothing is set aside where all together would take more
// than twice the file.
void ReserveForWholeFile(TJGdata& model, double shareRead, std::size_t fileBytes);

}  // namespace jww
