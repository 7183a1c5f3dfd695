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
//
// The plain short decimals a host file is made of are read the quick way,
// eight or sixteen units at once and divided once; every other text the
// general way, digit by digit and exactly. Both give the same bits.
#include "common/MyFunc.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include "common/NumberPaths.h"

namespace {

using u128 = unsigned __int128;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr std::uint64_t powersOfFive[] = {
    1ull, 5ull, 25ull, 125ull, 625ull, 3125ull, 15625ull, 78125ull, 390625ull, 1953125ull,
    9765625ull, 48828125ull, 244140625ull, 1220703125ull, 6103515625ull, 30517578125ull,
    152587890625ull, 762939453125ull, 3814697265625ull, 19073486328125ull, 95367431640625ull,
    476837158203125ull, 2384185791015625ull, 11920928955078125ull, 59604644775390625ull,
    298023223876953125ull, 1490116119384765625ull, 7450580596923828125ull};
constexpr int maxFivePower = 27;

// ---- The quick way: short plain decimals ---------------------------------

static_assert(std::endian::native == std::endian::little);

// The units are taken as bytes, one per unit, eight or four at a time in
// 64-bit integers, the first unit in the lowest byte. A unit that is not
// ASCII becomes 0 or 0x7F, neither a digit nor the point, however its low
// byte looks: on x86 a signed minimum and maximum before the pack.
typedef std::int16_t EightSignedUnits __attribute__((vector_size(16)));
typedef std::int16_t FourSignedUnits __attribute__((vector_size(8)));
typedef unsigned char EightByteLanes __attribute__((vector_size(8)));
typedef unsigned char FourByteLanes __attribute__((vector_size(4)));

// The units from `at` on, as many as Wide holds, as bytes in an Integer.
template <typename Wide, typename Narrow, typename Integer>
std::uint64_t AsciiBytes(const char16_t* at) {
    Wide units;
    std::memcpy(&units, at, sizeof units);
    units = units > 0x7F ? 0x7F : units;
    units = units < 0 ? 0 : units;
    const Narrow bytes = __builtin_convertvector(units, Narrow);
    Integer out = 0;
    std::memcpy(&out, &bytes, sizeof bytes);
    return out;
}

std::uint64_t EightAsBytes(const char16_t* at) {
    return AsciiBytes<EightSignedUnits, EightByteLanes, std::uint64_t>(at);
}

std::uint64_t FourAsBytes(const char16_t* at) { return AsciiBytes<FourSignedUnits, FourByteLanes, std::uint32_t>(at); }

std::uint64_t AsByte(char16_t unit) { return unit > 0x7F ? 0x7F : unit; }

constexpr std::uint64_t everyByte = 0x0101010101010101;

// The last eight units of the text [first, end) (at least one) as bytes,
// its last in the highest; bytes before a shorter text hold anything.
// Nothing outside the text is read: a shorter text is read as two
// overlapping halves, or unit by unit.
std::uint64_t LastEight(const char16_t* first, const char16_t* end) {
    const auto size = end - first;
    if (size >= 8) return EightAsBytes(end - 8);
    if (size >= 4) return FourAsBytes(end - 4) << 32 | FourAsBytes(first) << (8 * (8 - size));
    std::uint64_t bytes = AsByte(end[-1]) << 56;
    if (size >= 2) bytes |= AsByte(end[-2]) << 48;
    if (size >= 3) bytes |= AsByte(end[-3]) << 40;
    return bytes;
}

// Digits become 0..9 and anything else a byte above 9.
std::uint64_t DigitValues(std::uint64_t bytes) { return bytes ^ 0x30 * everyByte; }

// 0x80 in every byte above 9, 0 in the others.
std::uint64_t AboveNine(std::uint64_t bytes) {
    return (((bytes & 0x7F * everyByte) + 0x76 * everyByte) | bytes) & 0x80 * everyByte;
}

// The value of eight digits 0..9, one per byte, the first in the lowest.
std::uint64_t EightDigitsValue(std::uint64_t bytes) {
    bytes = bytes * 10 + (bytes >> 8);  // pairs
    constexpr std::uint64_t pairLanes = 0x000000FF000000FF;
    return (((bytes & pairLanes) * (100 + (1000000ull << 32))) +
            (((bytes >> 16) & pairLanes) * (1 + (10000ull << 32)))) >> 32;
}

// One bit per byte whose 0x80 is set, the first byte lowest; only 0x80 may
// be set in a byte of flags.
unsigned ByteFlags(std::uint64_t flags) { return static_cast<unsigned>((flags * 0x0002040810204081) >> 56); }

// Sixteen bytes: lane j (0..15) is byte j % 8 of low or high.
struct SixteenBytes {
    std::uint64_t low = 0;   // lanes 0..7
    std::uint64_t high = 0;  // lanes 8..15
};

// Bytes 0..p of sixteen, at index p.
constexpr auto lanesThrough = [] {
    std::array<SixteenBytes, 16> masks{};
    for (int p = 0; p < 16; ++p) {
        for (int lane = 0; lane <= p; ++lane) {
            (lane < 8 ? masks[p].low : masks[p].high) |= std::uint64_t{0xFF} << (8 * (lane % 8));
        }
    }
    return masks;
}();

// The digits of a number with the point dropped, and how many followed it.
struct DigitRun {
    std::uint64_t value = 0;
    int fractionDigits = 0;
    bool pointOnly = false;  // the one unit was the point
};

// The count (1..16) units before end as digits with at most one point among
// them, all at once; false when anything else is there. The text from
// `first` on may be read. Up to eight units, half the work is left out.
[[gnu::always_inline]] inline bool ReadDigitRun(const char16_t* first, const char16_t* end, int count,
                                                DigitRun& run) {
    if (count <= 8) {
        // Lanes before the run become 0.
        std::uint64_t digits = DigitValues(LastEight(first, end)) & ~std::uint64_t{0} << (8 * (8 - count));
        const std::uint64_t stops = AboveNine(digits);
        if (stops != 0) {
            const int point = __builtin_ctzll(stops) / 8;
            if ((stops & (stops - 1)) != 0 || end[point - 8] != u'.') return false;
            // The digits before the point move up over it: bytes 0..point.
            const std::uint64_t through = (stops << 1) - 1;
            digits = (digits & ~through) | (digits << 8 & through);
            run.fractionDigits = 7 - point;
            run.pointOnly = count == 1;
        }
        run.value = EightDigitsValue(digits);
        return true;
    }
    // Nine to sixteen units, as two halves; the lanes before the run become 0.
    const auto size = end - first;
    std::uint64_t high = DigitValues(EightAsBytes(end - 8));
    std::uint64_t low = size >= 16 ? DigitValues(EightAsBytes(end - 16))
                                   : DigitValues(EightAsBytes(first) << (8 * (16 - size)));
    low &= ~std::uint64_t{0} << (8 * (16 - count));
    const unsigned stops = ByteFlags(AboveNine(low)) | ByteFlags(AboveNine(high)) << 8;
    if (stops != 0) {
        const int point = __builtin_ctz(stops);
        if ((stops & (stops - 1)) != 0 || end[point - 16] != u'.') return false;
        const SixteenBytes through = lanesThrough[point];
        const std::uint64_t movedHigh = high << 8 | low >> 56;
        low = (low & ~through.low) | (low << 8 & through.low);
        high = (high & ~through.high) | (movedHigh & through.high);
        run.fractionDigits = 15 - point;
    }
    run.value = EightDigitsValue(low) * 100000000 + EightDigitsValue(high);
    return true;
}

// Sixteen units hold the fifteen digits and the point of every number a
// host writes, once the zeros before its first digit are passed over.
constexpr int maxRunUnits = 16;

// Every power of ten a run can have digits after its point is a double.
constexpr double exactPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
static_assert(std::size(exactPowersOfTen) == maxRunUnits);

constexpr std::uint64_t hiddenBit = std::uint64_t{1} << 52;

// value / 10^k (value below 2^53, 1 <= k <= 15) rounded first to the 64-bit
// mantissa of an extended real and then to a double, as bits.
//
// Both factors are exact doubles, so one division gives q, the nearest
// double to x = value / 10^k. The two roundings give another double only
// when the first lands exactly on the midpoint between q and a neighbour
// (the midpoints lie on the extended grid, so it cannot pass one) and the
// tie then goes to that neighbour, which happens only when q's mantissa Q is
// odd. With q = Q * 2^e, x - q = 2^e * r / 5^k where r = value * 2^(-e-k) -
// Q * 5^k is an integer (-e-k >= 0 below 2^53) with |r| <= 5^k / 2, so r is
// exact in 64 bits even when its terms wrap. The first rounding reaches the
// midpoint when x lies within half an extended unit (2^(e-12)) of it, that
// is when |r| >= 5^k * (1/2 - 1/4096), that is |r| >= midpointReach[k].
constexpr auto midpointReach = [] {
    std::array<std::uint64_t, maxRunUnits> reach{};
    for (int k = 0; k < maxRunUnits; ++k) reach[k] = (powersOfFive[k] * 2047 + 4095) / 4096;
    return reach;
}();

std::uint64_t QuotientBits(std::uint64_t value, int k) {
    const double q = static_cast<double>(value) / exactPowersOfTen[k];
    std::uint64_t bits = 0;
    std::memcpy(&bits, &q, sizeof bits);
    const std::uint64_t Q = (bits & (hiddenBit - 1)) | hiddenBit;
    const int shift = 1075 - static_cast<int>(bits >> 52) - k;
    const std::uint64_t scaled = shift < 64 ? value << shift : 0;
    const auto r = static_cast<std::int64_t>(scaled - Q * powersOfFive[k]);
    // |r| >= reach in one unsigned comparison: r + reach - 1 wraps below 0
    // exactly when r <= -reach.
    const std::uint64_t reach = midpointReach[k];
    const bool ontoMidpoint =
        ((Q & 1) != 0) & (static_cast<std::uint64_t>(r) + (reach - 1) >= 2 * reach - 1);
    if (!ontoMidpoint) return bits;
    return r > 0 ? bits + 1 : bits - 1;  // the even neighbour, on x's side
}

// ---- The general way: digit by digit, exactly -------------------------------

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

// Big integers, for the rare text that needs them: little-endian 32-bit
// limbs.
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

}  // namespace

