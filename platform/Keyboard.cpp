// The Escape key, and the seam through which a test holds it down.
#include "platform/OsSeam.h"
#include "platform/Platform.h"

#include <utility>

namespace platform {
namespace {

std::function<bool()>& EscapeOverride() {
    static std::function<bool()> override;
    return override;
}

}  // namespace

bool EscapeKeyDown() {
    const auto& override = EscapeOverride();
    return override ? override() : os::EscapeKeyState();
}

void SetEscapeKeyOverride(std::function<bool()> override) { EscapeOverride() = std::move(override); }

}  // namespace platform
