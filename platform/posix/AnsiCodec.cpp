// The ANSI code page on POSIX: code page 932 through iconv, made to give
// exactly what Windows' own conversion gives, so that both builds read and
// write the host's files alike. Measured differences from glibc's CP932:
// - five single bytes glibc rejects are mapped one to one by Windows
//   (0x80, 0xA0, 0xFD..0xFF);
// - a byte or pair Windows cannot map becomes U+30FB, its default character:
//   a lead byte takes the following byte with it unless that byte is NUL or
//   the text ends;
// - nine characters glibc writes by best fit are not in Windows' table
//   (they become "?" there).
// ASCII never reaches iconv: files are mostly ASCII and can be large.
// Other characters reach it once each (CodecCache).
#include "platform/Platform.h"

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <memory>

#include "platform/EightUnits.h"

namespace platform {
namespace {

constexpr char16_t windowsDefaultChar = 0x30FB;

bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

struct ByteAndUnit {
    unsigned char byte;
    char16_t unit;
};
// Single bytes outside glibc's table.
constexpr ByteAndUnit singleByteExtras[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};
// Characters whose bytes are fixed here, before iconv sees them: the
// extras above, and best-fit characters Windows does not write.
constexpr ByteAndUnit fixedEncodings[] = {
    {0x80, 0x0080}, {'?', 0x00A2}, {'?', 0x00A3}, {'?', 0x00A5}, {'?', 0x00AC},
    {'?', 0x2014},  {'?', 0x2016}, {'?', 0x203E}, {'?', 0x2212}, {'?', 0x301C},
    {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

char16_t SingleByteExtra(unsigned char b) {
    for (const auto& e : singleByteExtras) {
        if (e.byte == b) return e.unit;
    }
    return 0;
}

bool FixedEncoding(char16_t unit, char& byte) {
    if (unit > 0xF8F3 || (unit > 0x00AC && unit < 0x2014)) return false;
    for (const auto& e : fixedEncodings) {
        if (e.unit == unit) {
            byte = static_cast<char>(e.byte);
            return true;
        }
    }
    return false;
}

constexpr const char* nativeUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One converter per direction, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : handle_(iconv_open(to, from)) {}
    ~Converter() {
        if (Usable()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool Usable() const { return handle_ != reinterpret_cast<iconv_t>(-1); }
    // iconv's result; in and out advance past what was converted.
    std::size_t Convert(char*& in, std::size_t& inLeft, char*& out, std::size_t& outLeft) {
        return iconv(handle_, &in, &inLeft, &out, &outLeft);
    }
    void Reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t handle_;
};

Converter& Decoder() {
    thread_local Converter converter(nativeUtf16, "CP932");
    return converter;
}

Converter& Encoder() {
    thread_local Converter converter("CP932", nativeUtf16);
    return converter;
}

void PutUnit(char*& out, std::size_t& outLeft, char16_t unit) {
    std::memcpy(out, &unit, sizeof unit);
    out += sizeof unit;
    outLeft -= sizeof unit;
}

// A run of non-ASCII characters (a lead byte's ASCII trail included).
void DecodeRun(std::string_view run, std::u16string& text) {
    const std::size_t start = text.size();
    text.resize(start + run.size());  // never more than one unit per byte
    char* out = reinterpret_cast<char*>(text.data() + start);
    std::size_t outLeft = run.size() * sizeof(char16_t);
    char* in = const_cast<char*>(run.data());
    std::size_t inLeft = run.size();
    Converter& decoder = Decoder();
    while (inLeft > 0) {
        if (decoder.Usable()) {
            decoder.Reset();
            if (decoder.Convert(in, inLeft, out, outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) break;
        }
        const auto b = static_cast<unsigned char>(*in);
        std::size_t taken = 1;
        char16_t unit = SingleByteExtra(b);
        if (unit == 0) {
            unit = windowsDefaultChar;
            if (IsLeadByte(b) && inLeft >= 2 && in[1] != 0) taken = 2;
        }
        PutUnit(out, outLeft, unit);
        in += taken;
        inLeft -= taken;
    }
    text.resize(static_cast<std::size_t>(reinterpret_cast<char16_t*>(out) - text.data()));
}

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// A run of non-ASCII units without fixed encodings.
void EncodeRun(std::u16string_view run, std::string& bytes) {
    const std::size_t start = bytes.size();
    bytes.resize(start + run.size() * 2);  // at most two bytes per unit
    char* out = bytes.data() + start;
    std::size_t outLeft = run.size() * 2;
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(run.data()));
    std::size_t inLeft = run.size() * sizeof(char16_t);
    Converter& encoder = Encoder();
    while (inLeft > 0) {
        if (encoder.Usable()) {
            encoder.Reset();
            if (encoder.Convert(in, inLeft, out, outLeft) != static_cast<std::size_t>(-1)) break;
            if (errno == E2BIG) break;
        }
        // Not in the code page: one "?" per character, a pair being one.
        char16_t unit;
        std::memcpy(&unit, in, sizeof unit);
        std::size_t taken = sizeof(char16_t);
        if (IsHighSurrogate(unit) && inLeft >= 2 * sizeof(char16_t)) {
            char16_t following;
            std::memcpy(&following, in + sizeof(char16_t), sizeof following);
            if (IsLowSurrogate(following)) taken *= 2;
        }
        *out++ = '?';
        --outLeft;
        in += taken;
        inLeft -= taken;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

// Characters met once are remembered: iconv costs a call per run of
// Japanese text, and a drawing repeats a small set of characters a million
// times. The code page is stateless, so a character decodes and encodes
// the same alone as inside a run. 0 marks what is not known yet: no byte
// but NUL gives U+0000, and no character but U+0000 gives no bytes.
struct CodecCache {
    char16_t single[256] = {};      // a byte that is not followed by a trail
    char16_t pair[65536] = {};      // lead << 8 | trail
    std::uint32_t encoded[65536] = {};  // byte count << 16 | bytes
};

CodecCache& Cache() {
    thread_local auto cache = std::make_unique<CodecCache>();
    return *cache;
}

char16_t DecodeAlone(std::string_view character) {
    std::u16string unit;
    DecodeRun(character, unit);
    return unit[0];
}

// Writes the bytes of one unit that is neither ASCII, a surrogate, nor one
// of the fixed encodings, and moves out past them.
void EncodeUnit(char16_t unit, char*& out) {
    std::uint32_t& known = Cache().encoded[unit];
    if (known == 0) {
        std::string alone;
        EncodeRun(std::u16string_view(&unit, 1), alone);  // one or two bytes
        known = static_cast<std::uint32_t>(alone.size()) << 16;
        for (const char b : alone) known = (known & 0xFFFF0000u) | ((known << 8) & 0xFF00u) | static_cast<unsigned char>(b);
    }
    if ((known >> 16) == 2) *out++ = static_cast<char>((known >> 8) & 0xFF);
    *out++ = static_cast<char>(known & 0xFF);
}

}  // namespace

void DecodeAnsiInto(std::string_view bytes, std::u16string& text) {
    // Never more than one unit per byte. Only what the text did not hold
    // before is cleared first: a reused buffer is written over as it is.
    if (text.size() < bytes.size()) text.resize(bytes.size());
    char16_t* out = text.data();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    CodecCache& cache = Cache();
    std::size_t i = 0;
    while (i < n) {
        // Most of a drawing is ASCII: eight bytes at a time while it lasts.
        i = WidenAscii(in, i, n, out);
        if (i == n) break;
        const unsigned char b = in[i];
        if (b < 0x80) {
            *out++ = b;
            ++i;
        } else if (IsLeadByte(b) && i + 1 < n && in[i + 1] != 0) {
            char16_t& unit = cache.pair[(b << 8) | in[i + 1]];
            if (unit == 0) unit = DecodeAlone(bytes.substr(i, 2));
            *out++ = unit;
            i += 2;
        } else {
            char16_t& unit = cache.single[b];
            if (unit == 0) unit = DecodeAlone(bytes.substr(i, 1));
            *out++ = unit;
            ++i;
        }
    }
    text.resize(static_cast<std::size_t>(out - text.data()));
}

void AppendAnsi(std::u16string_view text, std::string& bytes) {
    const std::size_t n = text.size();
    const std::size_t start = bytes.size();
    bytes.resize(start + 2 * n);  // never more than two bytes per unit
    char* out = bytes.data() + start;
    std::size_t i = 0;
    char fixed = 0;
    while (i < n) {
        // Mostly ASCII, as in decoding: eight units at a time while it
        // lasts, then four.
        i = NarrowAscii(text.data(), i, n, out);
        while (i + 4 <= n && AreAsciiUnits(text.data() + i)) {
            for (std::size_t k = 0; k < 4; ++k) out[k] = static_cast<char>(text[i + k]);
            out += 4;
            i += 4;
        }
        if (i == n) break;
        const char16_t u = text[i];
        if (u < 0x80) {
            *out++ = static_cast<char>(u);
            ++i;
            continue;
        }
        if (FixedEncoding(u, fixed)) {
            *out++ = fixed;
            ++i;
            continue;
        }
        if (!IsHighSurrogate(u) && !IsLowSurrogate(u)) {
            EncodeUnit(u, out);
            ++i;
            continue;
        }
        // A pair is one character, and is written as one "?".
        std::size_t end = i + 1;
        while (end < n && text[end] >= 0x80 && !FixedEncoding(text[end], fixed)) ++end;
        bytes.resize(static_cast<std::size_t>(out - bytes.data()));
        EncodeRun(text.substr(i, end - i), bytes);
        const std::size_t written = bytes.size();
        bytes.resize(written + 2 * (n - end));
        out = bytes.data() + written;
        i = end;
    }
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

}  // namespace platform
