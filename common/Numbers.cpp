// Integers and reals as text, and the small arithmetic helpers. The real
// reader lives in TextToFloat.cpp.
#include "common/MyFunc.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int HexDigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Digits after a hex prefix: at most 8 significant ones, taken as a 32-bit
// pattern. False for no digits or anything else.
bool ReadHex(const std::u16string& s, std::size_t i, std::uint32_t& value) {
    if (i >= s.size()) return false;
    value = 0;
    int significant = 0;
    for (; i < s.size(); ++i) {
        int d = HexDigitValue(s[i]);
        if (d < 0) return false;
        if (value == 0 && d == 0) continue;
        if (++significant > 8) return false;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}

// Decimal digits up to the end; the magnitude saturates just past 2^31 so
// that the range test works on the value however many digits there are.
bool ReadDecimal(const std::u16string& s, std::size_t i, std::uint64_t& magnitude) {
    if (i >= s.size()) return false;
    constexpr std::uint64_t beyondRange = (std::uint64_t{1} << 31) + 1;
    magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(s[i] - u'0');
        if (magnitude > beyondRange) magnitude = beyondRange;
    }
    return true;
}

std::u16string Widen(const char* first, const char* last) {
    return std::u16string(first, last);
}

}  // namespace

// Grammar: ' '* [+-]? ( digits | ('$'|'x'|'X'|'0x'|'0X') hexdigits ), nothing after.
int TextToInt(const std::u16string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i >= s.size()) return 0;

    std::size_t hexStart = 0;
    if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
        hexStart = i + 1;
    } else if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hexStart = i + 2;
    }
    if (hexStart != 0) {
        std::uint32_t pattern = 0;
        if (!ReadHex(s, hexStart, pattern)) return 0;
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::uint64_t magnitude = 0;
    if (!ReadDecimal(s, i, magnitude)) return 0;
    const std::uint64_t limit = negative ? (std::uint64_t{1} << 31) : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) return 0;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                        : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

std::u16string IntToText(int v) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return Widen(buffer, result.ptr);
}

namespace {

// The significant digits of |v| rounded to 15, trailing zeros removed, and
// the decimal exponent of the first one. The shortest text that reads back
// as v is found much faster than a fixed number of digits; when it has at
// most 15 digits it is also the 15-digit rounding, because any decimal of
// 15 digits or fewer comes back unchanged from the nearest double (for
// normal doubles; subnormals carry fewer bits and take the long way).
// Most numbers of a drawing are short exact decimals. When the magnitude is
// the double nearest to m / 10^k for an integer m below 10^15 (m and 10^k
// exact doubles, so one correctly rounded division tells), the decimal
// m * 10^-k has at most 15 digits and is therefore the 15-digit rounding,
// found without a general conversion. Anything else returns 0.
int ExactDecimalDigits(double magnitude, char (&digits)[17], int& exponent) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return 0;
    // The decimal exponent, give or take one near a power of ten: a wrong
    // guess only makes the test below fail or find the same decimal.
    int e10 = 0;
    if (magnitude >= 1) {
        while (e10 < 14 && magnitude >= kPowers[e10 + 1]) ++e10;
    } else {
        while (e10 > -7 && magnitude * kPowers[-e10 + 1] < 10) --e10;
        --e10;
    }
    const int k = 14 - e10;
    if (k < 0 || k > 22) return 0;
    const double m = std::nearbyint(magnitude * kPowers[k]);
    if (!(m >= 1 && m < 1e15) || m / kPowers[k] != magnitude) return 0;
    char* end = std::to_chars(digits, digits + 16, static_cast<std::uint64_t>(m)).ptr;
    const int count = static_cast<int>(end - digits);
    exponent = count - 1 - k;
    int digitCount = count;
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;
    return digitCount;
}

