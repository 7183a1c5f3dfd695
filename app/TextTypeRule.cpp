/*
 * Decides which text type an arbitrary-size text takes and applies it to the selection.
 * TypeTestsOf first gathers the ranges and colours per type, then FirstMatchingType tries them
 * from 1 to 10 for each size. AssignTextTypes changes the texts in place and counts the
 * conversions as it goes.
 */
#include "app/TextTypeRule.h"

#include "common/MyFunc.h"
#include "exchange/JwwRules.h"

namespace {

bool FitsSizes(const TTextSize& t, const TTypeTests::Type& r) {
    return RangeTakes(RangeKind::Width, r.width, t.mw) &&
           RangeTakes(RangeKind::Height, r.height, t.mh) &&
           RangeTakes(RangeKind::Spacing, r.spacing, t.md);
}

// These units open a UTF-16 pair, so one at the end of a string has lost its second half.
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

TTypeTests TypeTestsOf(const TJwwMojisyu (&Mojisyu)[11], const TRanges& JWWset,
                       const int (&JWCset)[10]) {
    TTypeTests tests;
    for (int k = 1; k <= 10; ++k) {
        // Entry 0 stays at its defaults, so that k is the type number itself and 0 can mean none;
        // JWCset has no such spare entry, hence k - 1.
        TTypeTests::Type& type = tests.types[k];
        type.width = JWWset.Of(RangeKind::Width, k);
        type.height = JWWset.Of(RangeKind::Height, k);
        type.spacing = JWWset.Of(RangeKind::Spacing, k);
        type.anyColour = JWCset[k - 1] == 1;
        type.colour = Mojisyu[k].mc;
    }
    return tests;
}

int FirstMatchingType(const TTypeTests& tests, const TTextSize& size) {
    for (int k = 1; k <= 10; ++k) {
        const TTypeTests::Type& type = tests.types[k];
        if (!FitsSizes(size, type)) continue;
        // A type that fits but has the wrong colour does not end the search; a later one may still
        // match.
        if (ColourTakes(type, size.col)) return k;
    }
    return 0;
}

TextTypeReport AssignTextTypes(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10]) {
    const TTypeTests tests = TypeTestsOf(jg.Mojisyu, JWWset, JWCset);
    TextTypeReport report;
    report.textsRead = jg.EntTextN;
    for (int i = 0; i < jg.EntTextN; ++i) {
        TJwwEntText& t = jg.EntText[i];
        // Texts that already have a type keep it and count only in textsRead.
        if (t.cn == 0) {
            const int k = FirstMatchingType(tests, {t.mw, t.mh, t.md, t.att.Col});
            if (k != 0) {
                jww::TakeTextType(t, k, jg.Mojisyu);
                ++report.converted;
                ++report.perType[k];
            }
        }
        // Outside the condition above, so it applies to every text, converted or not.
        CutToHostLimit(t.st);
    }
    return report;
}
