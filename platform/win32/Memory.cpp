// The heap for large selections: Windows needs no preparation here.
#include "platform/Platform.h"

namespace platform {

void PrepareHeapForLargeFiles() {}

}  // namespace platform
