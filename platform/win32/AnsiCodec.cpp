// The ANSI code page on Windows: the system's own conversion (code page 932
// on a Japanese system). ASCII is copied directly; only non-ASCII runs go
// to the system, cut so that a lead byte never loses its trail byte.
#include "platform/Platform.h"

#include <windows.h>

namespace platform {
namespace {

bool IsSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDFFF; }
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

void DecodeRun(std::string_view run, std::u16string& text) {
    const std::size_t start = text.size();
    text.resize(start + run.size());  // never more than one unit per byte
    const int written = MultiByteToWideChar(CP_ACP, 0, run.data(), static_cast<int>(run.size()),
                                            reinterpret_cast<wchar_t*>(text.data() + start),
                                            static_cast<int>(run.size()));
    text.resize(start + static_cast<std::size_t>(written > 0 ? written : 0));
}

// A run of non-ASCII units without surrogates. WC_NO_BEST_FIT_CHARS keeps
// "é" from becoming "e"; the system writes "?" for what it cannot hold.
void EncodeRun(std::u16string_view run, std::string& bytes) {
    static const DWORD flags = GetACP() == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    const std::size_t start = bytes.size();
    const std::size_t room = run.size() * 3;
    bytes.resize(start + room);
    const int written = WideCharToMultiByte(CP_ACP, flags, reinterpret_cast<const wchar_t*>(run.data()),
                                            static_cast<int>(run.size()), bytes.data() + start,
                                            static_cast<int>(room), nullptr, nullptr);
    bytes.resize(start + static_cast<std::size_t>(written > 0 ? written : 0));
}

}  // namespace

void DecodeAnsiInto(std::string_view bytes, std::u16string& text) {
    text.clear();
    text.reserve(bytes.size());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            text += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < n) {
            const auto c = static_cast<unsigned char>(bytes[end]);
            if (c < 0x80) break;
            end += (IsDBCSLeadByte(c) && end + 1 < n && bytes[end + 1] != 0) ? 2 : 1;
        }
        DecodeRun(bytes.substr(i, end - i), text);
        i = end;
    }
}

// The system would write a surrogate pair as two "?"; it is one character,
// so pairs and lone halves are written as one "?" here.
void AppendAnsi(std::u16string_view text, std::string& bytes) {
    bytes.reserve(bytes.size() + text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char16_t u = text[i];
        if (u < 0x80) {
            bytes += static_cast<char>(u);
            ++i;
            continue;
        }
        if (IsSurrogate(u)) {
            bytes += '?';
            i += (IsHighSurrogate(u) && i + 1 < n && IsLowSurrogate(text[i + 1])) ? 2 : 1;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && text[end] >= 0x80 && !IsSurrogate(text[end])) ++end;
        EncodeRun(text.substr(i, end - i), bytes);
        i = end;
    }
}

}  // namespace platform
