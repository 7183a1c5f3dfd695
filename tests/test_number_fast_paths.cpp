// The quick ways of the number helpers held against their general ways: a
// short decimal of a host file must come out as the very same bits when it
// is read and as the very same text when it is written, whichever way it
// takes. The tables are exhaustive over the short forms; the quick ways'
// own edges are listed beside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "common/MyFunc.h"
#include "common/NumberPaths.h"
#include "tests/support/TestSupport.h"

namespace {

using number_paths::ReadAnyDecimal;
using number_paths::ReadAnyInt;
using number_paths::ReadShortDecimal;
using number_paths::ReadShortInt;
using number_paths::WriteAnyDouble;
using number_paths::WriteShortDecimal;

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

constexpr double kExactPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Reads a text both ways. The quick way must take it (when `taken`) or
// leave it and its value alone, and agree with the general way. False, with
// one failure added, when it does not.
bool ReadsAlike(std::u16string_view text, bool taken) {
    double quick = -7.0;
    double general = -7.0;
    const bool tookIt = ReadShortDecimal(text, quick);
    const bool number = ReadAnyDecimal(text, general);
    if (tookIt != taken) {
        ADD_FAILURE() << '"' << Utf8(std::u16string(text)) << "\" was " << (tookIt ? "" : "not ") << "taken";
        return false;
    }
    if (!tookIt) {
        if (Bits(quick) == Bits(-7.0)) return true;
        ADD_FAILURE() << '"' << Utf8(std::u16string(text)) << "\" was left, but its value changed";
        return false;
    }
    if (!number || Bits(quick) != Bits(general)) {
        ADD_FAILURE() << '"' << Utf8(std::u16string(text)) << "\" gives " << std::hexfloat << quick
                      << " the quick way, " << general << " the general way";
        return false;
    }
    return true;
}

// Every string of one to six digits (leading zeros included), without a
// point or with one at every place, with no sign, "-" and "+" in turn:
// 7.8 million texts, every one of which the quick way takes. Among them
// are texts right beside a midpoint between two doubles, where the rounding
// to extended precision and then to double differs from a single rounding;
// the table must reach some.
TEST(ReadShortDecimal, EveryDecimalOfUpToSixDigitsGivesTheGeneralBits) {
    const char16_t* const signs[] = {u"", u"-", u"+"};
    char16_t text[16];
    int failures = 0;
    long long roundedTwice = 0;
    long long form = 0;
    for (int length = 1; length <= 6; ++length) {
        const long long limit = static_cast<long long>(kExactPowersOfTen[length]);
        for (long long digits = 0; digits < limit; ++digits) {
            char16_t digitText[6];
            long long rest = digits;
            for (int i = length - 1; i >= 0; --i, rest /= 10) digitText[i] = static_cast<char16_t>(u'0' + rest % 10);
            for (int point = -1; point <= length; ++point, ++form) {
                const std::u16string_view sign = signs[form % 3];
                char16_t* at = std::copy(sign.begin(), sign.end(), text);
                for (int i = 0; i < length; ++i) {
                    if (i == point) *at++ = u'.';
                    *at++ = digitText[i];
                }
                if (point == length) *at++ = u'.';
                const std::u16string_view view(text, static_cast<std::size_t>(at - text));
                if (!ReadsAlike(view, true) && ++failures == 5) return;

                const int fractionDigits = point < 0 ? 0 : length - point;
                double value = 0;
                ReadAnyDecimal(view, value);
                const double once = static_cast<double>(digits) / kExactPowersOfTen[fractionDigits];
                if (Bits(once) != Bits(std::fabs(value))) ++roundedTwice;
            }
        }
    }
    EXPECT_GT(roundedTwice, 0);
}

// digits with the point placed fractionDigits from the end, zeros added
// before the digits where it falls before them.
std::string PlainDecimal(std::string digits, int fractionDigits) {
    if (fractionDigits <= 0) return digits;
    if (static_cast<int>(digits.size()) <= fractionDigits)
        digits.insert(0, static_cast<std::size_t>(fractionDigits) + 1 - digits.size(), '0');
    digits.insert(digits.size() - static_cast<std::size_t>(fractionDigits), ".");
    return digits;
}

// The numbers a host writes: up to fifteen significant digits, the point
// anywhere in them or before them with zeros ("0.000123…"). The quick way
// takes all of them whose part after the zeros before the first digit fits
// in its sixteen units.
TEST(ReadShortDecimal, HostNumbersGiveTheGeneralBits) {
    std::mt19937_64 random(2300);
    int failures = 0;
    long long roundedTwice = 0;
    for (int n = 0; n < 1000000 && failures < 5; ++n) {
        const int digitCount = 1 + static_cast<int>(random() % 15);
        std::string digits(1, static_cast<char>('1' + random() % 9));
        for (int k = 1; k < digitCount; ++k) digits += static_cast<char>('0' + random() % 10);
        const int fractionDigits = static_cast<int>(random() % (digitCount + 5));
        std::string text = PlainDecimal(digits, fractionDigits);
        if (random() % 2) text = "-" + text;
        const std::size_t firstDigit = text.find_first_not_of("-0");
        const bool fits = text.size() - firstDigit <= 16;
        if (!ReadsAlike(U(text), fits)) ++failures;

        double value = 0;
        TryTextToFloat(U(text), value);
        const double once = static_cast<double>(std::stoull(digits)) / kExactPowersOfTen[fractionDigits];
        if (Bits(once) != Bits(std::fabs(value))) ++roundedTwice;
    }
    EXPECT_GT(roundedTwice, 0);
}

// The edges of the quick way's forms, and what lies just beyond them.
TEST(ReadShortDecimal, TakesItsOwnFormsAndLeavesEveryOther) {
    const struct {
        const char16_t* text;
        bool taken;
    } cases[] = {
        {u"0", true},
        {u"-0", true},
        {u"+0", true},
        {u"000", true},
        {u"5.", true},
        {u".5", true},
        {u"-.5", true},
        {u"0.", true},
        {u"  1.5", true},
        {u"   -12345678.9012345", true},
        {u"0000000000000000000000000000001.5", true},
        {u"9007199254740991", true},      // 2^53 - 1
        {u"-9007199254740991", true},
        {u"9007199254740992", false},     // 2^53
        {u"90071992547409.92", false},
        {u"-0001234567.", true},          // eight units after the zeros, read as one half
        {u"-00012345678.", true},         // nine, read as two
        {u"00000000.1234567", true},
        {u"   -0.00000009", true},
        {u"12345678.9012345", true},      // sixteen units
        {u"123456789.0123456", false},    // seventeen
        {u"0.123456789012345", true},     // sixteen after the zero
        {u"0.0123456789012345", false},
        {u"0.000000000000001", true},
        {u"0.0000000000000001", false},
        {u"1.5 ", false},
        {u"\t1.5", false},
        {u"", false},
        {u"   ", false},
        {u"-", false},
        {u"+", false},
        {u".", false},
        {u"-.", false},
        {u"+.", false},
        {u"1.2.3", false},
        {u"..5", false},
        {u"1e5", false},
        {u"1E-5", false},
        {u"1,5", false},
        {u"0x10", false},
        {u"--1", false},
        {u"+-1", false},
        {u"1-", false},
        {u"1 000", false},
        {u"\uFF11.\uFF15", false},  // full-width digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        ReadsAlike(c.text, c.taken);
    }
}

// A unit whose low byte is a digit or the point is neither, in every lane
// of the quick way's sixteen.
TEST(ReadShortDecimal, UnitsThatOnlyLookLikeDigitsAreNone) {
    for (const char16_t impostor : {u'\u0131', u'\u0135', u'\u012E', u'\u3030', u'\0'}) {
        for (std::size_t lane = 0; lane < 16; ++lane) {
            std::u16string text = u"1234567.89012345";
            text[lane] = impostor;
            SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<int>(impostor) << " in lane " << lane);
            ReadsAlike(text, false);
        }
    }
}

