// The heap for large selections: Windows needs no preparation here.
#include "platform/Platform.h"

namespace platform {

void PrepareHeapForLargeFiles() {}

void FaultInHeapAhead(std::size_t) {}

void NoteReaderStarted() {}

}  // namespace platform
