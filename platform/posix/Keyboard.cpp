// POSIX has no asynchronous key state and no system beep we want from a
// command-line run: Escape is never down unless a test says so.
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
    return override ? override() : false;
}

void SetEscapeKeyOverride(std::function<bool()> override) { EscapeOverride() = std::move(override); }

void Beep(unsigned) {}

}  // namespace platform
