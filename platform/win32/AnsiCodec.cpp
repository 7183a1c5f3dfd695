// The ANSI code page on Windows: the system's own conversion (code page 932
// on a Japanese system). ASCII is converted here, eight characters at a
// time; only runs of other characters go to the system, cut so that a lead
// byte never loses its trail byte, and written straight into room made for
// the whole piece beforehand.
#include "platform/Platform.h"

#include <windows.h>

#include "platform/EightUnits.h"

namespace platform {
namespace {

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The most bytes the code page writes for one unit.
std::size_t MostBytesPerUnit() {
    CPINFO info{};
    return GetCPInfo(CP_ACP, &info) && info.MaxCharSize > 0 ? info.MaxCharSize : 4;
}

// A run of non-ASCII bytes into out, which has a unit of room per byte;
// returns the units written.
std::size_t DecodeRun(std::string_view run, char16_t* out) {
    const int written = MultiByteToWideChar(CP_ACP, 0, run.data(), static_cast<int>(run.size()),
                                            reinterpret_cast<wchar_t*>(out), static_cast<int>(run.size()));
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

// A run of non-ASCII units without surrogates into out, which has `room`
// bytes; returns the bytes written. WC_NO_BEST_FIT_CHARS keeps "é" from
// becoming "e"; the system writes "?" for what it cannot hold.
std::size_t EncodeRun(std::u16string_view run, char* out, std::size_t room) {
    static const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const int written = WideCharToMultiByte(CP_ACP, flags, reinterpret_cast<const wchar_t*>(run.data()),
                                            static_cast<int>(run.size()), out, static_cast<int>(room), nullptr,
                                            nullptr);
    return written > 0 ? static_cast<std::size_t>(written) : 0;
}

}  // namespace

void DecodeAnsiInto(std::string_view bytes, std::u16string& text) {
    // Never more than one unit per byte. Only what the text did not hold
    // before is cleared first: a reused buffer is written over as it is.
    if (text.size() < bytes.size()) text.resize(bytes.size());
    char16_t* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        i = WidenAscii(in, i, n, out);
        if (i == n) break;
        if (in[i] < 0x80) {
            *out++ = in[i++];
            continue;
        }
        std::size_t end = i;
        while (end < n && in[end] >= 0x80) end += (IsDBCSLeadByte(in[end]) && end + 1 < n && in[end + 1] != 0) ? 2 : 1;
        out += DecodeRun(bytes.substr(i, end - i), out);
        i = end;
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

// The system would write a surrogate pair as two "?"; it is one character,
// so pairs and lone halves are written as one "?" here.
void AppendAnsi(std::u16string_view text, std::string& bytes) {
    static const std::size_t unitBytes = MostBytesPerUnit();
    const std::size_t n = text.size();
    const std::size_t start = bytes.size();
    bytes.resize(start + unitBytes * n);
    char* out = bytes.data() + start;
    std::size_t i = 0;
    while (i < n) {
        i = NarrowAscii(text.data(), i, n, out);
        if (i == n) break;
        const char16_t u = text[i];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
            ++i;
            continue;
        }
        if (IsSurrogate(u)) {
            *out++ = '?';
            i += (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) ? 2 : 1;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && text[end] >= 0x80 && !IsSurrogate(text[end])) ++end;
        out += EncodeRun(text.substr(i, end - i), out, unitBytes * (end - i));
        i = end;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

}  // namespace platform
