// The quick way of the number helpers held against their general way: a
// short decimal of a host file must come out as the very same bits when it
// is read, whichever way it takes. The tables are exhaustive over the short
// forms; the quick way's own edges are listed beside them.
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
using number_paths::ReadShortDecimal;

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

}  // namespace
