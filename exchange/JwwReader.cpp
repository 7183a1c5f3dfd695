// Reading JWC_TEMP.TXT: loading, the dispatch table of the input format, and
// the header lines.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "exchange/JwwLineHandlers.h"
#include "exchange/JwwReadAhead.h"
#include "exchange/JwwTokens.h"
#include "platform/Platform.h"

using namespace jww;

namespace {

void DrawingFile(Reading& r, const JwwTokens& t);
void AxisAngle(Reading& r, const JwwTokens& t);
void GroupScales(Reading& r, const JwwTokens& t);
void SheetSize(Reading& r, const JwwTokens& t);
void TypeWidths(Reading& r, const JwwTokens& t);
void TypeHeights(Reading& r, const JwwTokens& t);
void TypeSpacings(Reading& r, const JwwTokens& t);
void TypeColours(Reading& r, const JwwTokens& t);
void ScaleMark(Reading& r, const JwwTokens& t);
void Area(Reading& r, const JwwTokens& t);
void ColourTable(Reading& r, const JwwTokens& t);
void GroupName(Reading& r, const JwwTokens& t);
void LayerName(Reading& r, const JwwTokens& t);
void IndicatedPoint(Reading& r, const JwwTokens& t);

// ---- Dispatch table -------------------------------------------------------

// The input format, tried from the top; the first row whose word and token
// count fit takes the line. A row whose word fits but whose count does not
// passes the line on, which is how "pt 1 2 3" ends as a line segment.
// Longer words stand before their prefixes: "lgn" before "lg", "cn$" before
// "cn". A line that no row takes is ignored.
constexpr LineRow kRows[] = {
    //    words                       match            tokens       handler
    /* 1*/ {One(kDrawingFileWord),    Match::Contains, kAnyCount,   &DrawingFile},
    /* 2*/ {One(kAxisAngleWord),      Match::Equal,    AtLeast(2),  &AxisAngle},
    /* 3*/ {One(kGroupScalesWord),    Match::Equal,    AtLeast(17), &GroupScales},
    /* 4*/ {One(kSheetSizeWord),      Match::Equal,    AtLeast(3),  &SheetSize},
    /* 5*/ {One(kTypeWidthsWord),     Match::Equal,    AtLeast(11), &TypeWidths},
    /* 6*/ {One(kTypeHeightsWord),    Match::Equal,    AtLeast(11), &TypeHeights},
    /* 7*/ {One(kTypeSpacingsWord),   Match::Equal,    AtLeast(11), &TypeSpacings},
    /* 8*/ {One(kTypeColoursWord),    Match::Equal,    AtLeast(11), &TypeColours},
    /* 9*/ {One(kScaleMarkWord),      Match::Equal,    kAnyCount,   &ScaleMark},
    /*10*/ {One(kAreaWord),           Match::Equal,    AtLeast(5),  &Area},
    /*11*/ {One(kColourTableWord),    Match::Equal,    AtLeast(9),  &ColourTable},
    /*12*/ {One(kGroupNameWord),      Match::Prefix,   kAnyCount,   &GroupName},
    /*13*/ {One(kLayerNameWord),      Match::Prefix,   kAnyCount,   &LayerName},
    /*14*/ {One(kLayerGroupWord),     Match::Prefix,   kAnyCount,   &LayerGroup},
    /*15*/ {One(kLayerWord),          Match::Prefix,   kAnyCount,   &Layer},
    /*16*/ {One(kColourWord),         Match::Prefix,   kAnyCount,   &Colour},
    /*17*/ {One(kLineTypeWord),       Match::Prefix,   kAnyCount,   &LineType},
    /*18*/ {One(kLineWidthWord),      Match::Prefix,   kAnyCount,   &LineWidth},
    /*19*/ {One(kFontWord),           Match::Prefix,   kAnyCount,   &Font},
    /*20*/ {One(kTextTypeWord),       Match::Prefix,   kAnyCount,   &TextType},
    /*21*/ {One(kBasePointWord),      Match::Prefix,   kAnyCount,   &BasePoint},
    /*22*/ {kAttrWords,               Match::Equal,    kAnyCount,   &AttrBit},
    /*23*/ {One(kPointColourWord),    Match::Prefix,   kAnyCount,   &PointColour},
    /*24*/ {One(kPolylineWord),       Match::Equal,    kAnyCount,   &OpenCurve},
    /*25*/ {One(kDimensionWord),      Match::Equal,    kAnyCount,   &AnnounceDim},
    /*26*/ {One(kGroupEndWord),       Match::Equal,    kAnyCount,   &CloseGroup},
    /*27*/ {One(kIndicatedPointWord), Match::Prefix,   AtLeast(3),  &IndicatedPoint},
    /*28*/ {One(kPointNumberWord),    Match::Prefix,   kAnyCount,   &PointNumber},
    // 29-42: the entity kinds' lines (kKinds, JwwFormat.h), a bare line last.
};

// One word of a row.
struct Rule {
    std::u16string_view word;
    Match match;
    TokenCount tokens;
    LineHandler handler;
};

// Looks for the word's last character first: "file=" ends in a character
// that numbers and command words never hold.
bool Contains(std::u16string_view text, std::u16string_view word) {
    if (word.empty()) return true;
    for (std::size_t end = word.size(); end <= text.size(); ++end)
        if (text[end - 1] == word.back() && text.substr(end - word.size(), word.size()) == word) return true;
    return false;
}

bool WordFits(const Rule& rule, std::u16string_view t0) {
    switch (rule.match) {
        case Match::Equal: return t0 == rule.word;
        case Match::Prefix: return t0.starts_with(rule.word);
        case Match::Contains: return Contains(t0, rule.word);
        case Match::AnyWord: return true;
        case Match::None: return false;
    }
    return false;
}

bool CountFits(TokenCount count, int n) {
    switch (count.kind) {
        case Count::Any: return true;
        case Count::Exactly: return n == count.value;
        case Count::AtLeast: return n >= count.value;
    }
    return false;
}

// Whether a rule can take a word that begins with c: an equal or prefix word
// must begin with it; a contains or any-word rule takes any.
bool MayBeginWith(const Rule& rule, char16_t c) {
    switch (rule.match) {
        case Match::Equal:
        case Match::Prefix: return rule.word.front() == c;
        case Match::Contains:
        case Match::AnyWord: return true;
        case Match::None: return false;
    }
    return true;
}

// For each ASCII first character, and for all others together, the rules
// that may take it, in table order, a row of several words as one rule per
// word in its place: a plain line of numbers then meets three rules instead
// of all 43, and a text word one comparison.
struct RulesByFirstChar {
    static constexpr std::size_t kOther = 128;  // no word begins beyond ASCII
    std::vector<Rule> rules[kOther + 1];
    RulesByFirstChar() {
        std::vector<LineRow> rows(std::begin(kRows), std::end(kRows));
        const std::vector<LineRow> entityRows = EntityRows();
        rows.insert(rows.end(), entityRows.begin(), entityRows.end());
        for (char16_t c = 0; c <= kOther; ++c) {
            for (const LineRow& row : rows) {
                if (row.words.empty()) {
                    const Rule rule{u"", row.match, row.tokens, row.handler};
                    if (MayBeginWith(rule, c)) rules[c].push_back(rule);
                }
                for (std::u16string_view word : row.words) {
                    const Rule rule{word, row.match, row.tokens, row.handler};
                    if (MayBeginWith(rule, c)) rules[c].push_back(rule);
                }
            }
        }
    }
    const std::vector<Rule>& For(std::u16string_view t0) const {
        return rules[t0.empty() || t0.front() >= kOther ? kOther : t0.front()];
    }
};

}  // namespace

