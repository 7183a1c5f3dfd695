// The two presets that fill every range edit at once, and the way OK reads
// the edits back. The CLI goes through the same texts as the window, so both
// give the same result for the same input.
#pragma once

#include <array>
#include <string>

#include "app/Ranges.h"
#include "exchange/JwwGaibu.h"

// Texts of Edit41..Edit100, in the order of the bounds in TRanges.
using RangeTexts = std::array<std::u16string, TRanges::Count>;

// Width and height halfway to the neighbouring types; spacing +- the width.
RangeTexts MidpointPreset(const TJGdata& jg);
// Each type's value +- the tolerance for width, height and spacing.
RangeTexts TolerancePreset(const TJGdata& jg, const TTolerances& tolerances);
// The 60 bounds as texts, as the window shows them.
RangeTexts RangeTextsOf(const TRanges& JWWset);

// OK takes -1000..1000 and refuses anything beyond.
bool BoundAccepted(double value);
// Reads the texts in order as OK does (BoundValue; empty or not a number is
// 0) into JWWset. Returns -1 when every value lies in -1000..1000, else the
// index (0..59) of the first one outside; the earlier ones are stored.
int ReadRangeTexts(const RangeTexts& texts, TRanges& JWWset);

// What the window points out about the texts while the user types.
// Inverted: a lower bound above its upper one; OK takes it, and the type
// then takes nothing. Equal bounds are no trouble: every bound is 0 at the
// first start.
enum class BoundTrouble { None, Refused, NotANumber, Inverted };
struct TBoundCheck {
    BoundTrouble trouble = BoundTrouble::None;
    int index = -1;  // of the bound concerned; of the lower one when Inverted
};

// Every text read as OK reads it, refused values included: what the preview
// counts with.
TRanges RangesAsRead(const RangeTexts& texts);
// The first bound OK refuses, else the first text that is not a number (OK
// takes it as 0; an empty edit is no trouble), else the first range whose
// lower bound lies above its upper one, neither of them empty.
TBoundCheck CheckRangeTexts(const RangeTexts& texts);
