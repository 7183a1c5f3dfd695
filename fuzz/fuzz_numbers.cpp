// The number helpers against a second reading of their grammar.
//
// The input is taken twice: as a text (fuzz::Widen, so that full-width
// digits and surrogates turn up too) for TextToInt and TextToFloat; and its
// first eight bytes as a double for FloatToText.
//
// The checks do not share code with the helpers. The grammar is matched by
// hand here; the value of a real is what glibc's correctly rounding strtold
// gives (x86-64: the 64-bit mantissa of the extended format) rounded once
// more to a double, which is what reading "at extended precision" means; the
// 15 digits of FloatToText come from printf's correctly rounded "%.14e".
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/MyFunc.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Bits;
using fuzz::SameBits;
using fuzz::Shown;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    fuzz::Fail("fuzz_numbers", std::string(what) + ": " + detail);
}

// The text as ASCII; false when any unit is not ASCII (no number has one).
bool AsAscii(const std::u16string& s, std::string& out) {
    out.clear();
    for (char16_t u : s) {
        if (u == 0 || u > 0x7E) return false;
        out += static_cast<char>(u);
    }
    return true;
}

bool AllOf(const std::string& s, bool (*ok)(char)) {
    for (char c : s)
        if (!ok(c)) return false;
    return true;
}
bool Dec(char c) { return c >= '0' && c <= '9'; }
bool Hex(char c) { return Dec(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string WithoutLeadingZeros(const std::string& digits) {
    const std::size_t first = digits.find_first_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first);
}

// ' '* [+-]? ( dec+ | ('$'|'x'|'X'|'0x'|'0X') hex+ ), nothing after; decimal
// within the 32-bit range, hexadecimal at most 8 significant digits taken as
// a bit pattern. Anything else is 0.
int ExpectedInt(const std::u16string& text) {
    std::string s;
    if (!AsAscii(text, s)) return 0;
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string::npos) return 0;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    const std::string body = s.substr(i);
    std::string hex;
    bool isHex = true;
    if (!body.empty() && (body[0] == '$' || body[0] == 'x' || body[0] == 'X'))
        hex = body.substr(1);
    else if (body.size() >= 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X'))
        hex = body.substr(2);
    else
        isHex = false;
    if (isHex) {
        if (hex.empty() || !AllOf(hex, Hex)) return 0;
        const std::string significant = WithoutLeadingZeros(hex);
        if (significant.size() > 8) return 0;
        std::uint32_t pattern = significant.empty() ? 0 : static_cast<std::uint32_t>(std::strtoul(significant.c_str(), nullptr, 16));
        if (negative) pattern = 0u - pattern;
        return static_cast<std::int32_t>(pattern);
    }
    if (body.empty() || !AllOf(body, Dec)) return 0;
    const std::string significant = WithoutLeadingZeros(body);
    if (significant.size() > 10) return 0;
    long long magnitude = significant.empty() ? 0 : std::strtoll(significant.c_str(), nullptr, 10);
    const long long value = negative ? -magnitude : magnitude;
    if (value < -2147483648LL || value > 2147483647LL) return 0;
    return static_cast<int>(value);
}

// ' '* [+-]? ( dec+ ('.' dec*)? | '.' dec+ ) ( [eE] [+-]? dec+ )?, nothing
// after. True with the ASCII text when it is a number.
bool FloatGrammar(const std::u16string& text, std::string& s) {
    if (!AsAscii(text, s)) return false;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n && s[i] == ' ') ++i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t intDigits = 0, fracDigits = 0;
    while (i < n && Dec(s[i])) ++i, ++intDigits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && Dec(s[i])) ++i, ++fracDigits;
    }
    if (intDigits + fracDigits == 0) return false;
    if (i < n && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && Dec(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == n;
}

// A valid text read at extended precision, then rounded to a double; beyond
// the double range it is invalid, so 0.
double ExtendedReading(const std::string& s) {
    const long double wide = std::strtold(s.c_str(), nullptr);
    if (std::isinf(wide)) return 0.0;
    const double narrow = static_cast<double>(wide);
    return std::isinf(narrow) ? 0.0 : narrow;
}

double ExpectedFloat(const std::u16string& text) {
    std::string s;
    return FloatGrammar(text, s) ? ExtendedReading(s) : 0.0;
}

// 15 significant digits, trailing zeros dropped; fixed notation for decimal
// exponents -4..14, else d[.ddd]E[-]x.
std::string ExpectedFloatText(double v) {
    if (v == 0 || !std::isfinite(v)) return "0";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
    std::string digits;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = v < 0 ? "-" : "";
    if (exponent >= -4 && exponent <= 14) {
        if (exponent < 0) {
            out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                out += digits + std::string(whole - digits.size(), '0');
            } else {
                out += digits.substr(0, whole) + "." + digits.substr(whole);
            }
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        out += "E" + std::to_string(exponent);
    }
    return out;
}

void CheckText(const std::u16string& text) {
    const int gotInt = TextToInt(text);
    const int wantInt = ExpectedInt(text);
    if (gotInt != wantInt)
        Fail("TextToInt", Shown(text) + " gave " + std::to_string(gotInt) + ", expected " + std::to_string(wantInt));

    const double gotFloat = TextToFloat(text);
    const double wantFloat = ExpectedFloat(text);
    if (!SameBits(gotFloat, wantFloat))
        Fail("TextToFloat", Shown(text) + " gave " + Bits(gotFloat) + ", expected " + Bits(wantFloat));
}

void CheckDouble(double v) {
    const std::u16string text = FloatToText(v);
    const std::string want = ExpectedFloatText(v);
    std::string got;
    if (!AsAscii(text, got) || got != want) Fail("FloatToText", Bits(v) + " gave " + Shown(text) + ", expected " + want);
    // Appended to a line it is the same text, and the line before it stays.
    std::u16string line = u"hp ";
    AppendFloatText(line, v);
    if (line != u"hp " + text) Fail("AppendFloatText", Bits(v) + " gave " + Shown(line));
    // Read back it is the value rounded to 15 significant digits.
    const double back = TextToFloat(text);
    const double rounded = ExtendedReading(want);
    if (!SameBits(back, rounded == 0 ? 0.0 : rounded))
        Fail("FloatToText -> TextToFloat", Bits(v) + " via " + want + " gave " + Bits(back) + ", expected " + Bits(rounded));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckText(fuzz::Widen(data, size));
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        CheckDouble(v);
    }
    return 0;
}
