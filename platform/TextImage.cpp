// Text files as the host and the settings file use them: a byte-order mark
// picks the encoding (none means the ANSI code page), lines end with CR LF,
// CR or LF, and a NUL ends the text.
#include "platform/Platform.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/EightUnits.h"

namespace platform {
namespace {

struct Mark {
    std::string_view bytes;
    TextEncoding encoding;
};
constexpr Mark kMarks[] = {
    {"\xEF\xBB\xBF", TextEncoding::Utf8Bom},
    {"\xFF\xFE", TextEncoding::Utf16LE},
    {"\xFE\xFF", TextEncoding::Utf16BE},
};

// Where the line that starts at `from` ends: the first CR or LF, or the end.
// Eight units are compared at once, the first line end found in the mask.
std::size_t LineEnd(std::u16string_view text, std::size_t from) {
    const char16_t* p = text.data();
    const std::size_t n = text.size();
    std::size_t i = from;
    for (; i + 8 <= n; i += 8) {
        const EightUnits v = LoadEightUnits(p + i);
        const int lane = FirstLaneSet((v == SplatUnits(u'\r')) | (v == SplatUnits(u'\n')));
        if (lane < 8) return i + static_cast<std::size_t>(lane);
    }
    for (; i < n; ++i)
        if (p[i] == u'\r' || p[i] == u'\n') return i;
    return n;
}

// The one loop behind every line reader here.
template <class OnLine>
void EachLine(std::u16string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    const std::size_t n = text.size();
    while (start < n) {
        std::size_t end = LineEnd(text, start);
        onLine(text.substr(start, end - start));
        if (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ++end;
        start = end + 1;
    }
}

// An image in the machine's own byte order is already the text.
bool DecodeUtf16(std::string_view bytes, bool bigEndian, std::u16string& text) {
    if (bytes.size() % 2 != 0) return false;
    const std::size_t count = bytes.size() / 2;
    text.resize(count);
    char16_t* out = text.data();
    const bool native = bigEndian == (std::endian::native == std::endian::big);
    if (native) {
        std::memcpy(out, bytes.data(), count * 2);
        return true;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned first = p[2 * i];
        const unsigned second = p[2 * i + 1];
        out[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    return true;
}

void CutAtNul(std::u16string& text) {
    const std::size_t nul = text.find(u'\0');
    if (nul != std::u16string::npos) text.resize(nul);
}

}  // namespace

TextEncoding EncodingOfMark(std::string_view bytes) {
    for (const Mark& mark : kMarks)
        if (bytes.substr(0, mark.bytes.size()) == mark.bytes) return mark.encoding;
    return TextEncoding::Ansi;
}

std::size_t MarkBytes(TextEncoding encoding) {
    for (const Mark& mark : kMarks)
        if (mark.encoding == encoding) return mark.bytes.size();
    return 0;
}

bool DecodeTextImage(std::string_view bytes, std::u16string& text, TextEncoding& encoding) {
    text.clear();
    encoding = EncodingOfMark(bytes);
    const std::string_view body = bytes.substr(MarkBytes(encoding));
    if (encoding == TextEncoding::Ansi) {
        // In code page 932 a zero byte is always U+0000 (a lead byte before
        // it stands alone), so cutting the bytes first gives the same text.
        text = DecodeAnsi(body.substr(0, body.find('\0')));
        return true;
    }
    const bool decoded = encoding == TextEncoding::Utf8Bom
                             ? DecodeUtf8(body, text)
                             : DecodeUtf16(body, encoding == TextEncoding::Utf16BE, text);
    if (!decoded) return false;
    CutAtNul(text);
    return true;
}

void ForEachLine(std::u16string_view text, const std::function<void(std::u16string_view)>& onLine) {
    EachLine(text, onLine);
}

namespace {

// A large file is decoded a piece of about this many bytes at a time.
constexpr std::size_t kPieceBytes = std::size_t{1} << 17;
constexpr std::size_t kReleaseBytes = std::size_t{1} << 20;

// Code unit k of an image of 1-byte or 2-byte units.
struct Units {
    std::string_view bytes;
    int width;       // 1, or 2 for UTF-16
    bool bigEndian;  // of 2-byte units
    std::size_t size() const { return bytes.size() / static_cast<std::size_t>(width); }
    unsigned operator[](std::size_t k) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
        if (width == 1) return p[k];
        return bigEndian ? (p[2 * k] << 8) | p[2 * k + 1] : (p[2 * k + 1] << 8) | p[2 * k];
    }
};

// The index of the first zero unit, or the count of units.
std::size_t FirstNul(const Units& units) {
    if (units.width == 1) return FirstZeroByte(units.bytes.data(), units.bytes.size());
    const std::size_t n = units.size();
    std::size_t k = 0;
    // A zero unit is zero in either byte order; eight are compared at once.
    for (; k + 8 <= n; k += 8) {
        const int lane = FirstLaneSet(LoadEightUnits(units.bytes.data() + 2 * k) == SplatUnits(0));
        if (lane < 8) return k + static_cast<std::size_t>(lane);
    }
    while (k < n && units[k] != 0) ++k;
    return k;
}

// Where the piece that starts at unit `start` ends: after the first CR or LF
// unit at least a piece's length in, but never between CR and LF. Those
// units are ASCII, so in every encoding a character ends with them and each
// piece decodes alone exactly as inside the whole.
std::size_t PieceEnd(const Units& units, std::size_t start) {
    const std::size_t n = units.size();
    std::size_t k = start + kPieceBytes / static_cast<std::size_t>(units.width);
    for (; k < n; ++k) {
        const unsigned u = units[k];
        if (u == '\n' || (u == '\r' && (k + 1 == n || units[k + 1] != '\n'))) return k + 1;
    }
    return n;
}

bool DecodePiece(std::string_view piece, TextEncoding encoding, std::u16string& text) {
    switch (encoding) {
        case TextEncoding::Ansi: DecodeAnsiInto(piece, text); return true;
        case TextEncoding::Utf8Bom: return DecodeUtf8(piece, text);
        case TextEncoding::Utf16LE: return DecodeUtf16(piece, false, text);
        case TextEncoding::Utf16BE: return DecodeUtf16(piece, true, text);
    }
    return false;
}

}  // namespace

bool ImageLinePieces::Open(std::string_view bytes, TextEncoding& encoding) {
    encoding = EncodingOfMark(bytes);
    const Units units{bytes.substr(MarkBytes(encoding)), IsUtf16(encoding) ? 2 : 1,
                      encoding == TextEncoding::Utf16BE};
    units_ = {};
    start_ = end_ = released_ = 0;
    pending_.clear();
    if (units.bytes.size() % static_cast<std::size_t>(units.width) != 0) return false;
    // A damaged UTF-8 file is refused whole, so it is checked to its end,
    // past a NUL too, before any line is handed over.
    if (encoding == TextEncoding::Utf8Bom) {
        for (std::size_t start = 0; start < units.size();) {
            const std::size_t end = PieceEnd(units, start);
            if (!IsStrictUtf8(ImageBytesRead(units.bytes.substr(start, end - start), read_))) return false;
            start = end;
        }
    }
    units_ = units.bytes;
    unitBytes_ = units.width;
    bigEndian_ = units.bigEndian;
    encoding_ = encoding;
    end_ = units.size();
    return true;
}

// The last line of a piece waits in pending_, and only the first line of
// the next piece is joined to it; the other lines are handed over where
// they lie. After the last piece, a last line still waiting is handed over
// alone.
bool ImageLinePieces::Next(std::u16string& text, const std::function<void(std::u16string_view)>& onLine) {
    const Units units{units_, unitBytes_, bigEndian_};
    const std::size_t w = static_cast<std::size_t>(unitBytes_);
    if (start_ >= end_) {
        if (pending_.empty()) return false;
        text.clear();
        onLine(pending_);
        pending_.clear();
        return true;
    }
    std::size_t end = PieceEnd(units, start_);
    // The text ends at a NUL (in code page 932 and UTF-8 a zero byte is
    // always U+0000). It is looked for a piece at a time, so that the first
    // lines go out before the whole file has been looked through; a piece
    // cut by a NUL is what the text cut there gives.
    std::string_view piece = ImageBytesRead(units_.substr(start_ * w, (end - start_) * w), read_);
    const std::size_t nul = start_ + FirstNul(Units{piece, unitBytes_, bigEndian_});
    if (nul < end) {
        end_ = end = nul;
        piece = piece.substr(0, (end - start_) * w);
    }
    DecodePiece(piece, encoding_, text);
    // The bytes decoded are let go a megabyte or so at a time: each time
    // costs the system a round of its own.
    if ((end - released_) * w >= kReleaseBytes || end >= end_) {
        ImageBytesDone(units_.substr(released_ * w, (end - released_) * w));
        released_ = end;
    }
    start_ = end;
    const std::u16string_view decoded = text;
    const std::size_t lastEnd = decoded.find_last_of(u"\r\n");
    if (lastEnd == std::u16string_view::npos) {
        pending_ += decoded;
        return true;
    }
    std::size_t from = 0;
    if (!pending_.empty()) {
        // Neither half holds a line end before `first`, so the joined line
        // is what the whole text has there.
        std::size_t first = LineEnd(decoded, 0);
        pending_ += decoded.substr(0, first);
        onLine(pending_);
        if (decoded[first] == u'\r' && first + 1 <= lastEnd && decoded[first + 1] == u'\n') ++first;
        from = first + 1;
    }
    EachLine(decoded.substr(from, lastEnd + 1 - from), onLine);
    pending_.assign(decoded.substr(lastEnd + 1));
    return true;
}

bool ForEachImageLine(std::string_view bytes, TextEncoding& encoding,
                      const std::function<void(std::u16string_view)>& onLine) {
    ImageLinePieces pieces;
    if (!pieces.Open(bytes, encoding)) return false;
    std::u16string text;
    while (pieces.Next(text, onLine)) {
    }
    return true;
}

bool ReadTextFile(const std::u16string& path, std::u16string& text, TextEncoding& encoding) {
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return false;
    return DecodeTextImage(bytes, text, encoding);
}

}  // namespace platform