void jww::ReadLine(Reading& r, const JwwTokens& tokens) {
    static const RulesByFirstChar byFirstChar;
    const std::u16string_view t0 = tokens[0];
    for (const Rule& rule : byFirstChar.For(t0)) {
        if (CountFits(rule.tokens, tokens.n) && WordFits(rule, t0)) {
            rule.handler(r, tokens);
            return;
        }
    }
}

void TJGdata::ParseLine(std::u16string_view line) {
    auto tokens = std::make_unique<JwwTokens>();
    if (!tokens->Split(line)) return;
    Reading r{*this, attrs, marks, reading};
    ReadLine(r, *tokens);
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
    MojiCode = false;
    platform::FileImage image;
    return platform::OpenFileImage(fn, image) && OpenTempImage(image.bytes);
}

namespace {

// A large file's lists are given their storage for the whole file once this
// share of it has been read: by then they have moved only while small, and
// the share read is a fair sample of a drawing.
constexpr double kSampleShare = 1.0 / 16;
// Below this, moving the lists costs next to nothing.
constexpr std::size_t kReserveFrom = std::size_t{1} << 20;

}  // namespace

bool TJGdata::OpenTempImage(std::string_view bytes) {
    MojiCode = false;
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    Reading r{*this, attrs, marks, reading};
    bool reserved = bytes.size() < kReserveFrom;
    const auto reserveOnce = [&](double shareRead) {
        if (reserved || shareRead < kSampleShare) return;
        reserved = true;
        ReserveForWholeFile(*this, shareRead, bytes.size());
    };
    // The lines come cut into tokens, a piece of the image at a time: a large
    // selection is never held decoded as a whole beside its model.
    if (!ReadTokenizedLines(bytes, encoding, [&](const JwwTokens& tokens) { ReadLine(r, tokens); }, reserveOnce))
        return false;
    MojiCode = encoding == platform::TextEncoding::Utf8Bom;
    return true;
}