// Every length of text the quick way looks at, each in a block of its own
// exactly as long: the sanitizer build reports a read outside it.
TEST(ReadShortDecimal, ReadsNothingOutsideTheText) {
    const std::u16string digits = u"12345678901234567890123";
    for (std::size_t length = 0; length <= digits.size(); ++length) {
        for (std::size_t point = 0; point <= length; ++point) {
            std::u16string text = digits.substr(0, length);
            if (point < length) text[point] = u'.';
            for (const std::u16string& form : {text, u"-" + text, u"0" + text, u"  " + text}) {
                const std::unique_ptr<char16_t[]> block(new char16_t[form.size()]);
                std::copy(form.begin(), form.end(), block.get());
                const std::u16string_view view(block.get(), form.size());
                SCOPED_TRACE(Utf8(form));
                double quick = 0;
                double general = 0;
                if (ReadShortDecimal(view, quick)) {
                    ASSERT_TRUE(ReadAnyDecimal(view, general));
                    EXPECT_EQ(Bits(quick), Bits(general));
                }
            }
        }
    }
}

// Writes v both ways. The quick way must take it (when `taken`) or leave
// the room alone, and agree with the general way. False, with one failure
// added, when it does not.
bool WritesAlike(double v, bool taken) {
    char16_t quick[kFloatTextRoom];
    char16_t general[kFloatTextRoom];
    std::fill(std::begin(quick), std::end(quick), u'#');
    const char16_t* const quickEnd = WriteShortDecimal(v, quick);
    const char16_t* const generalEnd = WriteAnyDouble(v, general);
    const std::u16string generalText(static_cast<const char16_t*>(general), generalEnd);
    if ((quickEnd != nullptr) != taken) {
        ADD_FAILURE() << std::hexfloat << v << " (" << Utf8(generalText) << ") was " << (quickEnd ? "" : "not ")
                      << "taken";
        return false;
    }
    if (quickEnd == nullptr) {
        if (std::all_of(std::begin(quick), std::end(quick), [](char16_t c) { return c == u'#'; })) return true;
        ADD_FAILURE() << std::hexfloat << v << " was left, but written to";
        return false;
    }
    const std::u16string quickText(static_cast<const char16_t*>(quick), quickEnd);
    if (quickText != generalText) {
        ADD_FAILURE() << std::hexfloat << v << " gives " << Utf8(quickText) << " the quick way, "
                      << Utf8(generalText) << " the general way";
        return false;
    }
    return true;
}

