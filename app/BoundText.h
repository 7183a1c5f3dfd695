// How a range bound's text is read. Japanese users often type with the input
// method still on after working in the CAD program; its digits, point, signs
// and blank are read as the half-width ones they stand for.
#pragma once

#include <string>

// What a range box takes from the keyboard and shows whole: -99999, 2.4375.
inline constexpr int kBoundBoxChars = 6;

// The text with ０-９ ． － ＋ and the ideographic space in their half-width
// forms; every other character stays as it is, so the length never changes.
// What the box shows once the user leaves it.
std::u16string HalfWidthBoundText(const std::u16string& typed);

// The value OK takes from a bound's text: TextToFloat of its half-width form
// (empty or not a number: 0).
double BoundValue(const std::u16string& typed);
