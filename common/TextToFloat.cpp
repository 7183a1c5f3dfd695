// Reading a real from text. The value is first rounded to the 64-bit
// mantissa of an x87 extended real and only then to a double, as a reader
// working at extended precision does; both roundings are done here in integer
// arithmetic, so the result never depends on the FPU's precision control, the
// C runtime or the locale, and is the same bit for bit in every build.
//
// Accepted text:
//   ' '*  [+-]?  ( digit+ ( '.' digit* )? | '.' digit+ )  ( [eE] [+-]? digit+ )?
// and nothing after it. Digits are ASCII only; the separator is always ".".
// A value beyond the double range is invalid; invalid text gives 0.
#include "common/MyFunc.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using u128 = unsigned __int128;

// A positive value mantissa * 2^exponent2, mantissa normalised (top bit set).
struct Extended {
    std::uint64_t mantissa = 0;
    int exponent2 = 0;
};

// What the grammar pass found: value = 0.d1d2d3... * 10^pointPosition, with
// d1 the first non-zero digit.
struct DecimalText {
    bool negative = false;
    std::uint64_t head = 0;    // the first up to 19 significant digits
    int headDigits = 0;
    bool tailNonZero = false;  // a non-zero digit after those 19
    int pointPosition = 0;
    std::size_t mantissaBegin = 0;
    std::size_t mantissaEnd = 0;
};

constexpr int maxHeadDigits = 19;
// Clamp for written exponents; far beyond any double.
constexpr long exponentClamp = 100000;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int BitLength128(u128 v) {
    const std::uint64_t high = static_cast<std::uint64_t>(v >> 64);
    if (high != 0) return 128 - __builtin_clzll(high);
    const std::uint64_t low = static_cast<std::uint64_t>(v);
    return low == 0 ? 0 : 64 - __builtin_clzll(low);
}

// Rounds value * 2^exponent2 (plus a non-zero remainder below its last bit
// when sticky) to a 64-bit mantissa, ties to even.
Extended RoundToExtended(u128 value, int exponent2, bool sticky) {
    const int length = BitLength128(value);
    Extended out;
    if (length <= 64) {
        out.mantissa = static_cast<std::uint64_t>(value) << (64 - length);
        out.exponent2 = exponent2 - (64 - length);
        return out;
    }
    const int dropped = length - 64;
    const u128 half = u128{1} << (dropped - 1);
    const u128 rest = value & ((half << 1) - 1);
    u128 kept = value >> dropped;
    if (rest > half || (rest == half && (sticky || (kept & 1)))) ++kept;
    exponent2 += dropped;
    if (BitLength128(kept) > 64) {
        kept >>= 1;
        ++exponent2;
    }
    out.mantissa = static_cast<std::uint64_t>(kept);
    out.exponent2 = exponent2;
    return out;
}

// The second rounding: extended to double, ties to even, subnormals
// included. False when the result overflows.
bool ExtendedToDouble(const Extended& x, bool negative, double& result) {
    std::uint64_t bits = 0;
    if (x.mantissa != 0) {
        const int lead = x.exponent2 + 63;  // value lies in [2^lead, 2^(lead+1))
        int shift = 11;
        if (lead < -1022) shift += -1022 - lead;
        std::uint64_t kept = 0;
        if (shift <= 64) {
            kept = shift == 64 ? 0 : x.mantissa >> shift;
            const std::uint64_t half = std::uint64_t{1} << (shift - 1);
            const std::uint64_t rest = shift == 64 ? x.mantissa : x.mantissa & ((half << 1) - 1);
            if (rest > half || (rest == half && (kept & 1))) ++kept;
        }
        if (lead >= -1022) {
            int biased = lead + 1023;
            if (kept == (std::uint64_t{1} << 53)) {
                kept >>= 1;
                ++biased;
            }
            if (biased > 2046) return false;
            bits = (static_cast<std::uint64_t>(biased) << 52) | (kept & ((std::uint64_t{1} << 52) - 1));
        } else {
            // A subnormal; rounding up to 2^52 lands exactly on the smallest normal.
            bits = kept;
        }
    }
    if (negative) bits |= std::uint64_t{1} << 63;
    std::memcpy(&result, &bits, sizeof result);
    return true;
}

constexpr std::uint64_t powersOfFive[] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull,
    9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
    152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull,
    476837158203125ull, 2384185791015625ull, 11920928955078125ull, 59604644775390625ull,
    298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull};
constexpr int maxFivePower = 27;

