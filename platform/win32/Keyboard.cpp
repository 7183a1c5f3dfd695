// The Escape key and the beep on Windows. Both live in user32, which is
// loaded when first needed rather than with the program: under Wine loading
// it takes about 50 ms, longer than reading a 10 MB file, and most of
// k417cli's commands never ask.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

#include <windows.h>

namespace platform {
namespace {

using KeyStateCall = SHORT(WINAPI*)(int);
using BeepCall = BOOL(WINAPI*)(UINT);

struct User32 {
    KeyStateCall keyState = nullptr;
    BeepCall beep = nullptr;
};

template <class Call>
Call Find(HMODULE module, const char* name) {
    // Through a plain function pointer: the system's type for any export.
    return reinterpret_cast<Call>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

const User32& Calls() {
    static const User32 calls = [] {
        User32 found;
        if (HMODULE module = LoadLibraryW(L"user32.dll")) {
            found.keyState = Find<KeyStateCall>(module, "GetAsyncKeyState");
            found.beep = Find<BeepCall>(module, "MessageBeep");
        }
        return found;
    }();
    return calls;
}

}  // namespace

void ReadyEscapeKey() { Calls(); }

// The key-down bit of the asynchronous state; the stroke is not consumed.
bool os::EscapeKeyState() {
    const KeyStateCall keyState = Calls().keyState;
    return keyState != nullptr && (keyState(VK_ESCAPE) & 0x8000) != 0;
}

void Beep(unsigned type) {
    if (const BeepCall beep = Calls().beep) beep(type);
}

}  // namespace platform
