#include "app/PreviewSummary.h"

#include "app/CountText.h"

namespace {

const char16_t* const typeCaptions[11] = {
    u"",         u"文字種１", u"文字種２", u"文字種３", u"文字種４", u"文字種５",
    u"文字種６", u"文字種７", u"文字種８", u"文字種９", u"文字種10"};
const char16_t* const kindNames[3] = {u"横", u"縦", u"間隔"};

std::u16string Texts(int n) { return CountText(n) + u" 個"; }

std::u16string ConvertedLine(int arbitrary, int converted) {
    if (arbitrary == 0) return u"任意サイズの文字はありません";
    const std::u16string all = u"任意サイズの文字 " + Texts(arbitrary);
    if (converted == 0) return all + u"のうち、変換するものはありません";
    if (converted == arbitrary) return all + u"をすべて変換します";
    return all + u"のうち " + Texts(converted) + u"を変換します";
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
    const TBoundPlace place = BoundPlaceOf(check.index);
    const std::u16string type = TextTypeCaption(place.type);
    const std::u16string bound = type + u"の" + RangeKindName(place.kind) + u"の" +
                                 (place.upper ? u"上限" : u"下限") + u"「" + texts[check.index] +
                                 u"」";
    switch (check.trouble) {
        case BoundTrouble::Refused:
            return bound + u"は -1000～1000 の範囲外です\n（このままでは OK で変換できません）";
        case BoundTrouble::NotANumber:
            return bound + u"は数値として読めません\n（OK では 0 として扱います）";
        case BoundTrouble::Inverted:
            return bound + u"が上限「" + texts[check.index + 1] +
                   u"」より大きくなっています\n（このままでは" + type + u"に変換される文字はありません）";
        case BoundTrouble::None: break;
    }
    return u"";
}
