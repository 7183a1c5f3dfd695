// Inside the number helpers: each way has a quick path for the short
// decimals of a host file and a general path for everything (integers are
// read so too), and the helpers of MyFunc.h take the quick one where it
// applies. Both must give the very same bits and text; they are declared
// here only so that the tests and the fuzzers can hold one against the
// other. Nothing else calls them.
#pragma once

#include <string_view>

namespace number_paths {

// ' '* [+-]? '0'* and then at most sixteen units of digits with at most one
// '.' among them, at least one digit in all, whose value with the point
// dropped is below 2^53: nearly every number a host writes. True with
// TextToFloat's value for such a text; false, leaving value as it was, for
// any other.
bool ReadShortDecimal(std::u16string_view s, double& value);

// TryTextToFloat without the quick path.
bool ReadAnyDecimal(std::u16string_view s, double& value);

// The text of FloatToText(v) from out on, as WriteFloatText writes it, for a
// magnitude in 1e-7..1e15 (every number a drawing holds); nullptr, leaving
// out as it was, for any other value.
char16_t* WriteShortDecimal(double v, char16_t* out);

// WriteFloatText without the quick path.
char16_t* WriteAnyDouble(double v, char16_t* out);

// One to nine digits and nothing else: true with TextToInt's value for such
// a text; false, leaving value as it was, for any other.
bool ReadShortInt(std::u16string_view s, int& value);

// TextToInt without the quick path.
int ReadAnyInt(std::u16string_view s);

}  // namespace number_paths
