// The Escape key and the beep on Windows.
#include "platform/Platform.h"

#include <utility>

#include <windows.h>

namespace platform {
namespace {

std::function<bool()>& EscapeOverride() {
    static std::function<bool()> override;
    return override;
}

}  // namespace

// The key-down bit of the asynchronous state; the stroke is not consumed.
bool EscapeKeyDown() {
    const auto& override = EscapeOverride();
    if (override) return override();
    return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0;
}

void SetEscapeKeyOverride(std::function<bool()> override) { EscapeOverride() = std::move(override); }

void Beep(unsigned type) { MessageBeep(type); }

}  // namespace platform
