// Text files as the host and the settings file use them: a byte-order mark
// picks the encoding (none means the ANSI code page), lines end with CR LF,
// CR or LF, and a NUL ends the text.
#include "platform/Platform.h"

namespace platform {
namespace {

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text) {
    if (bytes.size() % 2 != 0) return false;
    text.resize(bytes.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned first = p[2 * i];
        const unsigned second = p[2 * i + 1];
        text[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return true;
}

void CutAtNul(std::u16string& text) {
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
}

}  // namespace

bool DecodeTextImage(std::string_view bytes, std::u16string& text, TextEncoding& encoding) {
    text.clear();
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        encoding = TextEncoding::Utf8Bom;
        if (!DecodeUtf8(bytes.substr(3), text)) return false;
    } else if (StartsWith(bytes, "\xFF\xFE")) {
        encoding = TextEncoding::Utf16LE;
        if (!DecodeUtf16(bytes.substr(2), false, text)) return false;
    } else if (StartsWith(bytes, "\xFE\xFF")) {
        encoding = TextEncoding::Utf16BE;
        if (!DecodeUtf16(bytes.substr(2), true, text)) return false;
    } else {
        encoding = TextEncoding::Ansi;
        // In code page 932 a zero byte is always U+0000 (a lead byte before
        // it stands alone), so cutting the bytes first gives the same text.
        text = DecodeAnsi(bytes.substr(0, bytes.find('\0')));
        return true;
    }
    CutAtNul(text);
    return true;
}

void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = start;
        while (end < n && text[end] != u'\r' && text[end] != u'\n') ++end;
        onLine(text.substr(start, end - start));
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
}

bool ReadTextFile(const std::u16string& path, std::u16string& text, TextEncoding& encoding) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    return DecodeTextImage(bytes, text, encoding);
}

// Lines are gathered into chunks at line boundaries, so a surrogate pair is
// never split between two conversions, and each chunk is encoded straight
// onto the end of one byte buffer.
bool WriteTextFileLines(const std::u16string& path, const std::u16string* lines, std::size_t count,
                        bool utf8WithMark) {
    constexpr std::size_t chunkUnits = 1 << 16;
    std::size_t totalUnits = 0;
    for (std::size_t k = 0; k < count; ++k) totalUnits += lines[k].size() + 2;

    std::string bytes;
    bytes.reserve(totalUnits + totalUnits / 4 + 3);
    if (utf8WithMark) bytes = "\xEF\xBB\xBF";
    std::u16string chunk;
    chunk.reserve(chunkUnits + 2);
    auto flush = [&] {
        bytes += utf8WithMark ? EncodeUtf8(chunk) : EncodeAnsi(chunk);
        chunk.clear();
    };
    for (std::size_t k = 0; k < count; ++k) {
        if (!chunk.empty() && chunk.size() + lines[k].size() + 2 > chunkUnits) flush();
        chunk += lines[k];
        chunk += u"\r\n";
    }
    if (!chunk.empty()) flush();
    return ReplaceFileAtomically(path, bytes);
}

}  // namespace platform
