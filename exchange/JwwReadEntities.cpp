// Reading the selection: attribute lines change the attributes in force that
// the following entities take; an entity line appends one record to its list
// and one entry to the order list.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwLineHandlers.h"
#include "exchange/JwwRules.h"

using namespace jww;

namespace {

constexpr int kLayersPerGroup = 16;

// "lg" and "ly" name their group or layer by one hexadecimal digit glued to
// the word: "lgA" is group 10, "lg1F" group 1.
int GroupDigit(const JwwTokens& t, std::u16string_view word) {
    std::u16string text = u"$";
    text += t[0].substr(word.size(), 1);
    const int value = t.Int(text);
    return (value < 0 || value > 15) ? 0 : value;
}

// The value glued to a word: "lc5" is colour 5.
int ValueAfter(const JwwTokens& t, std::u16string_view word) { return t.Int(t[0].substr(word.size())); }

// Most attribute lines end a polyline; the next bare line is a line of its own.
void CloseCurve(Reading& r) { r.state.CrvFl = false; }

// The first value of each attribute in a file is the host's current setting,
// which the writer restores at the end.
void TakeValue(bool& given, int& current, int& inForce, int value) {
    if (!given) {
        current = value;
        given = true;
    }
    inForce = value;
}

}  // namespace

// ---- Attribute lines ------------------------------------------------------------

void jww::LayerGroup(Reading& r, const JwwTokens& t) {
    const int group = GroupDigit(t, kLayerGroupWord);
    TakeValue(r.state.given.LGrp, r.model.CurLGrp, r.attrs.LGrp.value, group);
    if (t.n >= 2) r.model.LGrpStat[group] = t.I(1);
    CloseCurve(r);
}

void jww::Layer(Reading& r, const JwwTokens& t) {
    const int layer = GroupDigit(t, kLayerWord);
    TakeValue(r.state.given.Lay, r.model.CurLay, r.attrs.Lay.value, layer);
    const int index = r.attrs.LGrp.value * kLayersPerGroup + layer;
    if (t.n >= 2 && index >= 0 && index < static_cast<int>(r.model.LayStat.size())) r.model.LayStat[index] = t.I(1);
    CloseCurve(r);
}

void jww::Colour(Reading& r, const JwwTokens& t) {
    const int colour = ValueAfter(t, kColourWord);
    TakeValue(r.state.given.Col, r.model.CurCol, r.attrs.Col.value, colour);
    // Colour 10 is the solid colour; its RGB value stays with every solid
    // that follows, whatever colour lines take later.
    if (colour == kRgbColour && t.n >= 2) r.attrs.SlCol.value = t.I(1);
    CloseCurve(r);
}

void jww::LineType(Reading& r, const JwwTokens& t) {
    TakeValue(r.state.given.Ltp, r.model.CurLtp, r.attrs.Ltp.value, ValueAfter(t, kLineTypeWord));
    CloseCurve(r);
}

void jww::LineWidth(Reading& r, const JwwTokens& t) {
    TakeValue(r.state.given.Wid, r.model.CurWid, r.attrs.Wid.value, ValueAfter(t, kLineWidthWord));
    r.model.WidF = true;
    CloseCurve(r);
}

void jww::Font(Reading& r, const JwwTokens& t) {
    std::u16string font(t[0].substr(kFontWord.size()));
    if (r.model.CurFont.empty()) r.model.CurFont = font;
    r.attrs.Font.value = std::move(font);
    CloseCurve(r);
}

// "cn0 w h d c" gives the sizes and colour of arbitrary-size texts; a bare
// "cn0" keeps the sizes given before.
void jww::TextType(Reading& r, const JwwTokens& t) {
    const bool first = !r.state.given.Mjs;
    TextTypeSetting& inForce = r.attrs.Mjs.value;
    const int type = ValueAfter(t, kTextTypeWord);
    TakeValue(r.state.given.Mjs, r.model.CurMjs, inForce.mjs, type);
    if (type == 0 && t.n >= 5) {
        inForce.mw = t.F(1);
        inForce.mh = t.F(2);
        inForce.md = t.F(3);
        inForce.col = t.I(4);
        if (first) {
            r.model.CurMjsW = inForce.mw;
            r.model.CurMjsH = inForce.mh;
            r.model.CurMjsD = inForce.md;
            r.model.CurMjsC = inForce.col;
        }
    }
    CloseCurve(r);
}

void jww::BasePoint(Reading& r, const JwwTokens& t) {
    r.attrs.Mbs.value = KnownBasePoint(t.Int(t[0].substr(kBasePointWord.size(), 1)));
    CloseCurve(r);
}

void jww::AttrBit(Reading& r, const JwwTokens& t) { r.marks.Attr |= 1 << (t[0][1] - u'1'); }

