// Why no text type takes a size: the list's column 理由.
#pragma once

#include <string>

#include "app/TextTypeRule.h"

// What the rule asks of a size, in the order a reason names them.
enum class SizeCondition { Width, Height, Spacing, Colour };

// The type that comes closest to taking a size, and what of it fails.
struct TNearestType {
    int type = 0;          // 1..10; 0 when no type has a range
    unsigned failing = 0;  // bit 1 << SizeCondition per failing condition
};

// Only types with a range take part: one whose width, height or spacing
// range holds more than one value (the untouched 0～0 holds at most one).
// Closest is the fewest failing conditions, then the least distance by
// which the failing width, height and spacing lie outside their ranges
// together (so a size on an upper bound, which the range leaves out, names
// that range), then the lowest number. A type that takes the size fails
// nothing, so the first type that takes it comes closest.
TNearestType NearestType(const TTypeTests& tests, const TTextSize& size);

// "" when a type takes the size; else, in Japanese, which conditions of the
// closest type fail, with its bounds or both colours. Cheap enough to be
// asked per visible row.
std::u16string SizeReasonText(const TTypeTests& tests, const TTextSize& size);
