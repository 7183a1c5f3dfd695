// 0-based text helpers, counted in UTF-16 code units. They clip instead of
// failing; a surrogate pair is two units here like everywhere else.
#include "common/MyFunc.h"

namespace {

bool IsHalfWidthUnit(char16_t c) { return (c >= 0x0020 && c <= 0x007E) || (c >= 0xFF61 && c <= 0xFF9F); }

}  // namespace

int TextLength(const std::u16string& s) { return static_cast<int>(s.size()); }

// The caller keeps the index inside the text; outside it gives "".
std::u16string TextCharAt(const std::u16string& s, int index) {
    if (index < 0 || index >= TextLength(s)) return {};
    return std::u16string(1, s[static_cast<std::size_t>(index)]);
}

int TextIndexOf(const std::u16string& sought, const std::u16string& searched) {
    if (sought.empty()) return -1;
    const std::size_t at = searched.find(sought);
    return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

std::u16string TextFrom(const std::u16string& s, int index) {
    if (index < 0) index = 0;
    if (index >= TextLength(s)) return {};
    return s.substr(static_cast<std::size_t>(index));
}

// A negative index becomes 0 without shortening the count.
std::u16string TextMid(const std::u16string& s, int index, int count) {
    if (index < 0) index = 0;
    if (count <= 0 || index >= TextLength(s)) return {};
    return s.substr(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
}

// A wide character that would pass the budget ends the run even when a
// narrower one after it would still fit. A negative start counts as 0.
std::u16string TextLeftBytes(const std::u16string& s, int start, int budget, int& next) {
    int index = start < 0 ? 0 : start;
    int bytes = 0;
    const int length = TextLength(s);
    const int first = index;
    while (index < length) {
        const int weight = IsHalfWidthUnit(s[static_cast<std::size_t>(index)]) ? 1 : 2;
        if (bytes + weight > budget) break;
        bytes += weight;
        ++index;
    }
    next = index;
    if (index == first) return {};
    return s.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(index - first));
}

std::u16string TextStripBlanks(const std::u16string& s) {
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (c > 0x0020 && c != 0x3000) out += c;
    }
    return out;
}

bool IsHalfWidth(const std::u16string& ch) { return !ch.empty() && IsHalfWidthUnit(ch[0]); }

int SurrogateKind(const std::u16string& ch) {
    if (ch.empty()) return 0;
    const char16_t c = ch[0];
    if (c >= 0xD800 && c <= 0xDBFF) return 1;
    if (c >= 0xDC00 && c <= 0xDFFF) return 2;
    return 0;
}