// digits * 10^exponent10 with both factors exact in 64 bits: one correctly
// rounded step, as the extended unit would do it. 10^k = 5^k * 2^k.
Extended ScaleExactly(std::uint64_t digits, int exponent10) {
    if (exponent10 >= 0) {
        const u128 product = static_cast<u128>(digits) * powersOfFive[exponent10];
        return RoundToExtended(product, exponent10, false);
    }
    const int k = -exponent10;
    const int shift = 128 - (64 - __builtin_clzll(digits));
    const u128 numerator = static_cast<u128>(digits) << shift;
    const u128 quotient = numerator / powersOfFive[k];
    const bool remainder = numerator % powersOfFive[k] != 0;
    return RoundToExtended(quotient, -shift - k, remainder);
}

// ---- Short decimals: one division, checked exactly -------------------------

constexpr double exactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int maxExactPowerOfTen = 22;

// digits / 10^k (1 <= k <= 22) as the two roundings give it, without a
// 128-bit division; false when the quick answer cannot be vouched for.
//
// Why it agrees: q = digits / 10^k in doubles is only a candidate; it is
// then checked in exact integer arithmetic. With q = Q * 2^E (Q of 53 bits),
// the exact value x = digits / 10^k satisfies x - q = 2^E * N / 5^k, where
// N = digits * 2^(-E-k) - Q * 5^k. If |x - q| stays below half a unit of q
// by more than half a unit of the 64-bit mantissa (2^-12 of q's unit), then
// x rounds to q directly, and its 64-bit rounding lies strictly between the
// midpoints around q, so that rounding rounds to q as well. Only values
// closer than that to a midpoint can be pulled onto it by the first rounding
// and then go to the even side; they, and anything the check cannot show,
// take the exact path. Below a power of two the units are half as large, so
// that side gets the bound halved. Since the check is exact, how the
// candidate was computed does not matter for the result, only for how often
// the check passes.
bool DivideShort(std::uint64_t digits, int k, double& result) {
    const double q = static_cast<double>(digits) / exactPowersOfTen[k];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &q, sizeof bits);
    constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;
    const std::uint64_t Q = (bits & (hiddenBit - 1)) | hiddenBit;
    const int exponent2 = static_cast<int>(bits >> 52) - 1075;
    const int shift = -exponent2 - k;
    if (shift < 0 || shift > 63 + __builtin_clzll(digits)) return false;
    const u128 scaled = static_cast<u128>(digits) << shift;
    const u128 candidate = static_cast<u128>(Q) * powersOfFive[k];
    const bool below = scaled < candidate;
    const u128 distance = below ? candidate - scaled : scaled - candidate;
    if (distance >= powersOfFive[k]) return false;
    const int marginBits = (below && Q == hiddenBit) ? 13 : 12;
    if ((distance << marginBits) >= static_cast<u128>(powersOfFive[k]) * 2047) return false;
    result = q;
    return true;
}

// ---- The slow path: exact big-integer arithmetic ---------------------------

// Little-endian 32-bit limbs.
using BigInt = std::vector<std::uint32_t>;

void Trim(BigInt& a) {
    while (!a.empty() && a.back() == 0) a.pop_back();
}

void MultiplyAdd(BigInt& a, std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (auto& limb : a) {
        const std::uint64_t v = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(v);
        carry = v >> 32;
    }
    if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

void MultiplyByPowerOfTen(BigInt& a, int exponent10) {
    for (; exponent10 >= 9; exponent10 -= 9) MultiplyAdd(a, 1000000000u, 0);
    static constexpr std::uint32_t small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (exponent10 > 0) MultiplyAdd(a, small[exponent10], 0);
}

int BitLength(const BigInt& a) {
    if (a.empty()) return 0;
    return static_cast<int>(a.size() - 1) * 32 + (32 - __builtin_clz(a.back()));
}

bool Bit(const BigInt& a, int index) {
    const std::size_t limb = static_cast<std::size_t>(index) / 32;
    return limb < a.size() && ((a[limb] >> (index % 32)) & 1u);
}

void ShiftLeft(BigInt& a, int bits) {
    if (a.empty() || bits == 0) return;
    const std::size_t limbs = static_cast<std::size_t>(bits) / 32;
    const int rest = bits % 32;
    BigInt out(a.size() + limbs + 1, 0);
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::uint64_t v = static_cast<std::uint64_t>(a[i]) << rest;
        out[i + limbs] |= static_cast<std::uint32_t>(v);
        out[i + limbs + 1] |= static_cast<std::uint32_t>(v >> 32);
    }
    Trim(out);
    a.swap(out);
}