int FifteenDigits(double v, char (&digits)[17], int& exponent) {
    char buffer[40];
    const double magnitude = std::fabs(v);
    if (const int count = ExactDecimalDigits(magnitude, digits, exponent)) return count;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const char* e = std::find(buffer, result.ptr, 'e');
    const int shortest = static_cast<int>(e - buffer) - (e - buffer > 1 ? 1 : 0);
    if (shortest > 15 || magnitude < std::numeric_limits<double>::min()) {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        e = std::find(buffer, result.ptr, 'e');
    }
    // buffer: d[.ddd]e(+|-)dd[d]
    int digitCount = 0;
    for (const char* p = buffer; p != e; ++p) {
        if (*p != '.') digits[digitCount++] = *p;
    }
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, exponent);
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;
    return digitCount;
}

}  // namespace

namespace {

// 15 significant digits, correctly rounded (ties to even) by to_chars; fixed
// notation for decimal exponents -4..14, else "d.dddE-x". Neither printf nor
// the locale is involved, so "." is always the separator. NaN and the
// infinities, which no reader produces, are written "0".
// The characters of FloatToText(v), written from `text` on; returns their end.
char* FormatFloat(double v, char (&text)[40]) {
    if (v == 0 || !std::isfinite(v)) {
        text[0] = '0';
        return text + 1;
    }

    char digits[17];
    int exponent = 0;
    const int digitCount = FifteenDigits(v, digits, exponent);
    const bool negative = v < 0;
    const bool exponentNegative = exponent < 0;

    // At most a sign, 15 digits, "0." and four zeros, or "E-308".
    char* out = text;
    if (negative) *out++ = '-';
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -exponent - 1, '0');
            out = std::copy(digits, digits + digitCount, out);
        } else {
            const int integerDigits = exponent + 1;
            for (int k = 0; k < integerDigits; ++k) *out++ = k < digitCount ? digits[k] : '0';
            if (digitCount > integerDigits) {
                *out++ = '.';
                out = std::copy(digits + integerDigits, digits + digitCount, out);
            }
        }
    } else {
        *out++ = digits[0];
        if (digitCount > 1) {
            *out++ = '.';
            out = std::copy(digits + 1, digits + digitCount, out);
        }
        *out++ = 'E';
        if (exponentNegative) *out++ = '-';
        out = std::to_chars(out, text + sizeof text, exponentNegative ? -exponent : exponent).ptr;
    }
    return out;
}

}  // namespace

// Built in a local buffer first, so the string is allocated once, and not at
// all when it is short.
std::u16string FloatToText(double v) {
    char text[40];
    return Widen(text, FormatFloat(v, text));
}

void AppendFloatText(std::u16string& line, double v) {
    char text[40];
    const char* end = FormatFloat(v, text);
    const std::size_t start = line.size();
    line.resize(start + static_cast<std::size_t>(end - text));
    std::copy(static_cast<const char*>(text), end, line.begin() + static_cast<std::ptrdiff_t>(start));
}

double RoundDigits(double v, int digits, int mode) {
    static constexpr long double powersOfTen[] = {
        1.0L, 1e1L, 1e2L, 1e3L, 1e4L, 1e5L, 1e6L, 1e7L, 1e8L, 1e9L, 1e10L, 1e11L, 1e12L, 1e13L, 1e14L};
    const long double factor = (digits >= 1 && digits <= 14) ? powersOfTen[digits] : 1.0L;
    long double scaled = std::fabs(static_cast<long double>(v)) * factor;
    if (mode == 1) {
        scaled += 0.9L;
    } else if (mode != 0) {
        scaled += 0.5L;
    }
    const double magnitude = static_cast<double>(std::trunc(scaled) / factor);
    return v < 0 ? -magnitude : magnitude;
}

void SwapReal(double& a, double& b) {
    const double kept = a;
    a = b;
    b = kept;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

// Components are not masked: an out-of-range one spills into its neighbour.
int MakeRGB(int r, int g, int b) {
    const std::uint32_t value = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                                static_cast<std::uint32_t>(b) * 65536u;
    return static_cast<int>(value);
}
