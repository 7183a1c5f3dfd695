// POSIX has no asynchronous key state and no system beep we want from a
// command-line run.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

namespace platform {

bool os::EscapeKeyState() { return false; }

void Beep(unsigned) {}

void ReadyEscapeKey() {}

}  // namespace platform