void ShiftRightOne(BigInt& a) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] >>= 1;
        if (i + 1 < a.size()) a[i] |= a[i + 1] << 31;
    }
    Trim(a);
}

int Compare(const BigInt& a, const BigInt& b) {
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}

void Subtract(BigInt& a, const BigInt& b) {  // a >= b
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::int64_t v = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
        borrow = v < 0;
        if (v < 0) v += std::int64_t{1} << 32;
        a[i] = static_cast<std::uint32_t>(v);
    }
    Trim(a);
}

// The top 64 bits of a, rounded, with everything below as sticky.
Extended RoundBigToExtended(const BigInt& a, int exponent2) {
    const int length = BitLength(a);
    if (length <= 128) {
        u128 v = 0;
        for (std::size_t i = a.size(); i-- > 0;) v = (v << 32) | a[i];
        return RoundToExtended(v, exponent2, false);
    }
    const int dropped = length - 128;
    u128 top = 0;
    for (int i = length - 1; i >= dropped; --i) top = (top << 1) | (Bit(a, i) ? 1u : 0u);
    bool sticky = false;
    for (int i = 0; i < dropped && !sticky; ++i) sticky = Bit(a, i);
    return RoundToExtended(top, exponent2 + dropped, sticky);
}

// digits (as a big integer) * 10^exponent10, exactly rounded.
Extended ScaleBig(BigInt digits, int exponent10) {
    if (exponent10 >= 0) {
        MultiplyByPowerOfTen(digits, exponent10);
        return RoundBigToExtended(digits, 0);
    }
    BigInt divisor{1};
    MultiplyByPowerOfTen(divisor, -exponent10);
    // Quotient of at least 66 bits, so that the remainder only acts as sticky.
    const int shift = BitLength(divisor) - BitLength(digits) + 66;
    int exponent2 = 0;
    if (shift >= 0) {
        ShiftLeft(digits, shift);
        exponent2 = -shift;
    } else {
        ShiftLeft(divisor, -shift);
        exponent2 = -shift;
    }
    const int quotientBits = BitLength(digits) - BitLength(divisor) + 1;
    ShiftLeft(divisor, quotientBits - 1);
    u128 quotient = 0;
    for (int i = quotientBits - 1; i >= 0; --i) {
        quotient <<= 1;
        if (Compare(digits, divisor) >= 0) {
            Subtract(digits, divisor);
            quotient |= 1;
        }
        ShiftRightOne(divisor);
    }
    return RoundToExtended(quotient, exponent2, !digits.empty());
}

// Every halfway point between neighbouring extended reals of a magnitude
// that can still round to a non-zero double has fewer significant digits than
// this, so digits beyond it only matter as "something non-zero follows".
constexpr int maxExactDigits = 900;