void jww::PointColour(Reading& r, const JwwTokens& t) {
    r.attrs.PtCol.value = ValueAfter(t, kPointColourWord);
    CloseCurve(r);
}

// Curve-group numbers keep rising through the file, so each polyline's
// segments share a number no other polyline has.
void jww::OpenCurve(Reading& r, const JwwTokens&) {
    ++r.state.CrvNo;
    r.state.CrvFl = true;
    r.state.DimFl = false;
}

void jww::AnnounceDim(Reading& r, const JwwTokens&) {
    r.state.DimFl = true;
    r.state.CrvFl = false;
}

void jww::CloseGroup(Reading& r, const JwwTokens&) {
    r.state.CrvFl = false;
    r.state.DimFl = false;
}

// "hhp" glues the number of the indicated point that the next entity was
// taken from to the word, maybe followed by a mark: "hhp2", "hhp2ln".
void jww::PointNumber(Reading& r, const JwwTokens& t) {
    const std::u16string_view word = t[0];
    const std::size_t start = kPointNumberWord.size();
    std::u16string_view number = word.substr(start);
    for (std::u16string_view mark : std::span(kPointMarks).subspan(1)) {
        const std::size_t p = word.find(mark);
        if (p != std::u16string_view::npos && p >= start) number = word.substr(start, p - start);
    }
    r.marks.IPNo = t.Int(number);
}

// ---- Entity lines -----------------------------------------------------------------
// Each kind's reading, found by its row of kKinds (JwwFormat.h).

