// UTF-8 <-> UTF-16. Strict on reading (no overlong forms, no encoded
// surrogates, nothing above U+10FFFF), so that a damaged file is refused
// rather than read wrongly.
#include "platform/Platform.h"

#include "platform/EightUnits.h"

#include <cstdint>

namespace platform {
namespace {

// Reads bytes by the strict rules, handing each UTF-16 unit to put; false
// at the first byte that breaks them. Checking alone passes a put that
// keeps nothing, which the compiler drops with its stores.
template <class Put>
bool ReadUtf8(std::string_view bytes, Put put) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        // Most of a drawing is ASCII: eight bytes at a time while it lasts.
        while (i + 8 <= n && IsAsciiOnly(p + i)) {
            for (std::size_t k = 0; k < 8; ++k) put(static_cast<char16_t>(p[i + k]));
            i += 8;
        }
        if (i == n) break;
        const unsigned char b0 = p[i];
        if (b0 < 0x80) {
            put(static_cast<char16_t>(b0));
            ++i;
            continue;
        }
        int length = 0;
        std::uint32_t code = 0;
        std::uint32_t lowest = 0;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            length = 2;
            code = b0 & 0x1Fu;
            lowest = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            length = 3;
            code = b0 & 0x0Fu;
            lowest = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            length = 4;
            code = b0 & 0x07u;
            lowest = 0x10000;
        } else {
            return false;
        }
        if (n - i < static_cast<std::size_t>(length)) return false;
        for (int k = 1; k < length; ++k) {
            const unsigned char b = p[i + static_cast<std::size_t>(k)];
            if ((b & 0xC0) != 0x80) return false;
            code = (code << 6) | (b & 0x3Fu);
        }
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x10000) {
            code -= 0x10000;
            put(static_cast<char16_t>(0xD800 + (code >> 10)));
            put(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            put(static_cast<char16_t>(code));
        }
        i += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

bool DecodeUtf8(std::string_view bytes, std::u16string& out) {
    out.resize(bytes.size());  // never more units than bytes
    char16_t* w = out.data();
    if (!ReadUtf8(bytes, [&w](char16_t unit) { *w++ = unit; })) return false;
    out.resize(static_cast<std::size_t>(w - out.data()));
    return true;
}

bool IsStrictUtf8(std::string_view bytes) {
    return ReadUtf8(bytes, [](char16_t) {});
}

std::string EncodeUtf8(std::u16string_view text) {
    std::string out;
    AppendUtf8(text, out);
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
    const std::size_t n = text.size();
    const std::size_t start = out.size();
    out.resize(start + 3 * n);  // at most three bytes per unit
    char* w = out.data() + start;
    std::size_t i = 0;
    while (i < n) {
        // An answer is mostly ASCII: eight units at a time while it lasts.
        i = NarrowAscii(text.data(), i, n, w);
        if (i == n) break;
        std::uint32_t code = text[i];
        if (code < 0x80) {
            *w++ = static_cast<char>(code);
            ++i;
            continue;
        }
        if (code >= 0xD800 && code <= 0xDFFF) {
            if (IsLoneSurrogate(text, i)) {
                code = 0xFFFD;
            } else {
                code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
                ++i;
            }
        }
        ++i;
        if (code < 0x800) {
            *w++ = static_cast<char>(0xC0 | (code >> 6));
        } else if (code < 0x10000) {
            *w++ = static_cast<char>(0xE0 | (code >> 12));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        } else {
            *w++ = static_cast<char>(0xF0 | (code >> 18));
            *w++ = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            *w++ = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        }
        *w++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    out.resize(static_cast<std::size_t>(w - out.data()));
}

}  // namespace platform
