// The questions MyFunc puts to the platform.
#include "common/MyFunc.h"
#include "platform/Platform.h"

bool FileFound(const std::u16string& fn) { return !fn.empty() && platform::FileExists(fn); }

// Paths this long are refused before the file system is asked, as are names
// with a NUL that the file system would silently cut short.
bool DeleteFileQuiet(const std::u16string& fn) {
    constexpr std::size_t tooLong = 248;
    if (fn.empty() || fn.size() >= tooLong) return false;
    if (fn.find(u'\0') != std::u16string::npos) return false;
    return platform::DeleteFileNamed(fn);
}

bool EscapePressed() { return platform::EscapeKeyDown(); }
