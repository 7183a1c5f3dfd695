// Writing a real as text: 15 significant digits, correctly rounded (ties to
// even), in the general format. Every magnitude a drawing holds is rounded
// the quick way, in 64-bit integers; any other takes the general way through
// the standard library's exact conversion. Both give the digits to one
// layout, so the text is the same whichever way they were found.
#include "common/MyFunc.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "common/NumberPaths.h"

namespace {

using u128 = unsigned __int128;

// The digit strings below are kept in integers, one character per byte, the
// first in the lowest, and stored as UTF-16 by spreading bytes to lanes;
// both targets are little-endian.
static_assert(std::endian::native == std::endian::little);

// Up to 15 significant digits of a magnitude as characters, the first in
// the lowest byte, every byte past count a '0'; and the decimal exponent of
// the first digit.
struct DigitString {
    u128 chars = 0;
    int count = 0;
    int exponent = 0;
};

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030;

// ---- The quick way: magnitudes in 1e-7..1e15 --------------------------------

// The eight decimal digits of x < 10^8, one per byte, the first in the
// lowest: halves of four digits, quarters of two, then single digits, each
// step done on all lanes at once (every lane stays below its width).
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint64_t x) {
    const std::uint64_t fours = (x / 10000) | ((x % 10000) << 32);
    const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;  // x / 100 for x < 10^4
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F;  // x / 10 for x < 100
    return tens | ((twos - tens * 10) << 8);
}

constexpr u128 kAsciiZeros16 = (static_cast<u128>(kAsciiZeros) << 64) | kAsciiZeros;

// The digits of a whole number 1 <= n < 10^15, which is its own rounding;
// zero digits at either end are the zero bytes there.
DigitString WholeDigits(std::uint64_t n) {
    DigitString d;
    const std::uint64_t low = EightDigits(n % 100000000);
    if (n < 100000000) {
        const int leading = __builtin_ctzll(low) / 8;
        d.chars = (low >> (8 * leading)) + kAsciiZeros16;
        d.count = 8 - leading - __builtin_clzll(low) / 8;
        d.exponent = 7 - leading;
        return d;
    }
    const std::uint64_t high = EightDigits(n / 100000000);
    const int leading = __builtin_ctzll(high) / 8;
    const int trailing = low != 0 ? __builtin_clzll(low) / 8 : 8 + __builtin_clzll(high) / 8;
    d.chars = (((static_cast<u128>(low) << 64) | high) >> (8 * leading)) + kAsciiZeros16;
    d.count = 16 - leading - trailing;
    d.exponent = 15 - leading;
    return d;
}

// 10^e at index e + 8, e = -8..15; the negative ones are not exact, which
// only matters right at a power of ten.
constexpr double kExponentSteps[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,
                                     1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// floor(log10(magnitude)) for 1e-7 <= magnitude < 1e15: log10(2) * the
// binary exponent (78913 / 2^18), then one step up if a power of ten lies
// within the binade.
int DecimalExponent(double magnitude) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int exponent2 = static_cast<int>(bits >> 52) - 1023;
    const int guess = (exponent2 * 78913) >> 18;
    return magnitude >= kExponentSteps[guess + 9] ? guess + 1 : guess;
}

constexpr std::uint64_t kPowersOfFive[] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull, 9765625ull,
    48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull, 152587890625ull,
    762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull, 476837158203125ull};

