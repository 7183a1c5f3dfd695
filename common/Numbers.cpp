// Integers as text, and the small arithmetic helpers. Reals are read in
// TextToFloat.cpp and written in FloatToText.cpp.
#include "common/MyFunc.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "common/NumberPaths.h"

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
bool ReadHex(std::u16string_view s, std::size_t i, std::uint32_t& value) {
    if (i >= s.size()) return false;
    value = 0;
    int significant = 0;
    for (; i < s.size(); ++i) {
        int d = HexDigitValue(s[i]);
        if (d < 0) return false;
        // Leading zeros don't count towards the eight: "$0000000001" has ten digits and reads as
        // 1.
        if (value == 0 && d == 0) continue;
        if (++significant > 8) return false;
        value = (value << 4) | static_cast<std::uint32_t>(d);
    }
    return true;
}

// Decimal digits up to the end; the magnitude saturates just past 2^31 so
// that the range test works on the value however many digits there are.
bool ReadDecimal(std::u16string_view s, std::size_t i, std::uint64_t& magnitude) {
    if (i >= s.size()) return false;
    constexpr std::uint64_t beyondRange = (std::uint64_t{1} << 31) + 1;
    magnitude = 0;
    for (; i < s.size(); ++i) {
        if (!IsDigit(s[i])) return false;
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(s[i] - u'0');
        // Clamping each round keeps the next multiplication by ten far from 64-bit overflow. Once
        // reached, the clamp holds: "99999999999" ends at 2147483649, which is past the limit for
        // either sign.
        if (magnitude > beyondRange) magnitude = beyondRange;
    }
    return true;
}

// Widens char by char, which is right for ASCII only; std::to_chars writes nothing else.
std::u16string Widen(const char* first, const char* last) {
    return std::u16string(first, last);
}

}  // namespace

bool number_paths::ReadShortInt(std::u16string_view s, int& value) {
    if (s.size() - 1 >= 9) return false;  // an empty text wraps round too
    std::uint32_t digits = 0;
    for (const char16_t c : s) {
        // A character below '0' wraps to a huge unsigned value, so one comparison refuses both
        // sides: '-' gives 4294967293.
        const std::uint32_t digit = static_cast<std::uint32_t>(c - u'0');
        if (digit > 9) return false;
        digits = digits * 10 + digit;
    }
    // No range test is needed, as nine digits reach 999999999 at most, below 2^31.
    value = static_cast<int>(digits);
    return true;
}

// Grammar: ' '* [+-]? ( digits | ('$'|'x'|'X'|'0x'|'0X') hexdigits ), nothing after.
int number_paths::ReadAnyInt(std::u16string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        negative = s[i] == u'-';
        ++i;
    }
    if (i >= s.size()) return 0;

    // 0 means no prefix was found; a real hexStart is at least 1.
    std::size_t hexStart = 0;
    if (s[i] == u'$' || s[i] == u'x' || s[i] == u'X') {
        hexStart = i + 1;
    } else if (s[i] == u'0' && i + 1 < s.size() && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        hexStart = i + 2;
    }
    if (hexStart != 0) {
        std::uint32_t pattern = 0;
        if (!ReadHex(s, hexStart, pattern)) return 0;
        // Negated modulo 2^32, where no value overflows: "$FFFFFFFF" reads as -1 and "-$FFFFFFFF"
        // as 1.
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }

    std::uint64_t magnitude = 0;
    if (!ReadDecimal(s, i, magnitude)) return 0;
    // The negative side reaches one further: "-2147483648" is read, while "2147483648" gives 0,
    // the same result as text that is no number.
    const std::uint64_t limit = negative ? (std::uint64_t{1} << 31) : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) return 0;
    const std::int64_t value = negative ? -static_cast<std::int64_t>(magnitude)
                                        : static_cast<std::int64_t>(magnitude);
    return static_cast<int>(value);
}

// Signs, blanks, hex prefixes and texts of ten or more digits fail the quick path and go to
// ReadAnyInt, which starts again from the whole text.
int TextToInt(std::u16string_view s) {
    int value = 0;
    return number_paths::ReadShortInt(s, value) ? value : number_paths::ReadAnyInt(s);
}

// The longest int, "-2147483648", takes 11 characters, so to_chars cannot run out of room and its
// error code is not looked at.
std::u16string IntToText(int v) {
    char buffer[16];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return Widen(buffer, result.ptr);
}

// Works on the magnitude and puts the sign back, so both signs round alike. Mode 0 cuts off, mode
// 1 adds 0.9 before cutting, any other mode adds 0.5: -1.25 to one digit scales to 12.5 and gives
// -1.2, -1.3 and -1.3. Mode 1 is not a full round-up: 12.0625 to no digits becomes 12.9625 and
// stays 12. A digits value outside 1..14 rounds to a whole number.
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
    // A negative v that rounds to nothing comes back as -0.0, which FloatToText writes as "0".
    return v < 0 ? -magnitude : magnitude;
}

void SwapReal(double& a, double& b) {
    const double kept = a;
    a = b;
    b = kept;
}

double PointDistance(double x1, double y1, double x2, double y2) {
    // The cast on x2 makes the subtraction itself run in long double; the result is narrowed once,
    // after the root.
    const long double dx = static_cast<long double>(x2) - x1;
    const long double dy = static_cast<long double>(y2) - y1;
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

// Components are not masked: an out-of-range one spills into its neighbour.
int MakeRGB(int r, int g, int b) {
    // Red is the lowest byte: (1, 2, 3) gives 1 + 512 + 196608 = 197121. The sum is unsigned so
    // that large or negative components wrap instead of overflowing an int.
    const std::uint32_t value = static_cast<std::uint32_t>(r) + static_cast<std::uint32_t>(g) * 256u +
                                static_cast<std::uint32_t>(b) * 65536u;
    return static_cast<int>(value);
}
