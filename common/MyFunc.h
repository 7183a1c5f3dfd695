// Shared helpers: how numbers and texts cross the exchange file and the
// settings file, 0-based text helpers, byte widths, and a few questions put
// to the platform. Nothing here throws; bad input becomes 0, false or "".
#pragma once

#include <string>
#include <string_view>

// Numbers. Every number read from or written to a file goes through these,
// never through the C runtime or the locale.
int TextToInt(std::u16string_view s);
std::u16string IntToText(int v);
double TextToFloat(std::u16string_view s);
// TextToFloat that also says whether s was a number: false, with value 0,
// where TextToFloat falls back to 0.
bool TryTextToFloat(std::u16string_view s, double& value);
std::u16string FloatToText(double v);
// FloatToText(v) appended to line: for lines of many numbers, without a
// string of its own per number.
void AppendFloatText(std::u16string& line, double v);
// FloatToText(v) written from out on, for a writer that puts a line
// together in a buffer of its own: it needs kFloatTextRoom units there
// (some past the text's end may be overwritten) and returns the text's end.
inline constexpr int kFloatTextRoom = 40;
char16_t* WriteFloatText(double v, char16_t* out);
double RoundDigits(double v, int digits, int mode);
void SwapReal(double& a, double& b);
double PointDistance(double x1, double y1, double x2, double y2);
int MakeRGB(int r, int g, int b);

// Texts, counted in UTF-16 code units, indexes from 0.
int TextLength(const std::u16string& s);
std::u16string TextCharAt(const std::u16string& s, int index);
int TextIndexOf(const std::u16string& sought, const std::u16string& searched);
std::u16string TextFrom(const std::u16string& s, int index);
std::u16string TextMid(const std::u16string& s, int index, int count);
// Half-width units weigh 1 byte, all others 2.
std::u16string TextLeftBytes(const std::u16string& s, int start, int budget, int& next);
std::u16string TextStripBlanks(const std::u16string& s);
bool IsHalfWidth(const std::u16string& ch);
int SurrogateKind(const std::u16string& ch);

// The outside world.
bool FileFound(const std::u16string& fn);
bool DeleteFileQuiet(const std::u16string& fn);
bool EscapePressed();
