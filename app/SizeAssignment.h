// Assigning sizes picked in the list to a text type: the type's ranges grow
// to take them, and the window learns beforehand what OK will then do.
#pragma once

#include <string>
#include <vector>

#include "app/RangePresets.h"
#include "app/SizeCensus.h"

// The tightest bounds a range box can show (FloatToText's fixed notation, 6
// characters at most, within -1000..1000) that take v: the greatest value at
// or below it, and the least value above it (width, height: their ranges
// leave the upper bound out) or at or above it (spacing). Each text reads
// back (TextToFloat) to a value that does so. "" when no such text exists.
std::u16string TightLowerBoundText(double v);
std::u16string TightUpperBoundText(RangeKind kind, double v);

struct TAssignment {
    int type = 0;  // the type assigned to, 1..10
    // Not empty: the sizes cannot be assigned, and why, in Japanese; the
    // texts and ticks are then those given.
    std::u16string refusal;
    RangeTexts texts;      // type k's six bounds made anew, every other as given
    int JWCset[10] = {};   // type k's 全色置換 ticked when a size has another colour
    bool rangesChanged = false;
    bool ticked = false;   // type k's 全色置換 was ticked by this

    // What OK will do with the new ranges and ticks, in texts.
    int selectedTexts = 0;       // of the selected sizes
    int takenEarlier[11] = {};   // of them, by the earlier type that still takes them
    int passingFrom[11] = {};    // of other sizes that now take type k, by their
                                 // type before (0: none)
};

// The selected census entries (indexes into census.sizes) assigned to type
// k (1..10), with the range texts and ticks as the window holds them, read
// as OK reads them. A type that takes something keeps it: each range grows
// only as far as the sizes need, and a bound that already takes them keeps
// its text. A type that takes nothing (a range that holds no value, or a
// bound OK refuses) gets the tightest ranges around the sizes. Only type k's
// bounds and tick change, so a size that an earlier type takes stays with it.
TAssignment AssignSizes(const TSizeCensus& census, const RangeTexts& texts,
                        const int (&JWCset)[10], const std::vector<int>& entries, int k);

// What the window says about an assignment, in Japanese, a sentence a line.
std::u16string AssignmentNoticeText(const TAssignment& assignment);
