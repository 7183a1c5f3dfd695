// The whole-text forms of the code page's piecewise conversions, the same
// on every system.
#include "platform/Platform.h"

namespace platform {

std::u16string DecodeAnsi(std::string_view bytes) {
    std::u16string text;
    DecodeAnsiInto(bytes, text);
    return text;
}

std::string EncodeAnsi(std::u16string_view text) {
    std::string bytes;
    AppendAnsi(text, bytes);
    return bytes;
}

}  // namespace platform