Extended ReadSlowly(std::u16string_view s, const DecimalText& d) {
    BigInt digits;
    int used = 0;
    bool dropped = false;
    std::uint32_t chunk = 0;
    int chunkDigits = 0;
    bool started = false;
    for (std::size_t i = d.mantissaBegin; i < d.mantissaEnd; ++i) {
        if (!IsDigit(s[i])) continue;
        const std::uint32_t digit = static_cast<std::uint32_t>(s[i] - u'0');
        if (!started && digit == 0) continue;
        started = true;
        if (used == maxExactDigits) {
            if (digit != 0) dropped = true;
            continue;
        }
        chunk = chunk * 10 + digit;
        ++used;
        if (++chunkDigits == 9) {
            MultiplyAdd(digits, 1000000000u, chunk);
            chunk = 0;
            chunkDigits = 0;
        }
    }
    if (chunkDigits > 0) {
        static constexpr std::uint32_t small[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
        MultiplyAdd(digits, small[chunkDigits], chunk);
    }
    int exponent10 = d.pointPosition - used;
    if (dropped) {
        MultiplyAdd(digits, 10, 1);
        --exponent10;
    }
    return ScaleBig(std::move(digits), exponent10);
}

// The grammar pass; false when the text is not a number.
bool ParseDecimal(std::u16string_view s, DecimalText& d) {
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == u' ') ++i;
    if (i < n && (s[i] == u'+' || s[i] == u'-')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    d.mantissaBegin = i;
    bool anyDigit = false;
    bool afterPoint = false;
    bool started = false;
    long pointPosition = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i];
        if (IsDigit(c)) {
            anyDigit = true;
            const int digit = c - u'0';
            if (!started && digit == 0) {
                if (afterPoint) --pointPosition;
                continue;
            }
            started = true;
            if (!afterPoint) ++pointPosition;
            if (d.headDigits < maxHeadDigits) {
                d.head = d.head * 10 + static_cast<std::uint64_t>(digit);
                ++d.headDigits;
            } else if (digit != 0) {
                d.tailNonZero = true;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    d.mantissaEnd = i;
    if (!anyDigit) return false;

    // The exponent is clamped only beyond what the digits can make up for:
    // their count bounds pointPosition, so a clamped sum is still outside
    // every double, on the same side.
    const long long exponentLimit = exponentClamp + static_cast<long long>(n);
    long long exponent = 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        bool exponentNegative = false;
        if (i < n && (s[i] == u'+' || s[i] == u'-')) {
            exponentNegative = s[i] == u'-';
            ++i;
        }
        if (i >= n || !IsDigit(s[i])) return false;
        for (; i < n && IsDigit(s[i]); ++i) {
            exponent = exponent * 10 + (s[i] - u'0');
            if (exponent > exponentLimit) exponent = exponentLimit;
        }
        if (exponentNegative) exponent = -exponent;
    }
    if (i != n) return false;
    long long position = pointPosition + exponent;
    if (position > exponentClamp) position = exponentClamp;
    if (position < -exponentClamp) position = -exponentClamp;
    d.pointPosition = static_cast<int>(position);
    return true;
}

// The usual number of a drawing, ' '* [+-]? digit+ ( '.' digit* )? with at
// most 19 digits, read in one pass; false for anything else, which then goes
// the general way.
bool ReadShortDecimal(std::u16string_view s, double& result) {
    const char16_t* p = s.data();
    const char16_t* const end = p + s.size();
    while (p != end && *p == u' ') ++p;
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) negative = *p++ == u'-';
    const char16_t* const first = p;
    std::uint64_t digits = 0;
    for (; p != end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - u'0');
    const char16_t* const point = p;
    if (p != end && *p == u'.') {
        for (++p; p != end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<std::uint64_t>(*p - u'0');
    }
    const int fractionDigits = point == p ? 0 : static_cast<int>(p - point - 1);
    const int digitCount = static_cast<int>(p - first) - (point == p ? 0 : 1);
    if (p != end || digitCount == 0 || digitCount > maxHeadDigits) return false;
    if (fractionDigits == 0 || digits == 0) {
        // An integer below 2^64 is its own 64-bit rounding, so only the
        // conversion to double rounds.
        result = static_cast<double>(digits);
    } else if (fractionDigits > maxExactPowerOfTen || !DivideShort(digits, fractionDigits, result)) {
        return false;
    }
    if (negative) result = -result;
    return true;
}

// Text the grammar does not hold, or a value beyond the double range, is
// not a number.
bool ReadGeneralDecimal(std::u16string_view s, double& result) {
    DecimalText d;
    if (!ParseDecimal(s, d)) return false;

    if (d.headDigits == 0) {
        result = d.negative ? -0.0 : 0.0;
        return true;
    }
    // The value lies in [10^(p-1), 10^p): above 1e309 it is beyond any
    // double; below 1e-324 it rounds to zero through both steps.
    if (d.pointPosition - 1 >= 309) return false;
    if (d.pointPosition <= -324) {
        result = d.negative ? -0.0 : 0.0;
        return true;
    }

    Extended x;
    if (!d.tailNonZero) {
        std::uint64_t digits = d.head;
        int exponent10 = d.pointPosition - d.headDigits;
        while (digits % 10 == 0) {
            digits /= 10;
            ++exponent10;
        }
        // An integer below 2^64 is its own 64-bit rounding, so only the
        // conversion to double rounds.
        if (exponent10 == 0) {
            result = d.negative ? -static_cast<double>(digits) : static_cast<double>(digits);
            return true;
        }
        if (exponent10 < 0 && exponent10 >= -maxExactPowerOfTen && DivideShort(digits, -exponent10, result)) {
            if (d.negative) result = -result;
            return true;
        }
        if (exponent10 >= -maxFivePower && exponent10 <= maxFivePower) {
            x = ScaleExactly(digits, exponent10);
            return ExtendedToDouble(x, d.negative, result);
        }
    }
    x = ReadSlowly(s, d);
    return ExtendedToDouble(x, d.negative, result);
}

}  // namespace

bool TryTextToFloat(std::u16string_view s, double& value) {
    if (ReadShortDecimal(s, value) || ReadGeneralDecimal(s, value)) return true;
    value = 0;
    return false;
}

double TextToFloat(std::u16string_view s) {
    double value = 0;
    TryTextToFloat(s, value);
    return value;
}