bool QuickRange(double v) { return std::fabs(v) >= 1e-7 && std::fabs(v) < 1e15; }

// digits (no zero at either end) times 10^exponent of the first one, as the
// general format writes it.
std::string GeneralFormat(const std::string& digits, int exponent) {
    if (exponent < -4 || exponent > 14) {
        std::string text = digits.substr(0, 1);
        if (digits.size() > 1) text += "." + digits.substr(1);
        return text + "E" + std::to_string(exponent);
    }
    if (exponent < 0) return "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

// Every decimal of one to five significant digits at every place the quick
// way takes (1e-7 up to 1e15), as the nearest double, which must be written
// as that decimal, and as the doubles on either side of it: 6 million
// values, with the sign taken in turn.
TEST(WriteShortDecimal, EveryDecimalOfUpToFiveDigitsGivesTheGeneralText) {
    int failures = 0;
    int turn = 0;
    for (int digits = 1; digits < 100000 && failures < 5; ++digits) {
        if (digits % 10 == 0) continue;
        const std::string digitText = std::to_string(digits);
        const int length = static_cast<int>(digitText.size());
        for (int exponent = -7; exponent <= 14; ++exponent) {
            const std::string text = GeneralFormat(digitText, exponent);
            const double nearest = TextToFloat(U(digitText + "e" + std::to_string(exponent - length + 1)));
            const double sign = ++turn % 2 ? 1.0 : -1.0;
            if (Utf8(FloatToText(sign * nearest)) != (sign < 0 ? "-" : "") + text) {
                ADD_FAILURE() << text << " is written " << Utf8(FloatToText(sign * nearest));
                ++failures;
            }
            for (const double v : {nearest, std::nextafter(nearest, 0.0), std::nextafter(nearest, 1e300)}) {
                if (!WritesAlike(sign * v, QuickRange(v))) ++failures;
            }
        }
    }
}

// Whole numbers take a way of their own: every one up to a million, those
// around every power of ten, and whole numbers of fifteen digits.
TEST(WriteShortDecimal, WholeNumbersGiveTheGeneralText) {
    int failures = 0;
    for (int n = 0; n <= 1000000 && failures < 5; ++n) {
        if (!WritesAlike(n, n != 0)) ++failures;
    }
    for (std::int64_t power = 10; power <= 10000000000000000; power *= 10) {
        for (std::int64_t n = power - 3; n <= power + 3; ++n) WritesAlike(-static_cast<double>(n), n < 1000000000000000);
    }
    std::mt19937_64 random(2301);
    for (int n = 0; n < 100000 && failures < 5; ++n) {
        const auto whole = static_cast<double>(100000000000000 + random() % 900000000000000);
        if (!WritesAlike(whole, true)) ++failures;
    }
}

// Exactly halfway at the fifteenth digit, at every place the quick way
// rounds: magnitude * 10^k = n + 1/2 is a double when the magnitude is an
// odd multiple of 2^-(k+1), with 5^k times that odd number about 2 * 10^14.
TEST(WriteShortDecimal, TiesAtTheFifteenthDigitGiveTheGeneralText) {
    std::mt19937_64 random(2302);
    for (int k = 0; k <= 21; ++k) {
        double fivePower = 1;
        for (int i = 0; i < k; ++i) fivePower *= 5;
        const auto lowest = static_cast<std::uint64_t>(std::ceil(2e14 / fivePower));
        const auto highest = static_cast<std::uint64_t>(2e15 / fivePower);
        for (int n = 0; n < 200; ++n) {
            const std::uint64_t odd = (lowest + random() % (highest - lowest + 1)) | 1;
            const double tie = std::ldexp(static_cast<double>(odd), -(k + 1));
            SCOPED_TRACE(k);
            WritesAlike(tie, QuickRange(tie));
        }
    }
}

// The edges of the quick way's range, the roundings that carry into the
// next power of ten, and what it leaves to the general way.
TEST(WriteShortDecimal, TakesItsOwnRangeAndLeavesEveryOther) {
    const double denormal = std::numeric_limits<double>::denorm_min();
    const struct {
        double value;
        bool taken;
    } cases[] = {
        {0.0, false},
        {-0.0, false},
        {1e-7, true},
        {std::nextafter(1e-7, 0.0), false},
        {-std::nextafter(1e-7, 0.0), false},
        {std::nextafter(1e15, 0.0), true},
        {1e15, false},
        {-1e15, false},
        {999999999999999.5, true},
        {9.999999999999995e-5, true},
        {9.9999999999999995e-7, true},
        {0.30000000000000004, true},
        {std::numeric_limits<double>::max(), false},
        {std::numeric_limits<double>::min(), false},
        {denormal, false},
        {std::numeric_limits<double>::infinity(), false},
        {-std::numeric_limits<double>::infinity(), false},
        {std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hexfloat << c.value);
        WritesAlike(c.value, c.taken);
    }
    for (double power = 1e-7; power < 1e15; power *= 10) {
        double below = power;
        double above = power;
        for (int step = 0; step < 4; ++step) {
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, 1e300);
            WritesAlike(below, QuickRange(below));
            WritesAlike(above, true);
        }
    }
}