// ---- Header lines -----------------------------------------------------------

namespace {

constexpr int kLayerGroups = 16;
constexpr int kLayersPerGroup = 16;

// Token k for text type k, k = 1..10.
template <class Store>
void ForEachTextType(TJGdata& d, Store store) {
    for (int k = 1; k <= 10; ++k) store(d.Mojisyu[k], k);
}

// A name is the rest of t0 after the word, then each further token after
// one blank, so a name with blanks survives with single blanks.
std::u16string JoinName(const JwwTokens& t, std::size_t wordLength) {
    std::u16string name(t[0].substr(wordLength));
    for (int k = 1; k < t.n; ++k) {
        name += u' ';
        name += t[k];
    }
    return name;
}

void DrawingFile(Reading& r, const JwwTokens& t) {
    r.model.ZumenFile = std::u16string(t[0].substr(std::min(kDrawingFileWord.size(), t[0].size())));
}

void AxisAngle(Reading& r, const JwwTokens& t) { r.model.Jikukaku = t.F(1); }

void GroupScales(Reading& r, const JwwTokens& t) {
    for (int k = 1; k <= kLayerGroups; ++k) r.model.LGrpScale[k - 1] = t.F(k);
}

void SheetSize(Reading& r, const JwwTokens& t) {
    r.model.ZumenXsize = t.F(1);
    r.model.ZumenYsize = t.F(2);
}

void TypeWidths(Reading& r, const JwwTokens& t) {
    ForEachTextType(r.model, [&](TJwwMojisyu& m, int k) { m.mw = t.F(k); });
}

void TypeHeights(Reading& r, const JwwTokens& t) {
    ForEachTextType(r.model, [&](TJwwMojisyu& m, int k) { m.mh = t.F(k); });
}

void TypeSpacings(Reading& r, const JwwTokens& t) {
    ForEachTextType(r.model, [&](TJwwMojisyu& m, int k) { m.md = t.F(k); });
}

void TypeColours(Reading& r, const JwwTokens& t) {
    ForEachTextType(r.model, [&](TJwwMojisyu& m, int k) { m.mc = t.I(k); });
}

void ScaleMark(Reading& r, const JwwTokens&) { r.model.Zusun = true; }

void Area(Reading& r, const JwwTokens& t) {
    r.model.AreaX1 = t.F(1);
    r.model.AreaY1 = t.F(2);
    r.model.AreaX2 = t.F(3);
    r.model.AreaY2 = t.F(4);
}

void ColourTable(Reading& r, const JwwTokens& t) {
    const int last = std::min(t.n - 1, kRgbCount);
    for (int k = 1; k <= last; ++k) r.model.RGB[k] = t.I(k);
}

// The name belongs to the group, or the layer, that the last "lg" and "ly"
// lines chose.
void GroupName(Reading& r, const JwwTokens& t) {
    const int index = r.attrs.LGrp.value;
    if (index < 0 || index >= static_cast<int>(r.model.LGrpName.size())) return;
    r.model.LGrpName[index] = JoinName(t, kGroupNameWord.size());
}

void LayerName(Reading& r, const JwwTokens& t) {
    const int layer = r.attrs.Lay.value;
    const int index = r.attrs.LGrp.value * kLayersPerGroup + layer;
    if (layer < 0 || layer >= kLayersPerGroup || index < 0 || index >= static_cast<int>(r.model.LayName.size()))
        return;
    r.model.LayName[index] = JoinName(t, kLayerNameWord.size());
}

// "hp" glues the point number to a mark telling how the point was taken:
// "hp3-", "hp3ln". A later mark in the list overrides an earlier one.
void IndicatedPoint(Reading& r, const JwwTokens& t) {
    const std::u16string_view word = t[0];
    const std::size_t start = kIndicatedPointWord.size();
    std::u16string_view number = word.substr(start);
    int kind = 0;
    for (int m = 0; m < 4; ++m) {
        const std::size_t p = word.find(kPointMarks[m]);
        if (p == std::u16string_view::npos || p < start) continue;
        number = word.substr(start, p - start);
        kind = m + 1;
    }
    const int point = t.Int(number);
    TJGdata& d = r.model;
    if (point < 1 || point > 99 || point >= static_cast<int>(d.IPoints.size())) return;
    d.IPoints[point] = TJwwIndPoint{true, t.F(1), t.F(2), kind};
    ++d.IPointN;
}

}  // namespace
