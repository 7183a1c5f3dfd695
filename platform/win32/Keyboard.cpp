// The Escape key and the beep on Windows.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

#include <windows.h>

namespace platform {

// The key-down bit of the asynchronous state; the stroke is not consumed.
bool os::EscapeKeyState() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

void Beep(unsigned type) { MessageBeep(type); }

}  // namespace platform
