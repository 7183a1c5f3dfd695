// The quick ways of the number helpers against their general ways, on texts
// and doubles shaped like a host file's numbers.
//
// The bytes become a text as fuzz::Widen makes it (0xFF and the next two
// bytes for any one unit: surrogates, full-width digits, units whose low
// byte looks like a digit), except that a unit 0x80..0xFF stands for the
// character at its value modulo 16 in "0123456789.-+ eE", so that most
// texts are numbers or nearly. The doubles written are the first eight
// bytes taken as one, and the value the text reads as with the doubles on
// either side of it, so that the short decimals a host writes come back.
//
// What must hold: where the quick way takes a text or a double, it gives
// the very bits, integer or text of the general way; it takes exactly the forms it
// is meant for (checked by hand below), so that a quick way that quietly
// gives up shows too; and it leaves what it does not take untouched.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "common/MyFunc.h"
#include "common/NumberPaths.h"
#include "fuzz/FuzzSupport.h"

namespace {

using fuzz::Bits;
using fuzz::SameBits;
using fuzz::Shown;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
    fuzz::Fail("fuzz_number_paths", std::string(what) + ": " + detail);
}

constexpr char kAlphabet[] = "0123456789.-+ eE";

std::u16string Text(const std::uint8_t* data, std::size_t size) {
    std::u16string text = fuzz::Widen(data, size);
    for (char16_t& u : text) {
        if (u >= 0x80 && u < 0x100) u = static_cast<char16_t>(kAlphabet[u % 16]);
    }
    return text;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The quick reading's forms, by hand: blanks, a sign, zeros, then at most
// sixteen units of digits with at most one point, whose value with the
// point dropped is below 2^53; at least one digit in all.
bool QuickReadingForm(const std::u16string& s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == u' ') ++i;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ++i;
    bool anyDigit = false;
    while (i < s.size() && s[i] == u'0') ++i, anyDigit = true;
    if (s.size() - i > 16) return false;
    int points = 0;
    std::uint64_t value = 0;
    for (; i < s.size(); ++i) {
        if (s[i] == u'.') {
            ++points;
        } else if (IsDigit(s[i])) {
            anyDigit = true;
            value = value * 10 + static_cast<std::uint64_t>(s[i] - u'0');
        } else {
            return false;
        }
    }
    return points <= 1 && anyDigit && value < (std::uint64_t{1} << 53);
}

void CheckText(const std::u16string& text) {
    double quick = -7.0;
    double general = 0;
    const bool taken = number_paths::ReadShortDecimal(text, quick);
    const bool number = number_paths::ReadAnyDecimal(text, general);
    if (taken != QuickReadingForm(text))
        Fail("ReadShortDecimal", Shown(text) + (taken ? " was taken" : " was not taken"));
    if (!taken && !SameBits(quick, -7.0)) Fail("ReadShortDecimal", Shown(text) + " was left, but its value changed");
    if (taken && (!number || !SameBits(quick, general)))
        Fail("ReadShortDecimal", Shown(text) + " gave " + Bits(quick) + ", the general way " +
                                     (number ? Bits(general) : "not a number"));
    double value = -7.0;
    if (TryTextToFloat(text, value) != number || !SameBits(value, number ? general : 0.0))
        Fail("TryTextToFloat", Shown(text) + " gave " + Bits(value));

    // Integers: the quick way takes one to nine digits and nothing else.
    int quickInt = -7;
    const bool intTaken = number_paths::ReadShortInt(text, quickInt);
    const bool plainDigits = !text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), IsDigit);
    if (intTaken != plainDigits) Fail("ReadShortInt", Shown(text) + (intTaken ? " was taken" : " was not taken"));
    if (intTaken ? quickInt != number_paths::ReadAnyInt(text) : quickInt != -7)
        Fail("ReadShortInt", Shown(text) + " gave " + std::to_string(quickInt));
    if (TextToInt(text) != number_paths::ReadAnyInt(text)) Fail("TextToInt", Shown(text));
}

std::string Ascii(const char16_t* first, const char16_t* last) {
    std::string out;
    for (; first != last; ++first) out += static_cast<char>(*first);
    return out;
}

void CheckDouble(double v) {
    char16_t quick[kFloatTextRoom];
    char16_t general[kFloatTextRoom];
    std::fill(std::begin(quick), std::end(quick), u'#');
    const char16_t* const quickEnd = number_paths::WriteShortDecimal(v, quick);
    const char16_t* const generalEnd = number_paths::WriteAnyDouble(v, general);
    const bool inRange = std::fabs(v) >= 1e-7 && std::fabs(v) < 1e15;
    if ((quickEnd != nullptr) != inRange)
        Fail("WriteShortDecimal", Bits(v) + (quickEnd ? " was taken" : " was not taken"));
    if (quickEnd == nullptr) {
        for (char16_t c : quick)
            if (c != u'#') Fail("WriteShortDecimal", Bits(v) + " was left, but written to");
    } else if (Ascii(quick, quickEnd) != Ascii(general, generalEnd)) {
        Fail("WriteShortDecimal", Bits(v) + " gave " + Ascii(quick, quickEnd) + ", the general way " +
                                      Ascii(general, generalEnd));
    }
    if (FloatToText(v) != std::u16string(static_cast<const char16_t*>(general), generalEnd)) Fail("FloatToText", Bits(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = Text(data, size);
    CheckText(text);
    double read = 0;
    if (number_paths::ReadAnyDecimal(text, read)) {
        CheckDouble(read);
        CheckDouble(std::nextafter(read, -HUGE_VAL));
        CheckDouble(std::nextafter(read, HUGE_VAL));
    }
    if (size >= sizeof(double)) {
        double v;
        std::memcpy(&v, data, sizeof v);
        CheckDouble(v);
    }
    return 0;
}
