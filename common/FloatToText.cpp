// Writing a real as text: 15 significant digits, correctly rounded (ties to
// even), in the general format.
#include "common/MyFunc.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/EightUnits.h"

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

constexpr u128 kAsciiZeros = (static_cast<u128>(0x3030303030303030) << 64) | 0x3030303030303030;

// 10^e at index e + 8, e = -8..15; the negative ones are not exact, which
// only matters right at a power of ten.
constexpr double kExponentSteps[] = {1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,
                                     1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The eight decimal digits of x < 10^8, one per byte, the first in the
// lowest: halves of four digits, quarters of two, then single digits, each
// step done on all lanes at once (every lane stays below its width).
std::uint64_t EightDigits(std::uint32_t x) {
    const std::uint64_t fours = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
    const std::uint64_t hundreds = ((fours * 5243) >> 19) & 0x0000007F0000007F;  // x / 100 for x < 10^4
    const std::uint64_t twos = hundreds | ((fours - hundreds * 100) << 16);
    const std::uint64_t tens = ((twos * 103) >> 10) & 0x000F000F000F000F;  // x / 10 for x < 100
    return tens | ((twos - tens * 10) << 8);
}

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

// The significant digits of |v| rounded to 15 (ties to even), trailing zeros
// removed, and the decimal exponent of the first one.
// For 1e-7 <= magnitude < 1e15, which holds nearly every number of a
// drawing, the rounding is done exactly in integers: with magnitude =
// M * 2^E (M of 53 bits), magnitude * 10^k = M * 5^k * 2^(E+k), where M * 5^k
// fits in 128 bits and E + k < 0, so the integer nearest to it is a shift
// and a look at the bits shifted out. k is taken for 15 digits before the
// point; a wrong guess of the decimal exponent shows as a result outside
// [10^14, 10^15] and takes the general way.
bool FifteenDigitsExactly(double magnitude, DigitString& d) {
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return false;
    const int exponent10 = DecimalExponent(magnitude);
    const int k = 14 - exponent10;  // 0..21
    std::uint64_t bits = 0;
    std::memcpy(&bits, &magnitude, sizeof bits);
    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
    const std::uint64_t mantissa = (bits & (hiddenBit - 1)) | hiddenBit;
    const int shift = 1075 - static_cast<int>(bits >> 52) - k;
    if (shift <= 0 || shift >= 128) return false;
    const u128 scaled = static_cast<u128>(mantissa) * kPowersOfFive[k];
    const u128 half = u128{1} << (shift - 1);
    const u128 rest = scaled & ((half << 1) - 1);
    auto n = static_cast<std::uint64_t>(scaled >> shift);
    if (rest > half || (rest == half && (n & 1))) ++n;
    constexpr std::uint64_t lowest = 100000000000000;  // 10^14
    if (n < lowest || n > 10 * lowest) return false;
    int exponent = exponent10;
    if (n == 10 * lowest) {  // rounded up to the next power of ten
        n = lowest;
        ++exponent;
    }

    // n as two blocks of eight digits; zero digits at either end are the
    // zero bytes there.
    const std::uint64_t high = EightDigits(static_cast<std::uint32_t>(n / 100000000));
    const std::uint64_t low = EightDigits(static_cast<std::uint32_t>(n % 100000000));
    const int trailing = low != 0 ? __builtin_clzll(low) / 8 : 8 + __builtin_clzll(high) / 8;
    // The first block has seven digits: its zero first byte is dropped.
    d.chars = (((static_cast<u128>(low) << 64) | high) >> 8) + kAsciiZeros;
    d.count = 15 - trailing;
    d.exponent = exponent;
    return true;
}

// Any other magnitude. The shortest text that reads back as it is found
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

// Eight characters, one per byte, as eight UTF-16 units.
void StoreEight(char16_t* out, std::uint64_t bytes) { platform::WidenEightBytes(&bytes, out); }

// All sixteen characters; the caller counts how many of them are text.
void StoreSixteen(char16_t* out, u128 chars) {
    StoreEight(out, static_cast<std::uint64_t>(chars));
    StoreEight(out + 8, static_cast<std::uint64_t>(chars >> 64));
}

// 15 significant digits, correctly rounded (ties to even); fixed notation
// for decimal exponents -4..14, else "d.dddE-x". Neither printf nor the
// locale is involved, so "." is always the separator. NaN and the
// infinities, which no reader produces, are written "0".
// The text of FloatToText(v), written from `out` on, in at most
// maxFloatText units (some past the end may be overwritten too); returns its
// end. The digits are stored sixteen at a time, each store overwriting what
// the previous one left past its part, which is cheaper than copying the
// exact number.
constexpr int maxFloatText = 40;

char16_t* FormatFloat(double v, char16_t* out) {
    if (v == 0 || !std::isfinite(v)) {
        *out = u'0';
        return out + 1;
    }
    const double magnitude = std::fabs(v);
    DigitString d;
    if (!FifteenDigitsExactly(magnitude, d)) GeneralDigits(magnitude, d);

    if (v < 0) *out++ = u'-';
    const int exponent = d.exponent;
    if (exponent >= 0 && exponent <= 14) {
        const int whole = exponent + 1;
        StoreSixteen(out, d.chars);  // past count, the '0's that fill the whole part
        if (d.count <= whole) return out + whole;
        StoreSixteen(out + whole + 1, d.chars >> (8 * whole));
        out[whole] = u'.';
        return out + d.count + 1;
    }
    if (exponent < 0 && exponent >= -4) {
        StoreEight(out, 0x3030303030302E30);  // "0.000000"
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
