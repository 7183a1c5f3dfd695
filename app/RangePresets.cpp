#include "app/RangePresets.h"

#include "common/MyFunc.h"

namespace {

// Element of JWWset (and of the edit texts) for a bound of type k.
// kind: 0 width, 1 height, 2 spacing.
int LowerIndex(int kind, int k) { return 2 * (kind * 10 + k - 1); }

void Put(RangeTexts& texts, int kind, int k, double lower, double upper) {
    texts[LowerIndex(kind, k)] = FloatToText(lower);
    texts[LowerIndex(kind, k) + 1] = FloatToText(upper);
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
        Put(texts, 0, k, lower, upper);
        MidpointRange(heights, k, lower, upper);
        Put(texts, 1, k, lower, upper);
        // The type's own width is the margin of its spacing.
        const TJwwMojisyu& type = jg.Mojisyu[k];
        Put(texts, 2, k, type.md - type.mw, type.md + type.mw);
    }
    return texts;
}

RangeTexts TolerancePreset(const TJGdata& jg, double p1, double p2, double p3) {
    RangeTexts texts;
    for (int k = 1; k <= 10; ++k) {
        const TJwwMojisyu& type = jg.Mojisyu[k];
        Put(texts, 0, k, type.mw - p1, type.mw + p1);
        Put(texts, 1, k, type.mh - p2, type.mh + p2);
        Put(texts, 2, k, type.md - p3, type.md + p3);
    }
    return texts;
}

RangeTexts RangeTextsOf(const double (&JWWset)[60]) {
    RangeTexts texts;
    for (int i = 0; i < 60; ++i) texts[i] = FloatToText(JWWset[i]);
    return texts;
}

int ReadRangeTexts(const RangeTexts& texts, double (&JWWset)[60]) {
    for (int i = 0; i < 60; ++i) {
        const double value = TextToFloat(texts[i]);
        if (value < -1000.0 || value > 1000.0) return i;
        JWWset[i] = value;
    }
    return -1;
}