namespace {

// Flags and point number belong to one entity only; any entity but a bare
// line also ends a polyline and an announced dimension.
void EndEntity(Reading& r) {
    r.marks = EntityMarks{};
    r.state.CrvFl = false;
    r.state.DimFl = false;
}

Pt PointAt(const JwwTokens& t, int k) { return {t.F(k), t.F(k + 1)}; }

// Tokens first, first + 1, ... read as numbers into the fields given, in
// their order on the line.
template <class... Fields>
void ReadNumbers(const JwwTokens& t, int first, Fields&... fields) {
    ((fields = t.F(first++)), ...);
}

void AddSolid(Reading& r, const SolidCorners& c) {
    const int colour = r.attrs.SlCol.value;
    const Pt* p = c.p;
    if (c.count == 2) {
        TJwwEntSld2& s = r.model.AddEntity(kKind<kSolid2>);
        s.Color = colour;
        s.x1 = p[0].x, s.y1 = p[0].y, s.x2 = p[1].x, s.y2 = p[1].y;
    } else if (c.count == 3) {
        TJwwEntSld3& s = r.model.AddEntity(kKind<kSolid3>);
        s.Color = colour;
        s.x1 = p[0].x, s.y1 = p[0].y, s.x2 = p[1].x, s.y2 = p[1].y, s.x3 = p[2].x, s.y3 = p[2].y;
    } else {
        TJwwEntSld4& s = r.model.AddEntity(kKind<kSolid4>);
        s.Color = colour;
        s.x1 = p[0].x, s.y1 = p[0].y, s.x2 = p[1].x, s.y2 = p[1].y;
        s.x3 = p[2].x, s.y3 = p[2].y, s.x4 = p[3].x, s.y4 = p[3].y;
    }
}

// A text's type, sizes and colour are those in force as it is read, so a
// text of types 1 to 10 takes the header's sizes for that type.
void FillText(Reading& r, TJwwEntText& text, int code, const JwwTokens& t) {
    text.no = code;
    TakeTextSettings(text, r.attrs, r.model.Mojisyu);
    ReadNumbers(t, 1, text.x1, text.y1, text.x2, text.y2);
    text.st = t.Text(5);
}

int TextCode(std::u16string_view word) {
    for (int code = 0; code < 10; ++code)
        if (kTextWords[code] == word) return code;
    return 0;
}

// Any line of exactly four tokens is a segment, whatever its first word.
// Inside a dimension it is the dimension's line, held until the text comes;
// inside a polyline it takes the group's number. Neither group ends here.
void ReadEntity(const Kind<kLine, TJwwEntLine>& kind, Reading& r, const JwwTokens& t) {
    const bool held = r.state.DimFl;
    TJwwEntLine& line = held ? r.model.EntSunLine : r.model.AddEntity(kind);
    if (held) r.model.SetEntAttr(line.att);
    line.CrvNo = !held && r.state.CrvFl ? r.state.CrvNo : 0;
    ReadNumbers(t, 0, line.x1, line.y1, line.x2, line.y2);
    r.marks = EntityMarks{};
}

void ReadEntity(const Kind<kCircle, TJwwEntCircle>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntCircle& c = r.model.AddEntity(kind);
    ReadNumbers(t, 1, c.cx, c.cy, c.cr);
    EndEntity(r);
}

void ReadEntity(const Kind<kArc, TJwwEntArc>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntArc& a = r.model.AddEntity(kind);
    ReadNumbers(t, 1, a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka);
    EndEntity(r);
}

// A "cs" text after "msg": the dimension, with the line held since.
void ReadEntity(const Kind<kDim, TJwwEntDim>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntDim& dim = r.model.AddEntity(kind);
    const TJwwEntLine& held = r.model.EntSunLine;
    r.model.CopyEntAttr(dim.lin.att, held.att);
    dim.lin.CrvNo = 0;
    dim.lin.x1 = held.x1;
    dim.lin.y1 = held.y1;
    dim.lin.x2 = held.x2;
    dim.lin.y2 = held.y2;
    r.model.SetEntAttr(dim.txt.att);
    FillText(r, dim.txt, kDimTextCode, t);
    EndEntity(r);
}

// A dimension arrives as "msg", its line as a bare line, then its text as
// "cs". Any other text word after "msg" is an ordinary text and the held
// line is dropped.
void ReadEntity(const Kind<kText, TJwwEntText>& kind, Reading& r, const JwwTokens& t) {
    const int code = TextCode(t[0]);
    if (r.state.DimFl && code == kDimTextCode) return ReadEntity(kKind<kDim>, r, t);
    FillText(r, r.model.AddEntity(kind), code, t);
    EndEntity(r);
}

void ReadEntity(const Kind<kPoint, TJwwEntPnt>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntPnt& p = r.model.AddEntity(kind);
    p.att.Col = r.attrs.PtCol.value;
    ReadNumbers(t, 1, p.px, p.py);
    EndEntity(r);
}

void ReadEntity(const Kind<kMark, TJwwEntMark>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntMark& m = r.model.AddEntity(kind);
    m.att.Col = r.attrs.PtCol.value;
    ReadNumbers(t, 1, m.px, m.py, m.bai, m.ang);
    m.cod = t.I(5);
    EndEntity(r);
}

void ReadEntity(const Kind<kBlock, TJwwEntBlk>& kind, Reading& r, const JwwTokens& t) {
    TJwwEntBlk& b = r.model.AddEntity(kind);
    ReadNumbers(t, 1, b.px, b.py);
    b.nam = t.Text(3);
    EndEntity(r);
}

void ReadEntity(const Kind<kSolid2, TJwwEntSld2>&, Reading& r, const JwwTokens& t) {
    AddSolid(r, {2, {PointAt(t, 1), PointAt(t, 3)}});
    EndEntity(r);
}

void ReadEntity(const Kind<kSolid3, TJwwEntSld3>&, Reading& r, const JwwTokens& t) {
    AddSolid(r, StoredCorners(PointAt(t, 1), PointAt(t, 3), PointAt(t, 5)));
    EndEntity(r);
}

void ReadEntity(const Kind<kSolid4, TJwwEntSld4>&, Reading& r, const JwwTokens& t) {
    AddSolid(r, StoredCorners(PointAt(t, 1), PointAt(t, 3), PointAt(t, 5), PointAt(t, 7)));
    EndEntity(r);
}

// The round solids share all fields but their last: a kind code for "sc"
// and "se", the inner radius for "so" and "sg".
template <int Code, class Solid>
Solid& FillRound(const Kind<Code, Solid>& kind, Reading& r, const JwwTokens& t) {
    Solid& s = r.model.AddEntity(kind);
    s.Color = r.attrs.SlCol.value;
    ReadNumbers(t, 1, s.cx, s.cy, s.cr, s.he, s.ka, s.sa, s.da);
    return s;
}

template <int Code>
void ReadEntity(const Kind<Code, TJwwEntSldC>& kind, Reading& r, const JwwTokens& t) {
    FillRound(kind, r, t).fl = t.I(8);
    EndEntity(r);
}

template <int Code>
void ReadEntity(const Kind<Code, TJwwEntSldD>& kind, Reading& r, const JwwTokens& t) {
    FillRound(kind, r, t).ri = t.F(8);
    EndEntity(r);
}

}  // namespace

std::vector<LineRow> jww::EntityRows() {
    std::vector<LineRow> rows;
    std::vector<LineRow> anyWord;
    ForEachKind([&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        if (kind.match == Match::None) return;
        const LineRow row{kind.words, kind.match, kind.tokens,
                          [](Reading& r, const JwwTokens& t) { ReadEntity(kKind<K::code>, r, t); }};
        (kind.match == Match::AnyWord ? anyWord : rows).push_back(row);
    });
    rows.insert(rows.end(), anyWord.begin(), anyWord.end());
    return rows;
}
