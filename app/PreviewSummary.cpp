/*
 * Builds the sentences shown under the ranges from the counts and checks passed in, and keeps no
 * state between calls. SummaryText settles what wins: a bound in trouble silences everything else,
 * a bound too long for its box takes the second line, and the conversion counts appear only when a
 * report is given. Both kinds of warning name their bound through BoundName, which turns the flat
 * index back into type, kind and side.
 */
#include "app/PreviewSummary.h"

#include "app/BoundText.h"
#include "app/CountText.h"

namespace {

// Slot 0 is blank so that a type number indexes its caption directly.
const char16_t* const typeCaptions[11] = {
    u"",         u"文字種１", u"文字種２", u"文字種３", u"文字種４", u"文字種５",
    u"文字種６", u"文字種７", u"文字種８", u"文字種９", u"文字種10"};
// In the order of the RangeKind enumerators, whose value is the index; reordering either one alone
// mislabels the ranges.
const char16_t* const kindNames[3] = {u"横", u"縦", u"間隔"};

std::u16string Texts(int n) { return CountText(n) + u" 個"; }

std::u16string ConvertedLine(int arbitrary, int converted) {
    if (arbitrary == 0) return u"任意サイズの文字はありません";
    const std::u16string all = u"任意サイズの文字 " + Texts(arbitrary);
    if (converted == 0) return all + u"のうち、変換するものはありません";
    if (converted == arbitrary) return all + u"をすべて変換します";
    return all + u"のうち " + Texts(converted) + u"を変換します";
}

std::u16string BoundName(int index) {
    const TBoundPlace place = BoundPlaceOf(index);
    return TextTypeCaption(place.type) + u"の" + RangeKindName(place.kind) + u"の" +
           (place.upper ? u"上限" : u"下限");
}

}  // namespace

std::u16string TextTypeCaption(int k) { return k >= 1 && k <= 10 ? typeCaptions[k] : u""; }

std::u16string RangeKindName(RangeKind kind) { return kindNames[static_cast<int>(kind)]; }

std::u16string PreviewSummaryText(const TSizeCensus& census, const TextTypeReport& report) {
    if (census.arbitraryTexts == 0 && census.typedTexts == 0) return u"選択範囲に文字はありません";
    std::u16string text = ConvertedLine(census.arbitraryTexts, report.converted);
    if (census.typedTexts > 0)
        text += u"\n（文字種付きの文字 " + Texts(census.typedTexts) + u"はそのまま）";
    return text;
}

std::u16string BoundTroubleText(const TBoundCheck& check, const RangeTexts& texts) {
    if (check.trouble == BoundTrouble::None) return u"";
    const std::u16string type = TextTypeCaption(BoundPlaceOf(check.index).type);
    const std::u16string bound = BoundName(check.index) + u"「" + texts[check.index] + u"」";
    switch (check.trouble) {
        case BoundTrouble::Refused:
            return bound + u"は -1000～1000 の範囲外です\n（このままでは OK で変換できません）";
        case BoundTrouble::NotANumber:
            return bound + u"は数値として読めません\n（OK では 0 として扱います）";
        case BoundTrouble::Inverted:
            // An Inverted check carries the index of the lower bound, so the upper one is the next
            // text.
            return bound + u"が上限「" + texts[check.index + 1] +
                   u"」より大きくなっています\n（このままでは" + type + u"に変換される文字はありません）";
        case BoundTrouble::None: break;
    }
    return u"";
}

std::u16string LongBoundText(const RangeTexts& texts) {
    // The first long bound is named and the rest only counted: with three of them, others ends at
    // 2.
    int first = -1, others = 0;
    for (int i = 0; i < TRanges::Count; ++i) {
        if (texts[i].size() <= static_cast<std::size_t>(kBoundBoxChars)) continue;
        if (first < 0) first = i;
        else ++others;
    }
    if (first < 0) return u"";
    return BoundName(first) + u"は " + texts[first] + u" です（" +
           (others == 0 ? u"欄に入りきらない桁があります"
                        : u"ほかにも欄に入りきらない値が " + CountText(others) + u" つあります") +
           u"）";
}

std::u16string SummaryText(const TBoundCheck& check, const RangeTexts& texts,
                           const TSizeCensus& census, const TextTypeReport* report) {
    std::u16string text = BoundTroubleText(check, texts);
    if (!text.empty()) return text;
    const std::u16string cut = LongBoundText(texts);
    if (!report) return cut;
    text = PreviewSummaryText(census, *report);
    if (cut.empty()) return text;
    // Keeps the first line only; when there is no line break, find gives npos and substr keeps the
    // whole text.
    return text.substr(0, text.find(u'\n')) + u"\n" + cut;
}
