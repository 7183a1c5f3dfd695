// Between the heap's reserve (Memory.cpp) and the files read into a model
// (Files.cpp), on POSIX only.
#pragma once

#include <cstddef>

namespace platform {

// Where PrepareHeapForLargeFiles reserved the heap: has a second thread,
// at the idle priority, fault in the first `bytes` of the reserve, so that
// the kernel clears those pages on a core that would otherwise wait, not
// on a working one when it first writes them. The pages hold nothing until
// they are allocated. Does nothing where the heap was not prepared.
void FaultInHeapAhead(std::size_t bytes);

}  // namespace platform
