// Numbers as they cross the exchange and settings files.
#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "tests/support/TestSupport.h"

namespace {

std::uint64_t Bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct IntCase {
    const char* text;
    int expected;
};

TEST(TextToInt, ReadsDecimalHexAndRefusesEverythingElse) {
    const IntCase cases[] = {
        {"", 0},
        {"  42", 42},
        {"42 ", 0},
        {"+7", 7},
        {"-0x1F", -31},
        {"$ff", 255},
        {"$FF", 255},
        {"x1f", 31},
        {"X1F", 31},
        {"0X10", 16},
        {"12a", 0},
        {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"\t5", 0},
        {"   ", 0},
        {"-", 0},
        {"$", 0},
        {"0x", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"000000000042", 42},
        {"-000000000000000000002147483648", INT_MIN},
        {"$FFFFFFFF", -1},
        {"$00000000FF", 255},
        {"$100000000", 0},
        {"-$1", -1},
        {"$7FFFFFFF", INT_MAX},
        {"$80000000", INT_MIN},
        {"1.0", 0},
        {"1e3", 0},
        {"0", 0},
        {"007", 7},
        {"$g", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TextToInt(U(c.text)), c.expected);
    }
}

TEST(TextToInt, FullWidthDigitsAreNotDigits) {
    EXPECT_EQ(TextToInt(U("１２")), 0);
    EXPECT_EQ(TextToInt(U("1２")), 0);
    EXPECT_EQ(TextToInt(U("$ｆｆ")), 0);
}

TEST(IntToText, WritesPlainDecimal) {
    EXPECT_EQ(IntToText(0), u"0");
    EXPECT_EQ(IntToText(42), u"42");
    EXPECT_EQ(IntToText(-7), u"-7");
    EXPECT_EQ(IntToText(INT_MIN), u"-2147483648");
    EXPECT_EQ(IntToText(INT_MAX), u"2147483647");
}

TEST(IntToText, ReadsBackThroughTextToInt) {
    for (int v : {0, 1, -1, 255, 65535, 1000000, INT_MIN, INT_MAX, INT_MIN + 1}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(TextToInt(IntToText(v)), v);
    }
}

struct FloatCase {
    const char* text;
    double expected;
};

TEST(TextToFloat, AcceptsTheGrammarAndNothingElse) {
    const FloatCase cases[] = {
        {"1.5", 1.5},
        {"-2.5e2", -250},
        {"1,5", 0},
        {"1.5 ", 0},
        {"abc", 0},
        {"", 0},
        {"   ", 0},
        {"  1.5", 1.5},
        {"\t1.5", 0},
        {"+", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {".5", 0.5},
        {"5.", 5},
        {"+.5e1", 5},
        {"1e", 0},
        {"1e+", 0},
        {"1E-2", 0.01},
        {"1e+2", 100},
        {"e5", 0},
        {".e5", 0},
        {"1.2.3", 0},
        {"1e5.0", 0},
        {"1e5 ", 0},
        {"0x10", 0},
        {"1 000", 0},
        {"inf", 0},
        {"nan", 0},
        {"１.５", 0},
        {"1.５", 0},
        {"- 1", 0},
        {"0.1", 0.1},
        {"100", 100},
        {"0000012.50000", 12.5},
        {"1e-5", 1e-5},
        {"123456789012345678901234567890", 0x1.8ee90ff6c373ep+96},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bits(TextToFloat(U(c.text))), Bits(c.expected));
    }
}

TEST(TextToFloat, NegativeZeroKeepsItsSign) {
    for (const char* text : {"-0", "-0.0", "-.0e7", "-0e99999", "-1e-400"}) {
        SCOPED_TRACE(text);
        const double v = TextToFloat(U(text));
        EXPECT_EQ(v, 0.0);
        EXPECT_TRUE(std::signbit(v));
    }
    EXPECT_FALSE(std::signbit(TextToFloat(U("0"))));
    EXPECT_FALSE(std::signbit(TextToFloat(U("1e-400"))));
}

TEST(TextToFloat, BeyondTheDoubleRangeIsInvalid) {
    const FloatCase cases[] = {
        {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        {"-1.7976931348623158e308", -0x1.fffffffffffffp+1023},
        {"1.7976931348623159e308", 0},
        {"-1.7976931348623159e308", 0},
        {"1e309", 0},
        {"1e99999999999999999999", 0},
        {"0.000001e314", 1e308},
        {"17976931348623159e292", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bits(TextToFloat(U(c.text))), Bits(c.expected));
    }
}

// The window warns of an edit that OK would take as 0 although it shows
// something else; a text that reads as 0 is a number all the same.
TEST(TryTextToFloat, SaysWhenTheTextIsNotANumber) {
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"0", true},     {"-0", true},    {"0.000", true}, {"1e-400", true}, {"  1.5", true},
        {"1e308", true}, {"12", true},    {"", false},     {"   ", false},  {"abc", false},
        {"１２", false}, {"1.5 ", false}, {"1e309", false}, {"1,5", false}, {"nan", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -7.0;
        EXPECT_EQ(TryTextToFloat(U(c.text), value), c.number);
        EXPECT_EQ(Bits(value), Bits(TextToFloat(U(c.text))));
    }
}

TEST(TextToFloat, TinyValuesRoundThroughSubnormals) {
    const FloatCase cases[] = {
        {"2.2250738585072014e-308", 0x1p-1022},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"3e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0},
        {"2e-324", 0},
        {"1e-99999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bits(TextToFloat(U(c.text))), Bits(c.expected));
    }
}

// Each of these lies just beside a halfway point between two doubles: read
// at extended precision it lands on the halfway point first, and the tie then
// goes to the even neighbour, one unit away from the nearest double. A reader
// that rounds once straight to double gives the other neighbour.
TEST(TextToFloat, RoundsToExtendedFirstThenToDouble) {
    const FloatCase cases[] = {
        {"1.0000000000000001110231494954629083427022351315827108919620513916015625", 1.0},
        {"9.424503413267666829e+22", 0x1.3f50895ec1406p+76},
        {"6.489749041623711220e+32", 0x1.fff3702c1aebep+108},
        {"9.187336568287921354e-5", 0x1.815846767ac0ap-14},
        {"9.527047306367388268e-8", 0x1.992efe2fd2d4ep-24},
        {"3.807585362868480641e-19", 0x1.c18534d5e82e2p-62},
        {"2.794830865287443512e+33", 0x1.1397732642daep+111},
        {"4.9116913519588395761233209e-312", 0x0.000e77734d7c2p-1022},
        {"5.1673124517617400989531024e-312", 0x0.000f3830c71c4p-1022},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bits(TextToFloat(U(c.text))), Bits(c.expected));
    }
}

// Plain texts right beside a halfway point between two doubles: read at
// extended precision they land on it first, and the tie then goes to the
// even neighbour, not to the nearest double. The first five are as short as
// the host writes them. Below a power of two (the last two) the units are
// half as large.
TEST(TextToFloat, ShortTextsBesideHalfwayPointsRoundTwice) {
    const FloatCase cases[] = {
        {"0.002877", 0x1.791819d2391d6p-9},
        {"-0.430756", -0x1.b91819d2391d6p-2},
        {"0.6141734103", 0x1.3a74efee9f616p-1},
        {"0.000977036314948", 0x1.001fcc142dd06p-10},
        {"907407.07409491", 0x1.bb11e25efc49ep+19},
        {"34.64513281631969832", 0x1.15293b64dd5b2p+5},
        {"77.97257836147324639", 0x1.37e3eb94fd4cap+6},
        {"2269.078031485517613", 0x1.1ba27f3be2cb6p+11},
        {"76.6131030483884885", 0x1.3273d14917a04p+6},
        {"-19445.52143476530", -0x1.2fd615f2febfep+14},
        {"83.19276593748808324", 0x1.4cc5646f152d2p+6},
        {"4294967296.000000477", 0x1p+32},
        {"8589934591.999999523", 0x1p+33},
        {"8589934592.000000954", 0x1p+33},
        {"68719476736.00000763", 0x1p+36},
        {"8796093022208.000977", 0x1p+43},
        {"0.04095112736340404333", 0x1.4f78bd1853286p-5},
        {"0.004319558869617789055", 0x1.1b162c1401f98p-8},
        // Below a power of two, where a first guess from a rounded digit
        // string lands on the power itself.
        {"0.0000152587890624999991", 0x1.fffffffffffffp-17},
        {"0.000122070312499999993", 0x1.fffffffffffffp-14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bits(TextToFloat(U(c.text))), Bits(c.expected));
    }
}

double ExtendedReading(const std::string& text) { return static_cast<double>(std::strtold(text.c_str(), nullptr)); }

// digits * 10^-fractionDigits written out plainly, the point where it falls.
std::string PlainDecimal(const std::string& digits, int fractionDigits) {
    std::string text = digits;
    if (fractionDigits <= 0) return text + std::string(static_cast<std::size_t>(-fractionDigits), '0');
    if (static_cast<int>(text.size()) <= fractionDigits)
        text.insert(0, static_cast<std::size_t>(fractionDigits) + 1 - text.size(), '0');
    text.insert(text.size() - static_cast<std::size_t>(fractionDigits), ".");
    return text;
}

std::string DecimalDigits(unsigned __int128 v) {
    std::string out;
    do {
        out.insert(out.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return out;
}

// The numbers of a drawing, and texts of up to 19 digits cut from the exact
// decimal of a halfway point between two doubles (give or take one in the
// last digit), against the C library's extended reader rounded to double.
TEST(TextToFloat, ShortDecimalsAgreeWithExtendedReaderRoundedToDouble) {
    std::mt19937_64 random(4170);
    int failures = 0;
    for (int n = 0; n < 300000 && failures < 5; ++n) {
        std::string text;
        if (n % 2 == 0) {
            const int digitCount = 1 + static_cast<int>(random() % 19);
            std::string digits;
            for (int k = 0; k < digitCount; ++k) digits += static_cast<char>('0' + random() % 10);
            text = PlainDecimal(digits, static_cast<int>(random() % (digitCount + 4)) - 2);
        } else {
            // Halfway between Q * 2^E and its successor: (2Q + 1) * 5^s / 10^s, s = 1 - E.
            const std::uint64_t q = (std::uint64_t{1} << 52) | (random() & ((std::uint64_t{1} << 52) - 1));
            const int s = 4 + static_cast<int>(random() % 28);
            unsigned __int128 exact = 2 * q + 1;
            for (int k = 0; k < s; ++k) exact *= 5;
            std::string digits = DecimalDigits(exact);
            const int cut = static_cast<int>(digits.size()) - static_cast<int>(17 + random() % 3);
            digits.resize(digits.size() - static_cast<std::size_t>(cut));
            const int nudge = static_cast<int>(random() % 3) - 1;
            unsigned __int128 nudged = 0;
            for (char c : digits) nudged = nudged * 10 + static_cast<unsigned>(c - '0');
            text = PlainDecimal(DecimalDigits(nudged + nudge), s - cut);
        }
        if (random() % 2) text = "-" + text;
        const double expected = ExtendedReading(text);
        const double got = TextToFloat(U(text));
        if (Bits(got) != Bits(expected)) {
            ADD_FAILURE() << text << " gives " << got << ", expected " << expected;
            ++failures;
        }
    }
}

TEST(TextToFloat, LongDigitRunsAreReadExactly) {
    const std::string zeros(400, '0');
    EXPECT_EQ(TextToFloat(U("1" + zeros + "e-400")), 1.0);
    EXPECT_EQ(TextToFloat(U("0." + zeros + "1e401")), 1.0);
    EXPECT_EQ(TextToFloat(U("0.1" + zeros)), 0.1);
    // A non-zero digit far beyond the last one that counts still breaks the tie.
    const std::string halfway = "1.00000000000000000005421010862427522170037264004349708557128906250";
    EXPECT_EQ(TextToFloat(U(halfway)), 1.0);
    EXPECT_EQ(Bits(TextToFloat(U(halfway.substr(0, halfway.size() - 1) + std::string(2000, '0') + "1"))),
              Bits(1.0));
}

// A number may have more digits than its exponent's clamp: the exponent
// must still make up for them, in a token of the exchange file as in a
// settings line.
TEST(TextToFloat, LongDigitRunsAndLargeExponentsBalance) {
    const struct {
        std::u16string text;
        double value;
    } rows[] = {
        {u"0." + std::u16string(100001, u'0') + u"1e100010", 1e8},
        {u"1" + std::u16string(200000, u'0') + u"e-200000", 1.0},
        {u"-" + std::u16string(150000, u'0') + u"2.5e150000", 0.0},  // beyond every double
        {u"0." + std::u16string(150000, u'0') + u"1e-99999999999999999999", 0.0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text.size());
        EXPECT_EQ(TextToFloat(row.text), row.value);
    }
}

// The extended reading rounded to double, from the C library's own
// correctly rounding reader, on many generated texts of every length.
TEST(TextToFloat, AgreesWithExtendedReaderRoundedToDouble) {
    std::mt19937_64 random(417);
    for (int n = 0; n < 20000; ++n) {
        // Half the texts are short with a small exponent, as in real files.
        const bool common = random() % 2;
        const int digits = 1 + static_cast<int>(random() % (common ? 19 : 40));
        std::string text;
        for (int k = 0; k < digits; ++k) text += static_cast<char>('0' + random() % 10);
        const int point = static_cast<int>(random() % (digits + 1));
        text.insert(static_cast<std::size_t>(point), ".");
        const int exponent = common ? static_cast<int>(random() % 41) - 20 : static_cast<int>(random() % 700) - 350;
        text += "e" + std::to_string(exponent);
        if (random() % 2) text = "-" + text;
        const long double extended = std::strtold(text.c_str(), nullptr);
        if (std::fabs(extended) > 1.7976931348623157e308L) continue;
        const double expected = static_cast<double>(extended);
        const double got = TextToFloat(U(text));
        if (Bits(got) != Bits(expected)) {
            ADD_FAILURE() << text << " gives " << got << ", expected " << expected;
            break;
        }
    }
}

struct TextCase {
    double value;
    const char* expected;
};

TEST(FloatToText, WritesFifteenDigitsInGeneralFormat) {
    const TextCase cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {2.0, "2"},
        {-0.25, "-0.25"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.0001, "0.0001"},
        {0.00012345, "0.00012345"},
        {0.00001, "1E-5"},
        {2.5e-7, "2.5E-7"},
        {-2.5e-7, "-2.5E-7"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E15"},
        {1234567890123456.0, "1.23456789012346E15"},
        {9999999999999999.0, "1E16"},
        {1.5, "1.5"},
        {100.0, "100"},
        {-1000000.0, "-1000000"},
        {1e100, "1E100"},
        {1.7976931348623157e308, "1.79769313486232E308"},
        {4.9406564584124654e-324, "4.94065645841247E-324"},
        {12.5, "12.5"},
        {0.30000000000000004, "0.3"},
        {99999.99999999999, "100000"},
        {0.000099999999999999999, "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Utf8(FloatToText(c.value)), c.expected);
    }
}

// Exactly halfway at the 15th digit: the even neighbour wins.
TEST(FloatToText, ExactTiesAtTheFifteenthDigitGoToEven) {
    EXPECT_EQ(Utf8(FloatToText(1234567890123445.0)), "1.23456789012344E15");
    EXPECT_EQ(Utf8(FloatToText(1234567890123455.0)), "1.23456789012346E15");
    EXPECT_EQ(Utf8(FloatToText(100000000000000.5)), "100000000000000");
    EXPECT_EQ(Utf8(FloatToText(100000000000001.5)), "100000000000002");
    EXPECT_EQ(Utf8(FloatToText(-100000000000001.5)), "-100000000000002");
}

// Beside the edges of the quick way: the 15-digit rounding carrying into
// the next power of ten, and exact ties at the 15th digit.
TEST(FloatToText, RoundingAtTheEdgesOfTheFixedRange) {
    const TextCase cases[] = {
        {999999999999999.5, "1E15"},
        {999999999999999.375, "999999999999999"},
        {12345678901234.25, "12345678901234.2"},
        {12345678901234.75, "12345678901234.8"},
        {9.999999999999995e-5, "0.0001"},
        {0.00099999999999999999, "0.001"},
        {1e-7, "1E-7"},
        {9.99999999999999e-8, "9.99999999999999E-8"},
        {-0.000123456789012345678, "-0.000123456789012346"},
        {1e14, "100000000000000"},
        {0.5, "0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(Utf8(FloatToText(c.value)), c.expected);
    }
}

// 15 significant digits from to_chars, trailing zeros dropped, laid out by
// the same rule.
std::string ReferenceFloatText(double v) {
    if (v == 0 || !std::isfinite(v)) return "0";
    char buffer[40];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v), std::chars_format::scientific, 14).ptr;
    const std::string scientific(static_cast<const char*>(buffer), end);
    const std::size_t e = scientific.find('e');
    std::string digits = scientific.substr(0, 1) + scientific.substr(2, e - 2);
    const int exponent = std::stoi(scientific.substr(e + 1));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out = v < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        out += PlainDecimal(digits, static_cast<int>(digits.size()) - 1 - exponent);
    } else {
        out += digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + "E" + std::to_string(exponent);
    }
    return out;
}

// Random doubles of every kind, the numbers a drawing holds, their
// midpoints (which the writer computes), and the doubles around each power
// of ten, through FloatToText and AppendFloatText.
TEST(FloatToText, AgreesWithFifteenDigitsFromToChars) {
    std::vector<double> values;
    for (int e = -9; e <= 16; ++e) {
        double power = std::pow(10.0, e);
        for (int step = 0; step < 3; ++step) {
            values.push_back(power);
            power = std::nextafter(power, 0.0);
        }
        power = std::pow(10.0, e);
        for (int step = 0; step < 3; ++step) values.push_back(power = std::nextafter(power, HUGE_VAL));
    }
    std::mt19937_64 random(4171);
    for (int n = 0; n < 300000; ++n) {
        double v = 0;
        if (n % 3 == 0) {
            const std::uint64_t bits = random();
            std::memcpy(&v, &bits, sizeof v);
        } else {
            const int digitCount = 1 + static_cast<int>(random() % 15);
            std::string digits;
            for (int k = 0; k < digitCount; ++k) digits += static_cast<char>('0' + random() % 10);
            v = TextToFloat(U(PlainDecimal(digits, static_cast<int>(random() % 20) - 4)));
            if (n % 3 == 2) v = (v + values.back()) / 2;
            if (random() % 2) v = -v;
        }
        values.push_back(v);
    }
    int failures = 0;
    std::u16string line = u"x ";
    for (const double v : values) {
        const std::string expected = ReferenceFloatText(v);
        const std::string got = Utf8(FloatToText(v));
        line.resize(2);
        AppendFloatText(line, v);
        if (got != expected || line != u"x " + U(expected)) {
            ADD_FAILURE() << std::hexfloat << v << " gives " << got << ", expected " << expected;
            if (++failures == 5) break;
        }
    }
}

TEST(FloatToText, NotANumberAndInfinitiesAreWrittenAsZero) {
    EXPECT_EQ(FloatToText(std::nan("")), u"0");
    EXPECT_EQ(FloatToText(HUGE_VAL), u"0");
    EXPECT_EQ(FloatToText(-HUGE_VAL), u"0");
}

TEST(FloatToText, EveryWrittenTextReadsBackToTheFifteenDigitValue) {
    std::mt19937_64 random(7);
    for (int n = 0; n < 5000; ++n) {
        double v;
        const std::uint64_t bits = random();
        std::memcpy(&v, &bits, sizeof v);
        if (!std::isfinite(v)) continue;
        const std::u16string text = FloatToText(v);
        const double back = TextToFloat(text);
        SCOPED_TRACE(Utf8(text));
        EXPECT_EQ(FloatToText(back), text);
        if (v != 0) {
            EXPECT_LE(std::fabs(back - v), std::fabs(v) * 1e-14);
        }
    }
}

struct RoundCase {
    double value;
    int digits;
    int mode;
    double expected;
};

TEST(RoundDigits, CutsOrRoundsAtExtendedPrecision) {
    const RoundCase cases[] = {
        {1.25, 1, 0, 1.2},
        {0.25, 1, 1, 0.3},
        {-1.25, 1, 2, -1.3},
        {2.75, 15, 0, 2},
        {2.75, 0, 0, 2},
        {2.75, -3, 2, 3},
        {2.5, 0, 2, 3},
        {2.05, 1, 1, 2.1},
        {2.01, 1, 1, 2.0},  // 2.01 is stored a little below 2.01
        {2.0, 1, 1, 2.0},
        {1.005, 2, 2, 1.0},
        {123.456, 2, 0, 123.45},
        {-0.04, 1, 0, -0.0},
        {0.0, 3, 2, 0.0},
        {1234.5678, 14, 2, 1234.5678},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " digits " << c.digits << " mode " << c.mode);
        const double got = RoundDigits(c.value, c.digits, c.mode);
        EXPECT_EQ(got, c.expected);
        EXPECT_EQ(std::signbit(got), std::signbit(c.expected));
    }
}

TEST(PointDistance, IsTheEuclideanDistance) {
    EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
    EXPECT_EQ(PointDistance(3, 4, 0, 0), 5.0);
    EXPECT_EQ(PointDistance(1, 1, 1, 1), 0.0);
    // Squares beyond the double range stay finite at extended precision.
    EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3e200, 4e200), 5e200);
}

TEST(SwapReal, ExchangesBothValues) {
    double a = 1.5;
    double b = -2.0;
    SwapReal(a, b);
    EXPECT_EQ(a, -2.0);
    EXPECT_EQ(b, 1.5);
}

TEST(MakeRGB, PacksWithoutMasking) {
    EXPECT_EQ(MakeRGB(0, 0, 255), 16711680);
    EXPECT_EQ(MakeRGB(255, 0, 0), 255);
    EXPECT_EQ(MakeRGB(1, 2, 3), 1 + 2 * 256 + 3 * 65536);
    EXPECT_EQ(MakeRGB(256, 0, 0), MakeRGB(0, 1, 0));
    EXPECT_EQ(MakeRGB(0, 0, 256), 16777216);
}

}  // namespace