// Doubles of every mantissa at every binary exponent of the quick way's
// range, and midpoints of host numbers as the presets compute them.
TEST(WriteShortDecimal, AnyDoubleInItsRangeGivesTheGeneralText) {
    std::mt19937_64 random(2303);
    int failures = 0;
    for (int n = 0; n < 1000000 && failures < 5; ++n) {
        double v = 0;
        if (n % 2 == 0) {
            const std::uint64_t exponent = 1023 - 24 + random() % 75;  // 2^-24 .. 2^50
            const std::uint64_t bits = exponent << 52 | (random() & ((std::uint64_t{1} << 52) - 1));
            std::memcpy(&v, &bits, sizeof v);
        } else {
            const double a = TextToFloat(U(std::to_string(random() % 100000) + "." + std::to_string(random() % 100)));
            const double b = TextToFloat(U(std::to_string(random() % 1000) + "." + std::to_string(random() % 1000)));
            v = (a + b) / 2;
        }
        if (!WritesAlike(n % 3 ? v : -v, QuickRange(v))) ++failures;
    }
}

// Reads an integer's text both ways, as ReadsAlike does.
bool ReadsIntAlike(std::u16string_view text, bool taken) {
    int quick = -7;
    const bool tookIt = ReadShortInt(text, quick);
    const int general = ReadAnyInt(text);
    if (tookIt != taken) {
        ADD_FAILURE() << '"' << Utf8(std::u16string(text)) << "\" was " << (tookIt ? "" : "not ") << "taken";
        return false;
    }
    if (tookIt ? quick != general : quick != -7) {
        ADD_FAILURE() << '"' << Utf8(std::u16string(text)) << "\" gives " << quick << " the quick way, " << general
                      << " the general way";
        return false;
    }
    return true;
}

