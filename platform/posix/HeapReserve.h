// Between the heap's reserve (Memory.cpp) and the files read into a model
// (Files.cpp), on POSIX only.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Where PrepareHeapForLargeFiles reserved the heap and the kernel gives it
// no huge pages: has a second thread, at the idle priority, fault in the
// first `bytes` of the reserve, so that the kernel clears those pages on a
// core that would otherwise wait, not on a working one when it first writes
// them. The pages hold nothing until they are allocated. Does nothing
// elsewhere.
void FaultInHeapAhead(std::size_t bytes);

// Whether the kernel's setting for transparent huge pages (the line it
// shows, the mode in force in brackets) gives them to a reserve advised
// for them.
bool HugePagesOffered(std::string_view setting);

}  // namespace platform
