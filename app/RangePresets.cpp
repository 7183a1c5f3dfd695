#include "app/RangePresets.h"

#include "app/BoundText.h"
#include "common/MyFunc.h"

namespace {

void Put(RangeTexts& texts, RangeKind kind, int k, double lower, double upper) {
    texts[BoundIndex({kind, k, false})] = FloatToText(lower);
    texts[BoundIndex({kind, k, true})] = FloatToText(upper);
}

// Halfway to the previous and to the next size. Type 1 reaches down to 0;
// type 10 has no next type, so it reaches halfway to twice type 9's size.
void MidpointRange(const double (&size)[11], int k, double& lower, double& upper) {
    const double previous = k == 1 ? 0.0 : size[k - 1];
    const double next = k == 10 ? 2.0 * size[9] : size[k + 1];
    lower = (previous + size[k]) / 2.0;
    upper = (size[k] + next) / 2.0;
    // Types need not grow with their number.
    if (lower > upper) SwapReal(lower, upper);
}

}  // namespace

RangeTexts MidpointPreset(const TJGdata& jg) {
    double widths[11] = {}, heights[11] = {};
    for (int k = 1; k <= 10; ++k) {
        widths[k] = jg.Mojisyu[k].mw;
        heights[k] = jg.Mojisyu[k].mh;
    }
    RangeTexts texts;
    for (int k = 1; k <= 10; ++k) {
        double lower = 0.0, upper = 0.0;
        MidpointRange(widths, k, lower, upper);
        Put(texts, RangeKind::Width, k, lower, upper);
        MidpointRange(heights, k, lower, upper);
        Put(texts, RangeKind::Height, k, lower, upper);
        // The type's own width is the margin of its spacing.
        const TJwwMojisyu& type = jg.Mojisyu[k];
        Put(texts, RangeKind::Spacing, k, type.md - type.mw, type.md + type.mw);
    }
    return texts;
}

RangeTexts TolerancePreset(const TJGdata& jg, const TTolerances& tolerances) {
    RangeTexts texts;
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& type = jg.Mojisyu[k];
        Put(texts, RangeKind::Width, k, type.mw - tolerances.S_P1, type.mw + tolerances.S_P1);
        Put(texts, RangeKind::Height, k, type.mh - tolerances.S_P2, type.mh + tolerances.S_P2);
        Put(texts, RangeKind::Spacing, k, type.md - tolerances.S_P3, type.md + tolerances.S_P3);
    }
    return texts;
}

RangeTexts RangeTextsOf(const TRanges& JWWset) {
    RangeTexts texts;
    for (int i = 0; i < TRanges::Count; ++i) texts[i] = FloatToText(JWWset[i]);
    return texts;
}

bool BoundAccepted(double value) { return value >= -1000.0 && value <= 1000.0; }

int ReadRangeTexts(const RangeTexts& texts, TRanges& JWWset) {
    for (int i = 0; i < TRanges::Count; ++i) {
        const double value = BoundValue(texts[i]);
        if (!BoundAccepted(value)) return i;
        JWWset[i] = value;
    }
    return -1;
}

TRanges RangesAsRead(const RangeTexts& texts) {
    TRanges JWWset;
    for (int i = 0; i < TRanges::Count; ++i) JWWset[i] = BoundValue(texts[i]);
    return JWWset;
}

TBoundCheck CheckRangeTexts(const RangeTexts& texts) {
    TBoundCheck notANumber;
    TRanges read;
    bool blank[TRanges::Count] = {};
    for (int i = 0; i < TRanges::Count; ++i) {
        const std::u16string text = HalfWidthBoundText(texts[i]);
        const bool number = TryTextToFloat(text, read[i]);
        if (!BoundAccepted(read[i])) return {BoundTrouble::Refused, i};
        blank[i] = text.find_first_not_of(u' ') == std::u16string::npos;
        if (!number && !blank[i] && notANumber.index < 0) notANumber = {BoundTrouble::NotANumber, i};
    }
    if (notANumber.index >= 0) return notANumber;
    // Lower and upper bounds lie side by side. A box emptied to type a new
    // bound is no trouble here either.
    for (int lower = 0; lower < TRanges::Count; lower += 2)
        if (read[lower] > read[lower + 1] && !blank[lower] && !blank[lower + 1])
            return {BoundTrouble::Inverted, lower};
    return {};
}