// A magnitude in 1e-7..1e15 that is no whole number, rounded to 15 digits
// exactly in integers: with magnitude = M * 2^E (M of 53 bits), magnitude *
// 10^k = M * 5^k * 2^-s (s = -E - k), where k is taken for 15 digits before
// the point. M * 5^k < 2^102 and 2 <= s <= 55 there, so the integer nearest
// to it is one shift of the 128-bit product and a look at the bits shifted
// out, which all lie in its low half. False should the decimal exponent's
// guess ever be wrong (the result would fall outside [10^14, 10^15]).
bool FifteenDigits(double magnitude, DigitString& d) {
    const int exponent10 = DecimalExponent(magnitude);
    const int k = 14 - exponent10;  // 0..21
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
    const std::uint64_t mantissa = (bits & (hiddenBit - 1)) | hiddenBit;
    const int s = 1075 - static_cast<int>(bits >> 52) - k;
    if (s < 2 || s > 55) return false;
    const u128 scaled = static_cast<u128>(mantissa) * kPowersOfFive[k];
    const auto low = static_cast<std::uint64_t>(scaled);
    const auto high = static_cast<std::uint64_t>(scaled >> 64);
    if (high >> s != 0) return false;
    std::uint64_t n = (high << (64 - s)) | (low >> s);
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    const std::uint64_t rest = low & ((half << 1) - 1);
    // Without branches, as which way it rounds is a coin toss.
    n += static_cast<std::uint64_t>(rest > half) | (static_cast<std::uint64_t>(rest == half) & n & 1);
    constexpr std::uint64_t lowest = 100000000000000;  // 10^14
    if (n < lowest || n > 10 * lowest) return false;
    int exponent = exponent10;
    if (n == 10 * lowest) {  // rounded up to the next power of ten
        n = lowest;
        ++exponent;
    }
    // n as seven digits and eight; zero digits at the end are zero bytes. A
    // short decimal's last eight are all zeros and are not converted.
    const std::uint64_t first = EightDigits(n / 100000000) >> 8;
    const std::uint64_t lastEight = n % 100000000;
    const std::uint64_t last = lastEight != 0 ? EightDigits(lastEight) : 0;
    const int trailing = last != 0 ? __builtin_clzll(last) / 8 : 7 + __builtin_clzll(first) / 8;
    d.chars = ((static_cast<u128>(last) << 56) | first) + kAsciiZeros16;
    d.count = 15 - trailing;
    d.exponent = exponent;
    return true;
}

// The 15 digits of a magnitude the quick way takes; false for any other.
bool QuickDigits(double magnitude, DigitString& d) {
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return false;
    const auto whole = static_cast<std::int64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) {
        d = WholeDigits(static_cast<std::uint64_t>(whole));
        return true;
    }
    return FifteenDigits(magnitude, d);
}

// ---- The general way ---------------------------------------------------------

// Any magnitude. The shortest text that reads back as it is found
// much faster than a fixed number of digits; when it has at most 15 digits
// it is also the 15-digit rounding, because any decimal of 15 digits or
// fewer comes back unchanged from the nearest double (for normal doubles;
// subnormals carry fewer bits and take the long way).
void GeneralDigits(double magnitude, DigitString& d) {
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const char* e = std::find(buffer, result.ptr, 'e');
    const int shortest = static_cast<int>(e - buffer) - (e - buffer > 1 ? 1 : 0);
    if (shortest > 15 || magnitude < std::numeric_limits<double>::min()) {
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
        e = std::find(buffer, result.ptr, 'e');
    }
    // buffer: d[.ddd]e(+|-)dd[d]
    char digits[16];
    std::fill_n(digits, 16, '0');
    int digitCount = 0;
    for (const char* p = buffer; p != e; ++p) {
        if (*p != '.') digits[digitCount++] = *p;
    }
    std::from_chars(e + (e[1] == '+' ? 2 : 1), result.ptr, d.exponent);
    while (digitCount > 1 && digits[digitCount - 1] == '0') --digitCount;
    std::memcpy(&d.chars, digits, sizeof digits);
    d.count = digitCount;
}

// ---- The layout ------------------------------------------------------------

typedef unsigned char SixteenBytes __attribute__((vector_size(16)));

// The characters in a vector register: the halves go there as they are,
// not through memory.
SixteenBytes Bytes(u128 chars) {
    typedef std::uint64_t Halves __attribute__((vector_size(16)));
    const Halves halves = {static_cast<std::uint64_t>(chars), static_cast<std::uint64_t>(chars >> 64)};
    return reinterpret_cast<SixteenBytes>(halves);
}

// Sixteen characters, one per byte, as sixteen UTF-16 units; the caller
// counts how many of them are text.
void StoreSixteen(char16_t* out, SixteenBytes chars) {
    typedef std::uint16_t Units __attribute__((vector_size(32)));
    const Units units = __builtin_convertvector(chars, Units);
    std::memcpy(out, &units, sizeof units);
}

void StoreSixteen(char16_t* out, u128 chars) { StoreSixteen(out, Bytes(chars)); }