namespace {

// number_paths::ReadShortDecimal, inlined where the helpers of MyFunc.h call
// it: a call less for each of millions of numbers.
[[gnu::always_inline]] inline bool ReadQuickly(std::u16string_view s, double& value) {
    // One in five numbers of a file is a lone digit.
    if (s.size() == 1 && static_cast<char16_t>(s[0] - u'0') <= 9) {
        value = s[0] - u'0';
        return true;
    }
    const char16_t* const first = s.data();
    const char16_t* const end = first + s.size();
    const char16_t* at = first;
    if (at == end) return false;
    while (*at == u' ') {
        if (++at == end) return false;
    }
    // Without a branch: a coordinate is as often negative as not.
    const bool negative = *at == u'-';
    at += negative || *at == u'+';
    const char16_t* const zeros = at;
    while (at != end && *at == u'0') ++at;
    const auto count = end - at;
    if (count > maxRunUnits) return false;
    DigitRun run;
    if (count == 0) {
        if (at == zeros) return false;  // no digit at all
    } else if (!ReadDigitRun(first, end, static_cast<int>(count), run) || (run.pointOnly && at == zeros)) {
        return false;
    }

    std::uint64_t bits = 0;
    if (run.value >= hiddenBit * 2) return false;
    if (run.fractionDigits == 0 || run.value == 0) {
        const double whole = static_cast<double>(run.value);
        std::memcpy(&bits, &whole, sizeof bits);
    } else {
        bits = QuotientBits(run.value, run.fractionDigits);
    }
    if (negative) bits |= std::uint64_t{1} << 63;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

}  // namespace

bool number_paths::ReadShortDecimal(std::u16string_view s, double& value) { return ReadQuickly(s, value); }

// Text the grammar does not hold, or a value beyond the double range, is
// not a number. Kept out of line: the quick way's callers stay small.
[[gnu::noinline]] bool number_paths::ReadAnyDecimal(std::u16string_view s, double& result) {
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
        if (exponent10 >= -maxFivePower && exponent10 <= maxFivePower) {
            x = ScaleExactly(digits, exponent10);
            return ExtendedToDouble(x, d.negative, result);
        }
    }
    x = ReadSlowly(s, d);
    return ExtendedToDouble(x, d.negative, result);
}

bool TryTextToFloat(std::u16string_view s, double& value) {
    if (ReadQuickly(s, value) || number_paths::ReadAnyDecimal(s, value)) return true;
    value = 0;
    return false;
}

double TextToFloat(std::u16string_view s) {
    double value = 0;
    if (ReadQuickly(s, value) || number_paths::ReadAnyDecimal(s, value)) return value;
    return 0;
}
