#include "app/TextTypeRule.h"

#include "common/MyFunc.h"
#include "exchange/JwwRules.h"

namespace {

// Ranges of one text type, picked out of the flat JWWset.
struct TypeRanges {
    double wLow, wHigh, hLow, hHigh, dLow, dHigh;
};

TypeRanges RangesOf(const double (&JWWset)[60], int k) {
    const int w = 2 * (k - 1), h = 2 * (9 + k), d = 2 * (19 + k);
    return {JWWset[w], JWWset[w + 1], JWWset[h], JWWset[h + 1], JWWset[d], JWWset[d + 1]};
}

// Width and height ranges are half-open so that neighbouring ranges that
// meet at a midpoint give the shared bound to the larger type; spacing
// ranges are closed, so a range of 0..0 still takes spacing 0.
bool FitsSizes(const TJwwEntText& t, const TypeRanges& r) {
    return r.wLow <= t.mw && t.mw < r.wHigh && r.hLow <= t.mh && t.mh < r.hHigh &&
           r.dLow <= t.md && t.md <= r.dHigh;
}

int FirstMatchingType(const TJGdata& jg, const TJwwEntText& t, const double (&JWWset)[60],
                      const int (&JWCset)[10]) {
    for (int k = 1; k <= 10; ++k) {
        if (!FitsSizes(t, RangesOf(JWWset, k))) continue;
        if (JWCset[k - 1] == 1 || t.att.Col == jg.Mojisyu[k].mc) return k;
    }
    return 0;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The host takes at most 255 bytes of a text; it hands over texts of exactly
// 255 units that may weigh more, so those are cut back to 255 bytes.
void CutToHostLimit(std::u16string& st) {
    if (TextLength(st) != 255) return;
    int next = 0;
    std::u16string cut = TextLeftBytes(st, 0, 255, next);
    // A pair split by the budget would leave half a character behind.
    if (!cut.empty() && IsHighSurrogate(cut.back())) cut.pop_back();
    st = std::move(cut);
}

}  // namespace

TextTypeReport AssignTextTypes(TJGdata& jg, const double (&JWWset)[60], const int (&JWCset)[10]) {
    TextTypeReport report;
    report.textsRead = jg.EntTextN;
    for (int i = 0; i < jg.EntTextN; ++i) {
        TJwwEntText& t = jg.EntText[i];
        if (t.cn == 0) {
            const int k = FirstMatchingType(jg, t, JWWset, JWCset);
            if (k != 0) {
                jww::TakeTextType(t, k, jg.Mojisyu);
                ++report.converted;
                ++report.perType[k];
            }
        }
        CutToHostLimit(t.st);
    }
    return report;
}