// Sixteen from index 16 - n on: 0xFF in the first n lanes, 0 in the others.
constexpr unsigned char kFirstLanes[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

SixteenBytes FirstLanes(int n) {
    SixteenBytes lanes;
    std::memcpy(&lanes, kFirstLanes + 16 - n, sizeof lanes);
    return lanes;
}

// The characters with a point after the first `whole` (1..15) of them: at
// most fifteen digits and the point, sixteen lanes.
SixteenBytes WithPoint(u128 chars, int whole) {
    const SixteenBytes digits = Bytes(chars);
    const SixteenBytes movedUp =
        __builtin_shufflevector(digits, SixteenBytes{}, 16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
    const SixteenBytes before = FirstLanes(whole);
    const SixteenBytes through = FirstLanes(whole + 1);
    constexpr SixteenBytes points = {'.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.', '.'};
    return (digits & before) | (movedUp & ~through) | ((through ^ before) & points);
}

// Fixed notation for decimal exponents -4..14, else "d.dddE-x". Neither
// printf nor the locale is involved, so "." is always the separator.
// The text is written from `out` on, in at most maxFloatText units (some
// past the end may be overwritten too); returns its end.
constexpr int maxFloatText = 40;

// Inlined where it is called: each of the few callers has a DigitString of
// its own in registers.
[[gnu::always_inline]] inline char16_t* LayOut(bool negative, const DigitString& d, char16_t* out) {
    *out = u'-';  // kept only when negative: no branch on a coin toss
    out += negative;
    const int exponent = d.exponent;
    if (exponent >= 0 && exponent <= 14) {
        const int whole = exponent + 1;
        if (d.count <= whole) {
            StoreSixteen(out, d.chars);  // past count, the '0's that fill the whole part
            return out + whole;
        }
        StoreSixteen(out, WithPoint(d.chars, whole));
        return out + d.count + 1;
    }
    if (exponent < 0 && exponent >= -4) {
        StoreSixteen(out, 0x30303030302E30);  // "0.0000"
        StoreSixteen(out + 1 - exponent, d.chars);
        return out + 1 - exponent + d.count;
    }
    StoreSixteen(out, d.chars);
    if (d.count > 1) {
        StoreSixteen(out + 2, d.chars >> 8);
        out[1] = u'.';
        out += d.count + 1;
    } else {
        out += 1;
    }
    *out++ = u'E';
    int shown = exponent;
    if (shown < 0) {
        *out++ = u'-';
        shown = -shown;
    }
    if (shown >= 100) *out++ = static_cast<char16_t>(u'0' + shown / 100);
    if (shown >= 10) *out++ = static_cast<char16_t>(u'0' + shown / 10 % 10);
    *out++ = static_cast<char16_t>(u'0' + shown % 10);
    return out;
}

}  // namespace

namespace {

// number_paths::WriteShortDecimal, inlined where the helpers of MyFunc.h call
// it: a call less for each of millions of numbers.
[[gnu::always_inline]] inline char16_t* WriteQuickly(double v, char16_t* out) {
    DigitString d;
    if (!QuickDigits(std::fabs(v), d)) return nullptr;
    return LayOut(v < 0, d, out);
}

}  // namespace

char16_t* number_paths::WriteShortDecimal(double v, char16_t* out) { return WriteQuickly(v, out); }

// NaN and the infinities, which no reader produces, are written "0". Kept
// out of line: the quick way's callers stay small.
[[gnu::noinline]] char16_t* number_paths::WriteAnyDouble(double v, char16_t* out) {
    if (v == 0 || !std::isfinite(v)) {
        *out = u'0';
        return out + 1;
    }
    DigitString d;
    GeneralDigits(std::fabs(v), d);
    return LayOut(v < 0, d, out);
}

namespace {

char16_t* FormatFloat(double v, char16_t* out) {
    if (char16_t* end = WriteQuickly(v, out)) return end;
    return number_paths::WriteAnyDouble(v, out);
}

}  // namespace

// Built in a local buffer first, so the string is allocated once, and not at
// all when it is short.
std::u16string FloatToText(double v) {
    char16_t text[maxFloatText];
    return std::u16string(text, FormatFloat(v, text));
}

// Built beside the line and copied on: growing the line first would clear
// the room each time.
void AppendFloatText(std::u16string& line, double v) {
    char16_t text[maxFloatText];
    line.append(text, FormatFloat(v, text));
}

static_assert(kFloatTextRoom >= maxFloatText);
char16_t* WriteFloatText(double v, char16_t* out) { return FormatFloat(v, out); }