// Every text of one to four units drawn from digits and the units that
// start the other forms (blanks, signs, hex prefixes and digits): the quick
// way takes the plain digits and nothing else.
TEST(ReadShortInt, EveryShortTextGivesTheGeneralValue) {
    const std::u16string alphabet = u"0123456789 -+$xXaF.";
    const auto isDigits = [](std::u16string_view text) {
        return std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
    };
    int failures = 0;
    std::u16string text;
    for (std::size_t length = 1; length <= 4 && failures < 5; ++length) {
        std::size_t forms = 1;
        for (std::size_t k = 0; k < length; ++k) forms *= alphabet.size();
        text.assign(length, u'0');
        for (std::size_t form = 0; form < forms && failures < 5; ++form) {
            for (std::size_t k = 0, rest = form; k < length; ++k, rest /= alphabet.size())
                text[k] = alphabet[rest % alphabet.size()];
            if (!ReadsIntAlike(text, isDigits(text))) ++failures;
        }
    }
}

// Digit runs of every length around the quick way's nine, with the values
// at the edge of the 32-bit range, and what it leaves.
TEST(ReadShortInt, TakesUpToNineDigitsAndLeavesEveryOther) {
    std::mt19937_64 random(2304);
    for (int length = 1; length <= 12; ++length) {
        for (int n = 0; n < 2000; ++n) {
            std::u16string text;
            for (int k = 0; k < length; ++k) text += static_cast<char16_t>(u'0' + random() % 10);
            ReadsIntAlike(text, length <= 9);
        }
    }
    const struct {
        const char16_t* text;
        bool taken;
    } cases[] = {
        {u"999999999", true},  {u"000000000", true},  {u"2147483647", false}, {u"2147483648", false},
        {u"-2147483648", false}, {u"0x1F", false},   {u"\uFF11", false},      {u"1\u0131", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.text));
        ReadsIntAlike(c.text, c.taken);
    }
}

}  // namespace
