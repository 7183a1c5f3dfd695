// Reading the selection: attribute commands change the reading state that
// the following entities take; entity commands append one record to their
// list and one entry to the order list.
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwReaderRules.h"
#include "exchange/JwwRules.h"

using R = JwwReaderRules;

namespace {

constexpr int kLayersPerGroup = 16;

// "lg" and "ly" name their group or layer by one hexadecimal digit glued to
// the word: "lgA" is group 10, "lg1F" group 1.
int GroupDigit(const JwwTokens& t) {
    std::u16string text = u"$";
    text += t[0].substr(2, 1);
    const int value = t.Int(text);
    return (value < 0 || value > 15) ? 0 : value;
}

// The value glued to a word: "lc5" is colour 5.
int ValueAfter(const JwwTokens& t, std::size_t wordLength) { return t.Int(t[0].substr(wordLength)); }

int TextCode(std::u16string_view word) {
    for (int code = 0; code < 10; ++code)
        if (jww::kTextWords[code] == word) return code;
    return 0;
}

using jww::Pt;

Pt PointAt(const JwwTokens& t, int k) { return {t.F(k), t.F(k + 1)}; }

// Corners this close are one corner: the reader's tolerance, tighter than
// the writer's.
bool SameCorner(Pt a, Pt b) {
    return std::fabs(a.x - b.x) <= jww::kReadCornerEps && std::fabs(a.y - b.y) <= jww::kReadCornerEps;
}

void AddSolid2(TJGdata& d, int colour, Pt p1, Pt p2) {
    TJwwEntSld2& s = jww::AddEntity(d, jww::kSolid2, d.EntSld2, d.EntSld2N);
    s.Color = colour;
    s.x1 = p1.x, s.y1 = p1.y;
    s.x2 = p2.x, s.y2 = p2.y;
}

void AddSolid3(TJGdata& d, int colour, Pt p1, Pt p2, Pt p3) {
    TJwwEntSld3& s = jww::AddEntity(d, jww::kSolid3, d.EntSld3, d.EntSld3N);
    s.Color = colour;
    s.x1 = p1.x, s.y1 = p1.y;
    s.x2 = p2.x, s.y2 = p2.y;
    s.x3 = p3.x, s.y3 = p3.y;
}

void AddSolid4(TJGdata& d, int colour, Pt p1, Pt p2, Pt p3, Pt p4) {
    TJwwEntSld4& s = jww::AddEntity(d, jww::kSolid4, d.EntSld4, d.EntSld4N);
    s.Color = colour;
    s.x1 = p1.x, s.y1 = p1.y;
    s.x2 = p2.x, s.y2 = p2.y;
    s.x3 = p3.x, s.y3 = p3.y;
    s.x4 = p4.x, s.y4 = p4.y;
}

// The round solids' last field: a kind code for "sc" and "se", the inner
// radius for "so" and "sg".
void FillLast(TJwwEntSldC& s, const JwwTokens& t) { s.fl = t.I(8); }
void FillLast(TJwwEntSldD& s, const JwwTokens& t) { s.ri = t.F(8); }

template <class Solid>
void AddRoundSolid(TJGdata& d, int kind, std::vector<Solid>& list, int& count, int colour,
                   const JwwTokens& t) {
    Solid& s = jww::AddEntity(d, kind, list, count);
    s.Color = colour;
    s.cx = t.F(1);
    s.cy = t.F(2);
    s.cr = t.F(3);
    s.he = t.F(4);
    s.ka = t.F(5);
    s.sa = t.F(6);
    s.da = t.F(7);
    FillLast(s, t);
}

}  // namespace

// ---- Shared steps ---------------------------------------------------------

void R::CloseCurve(TJGdata& d) { d.w_CrvFl = false; }

// Attribute bits and the point number belong to one entity only; any entity
// but a bare line also ends a polyline and an announced dimension.
void R::EndEntity(TJGdata& d) {
    d.w_Attr = 0;
    d.w_IPNo = 0;
    d.w_CrvFl = false;
    d.w_DimFl = false;
}

// A text's type, sizes and colour are those in force as it is read, so a
// text of types 1 to 10 takes the header's sizes for that type.
void R::FillText(TJGdata& d, TJwwEntText& text, int code, const JwwTokens& t) {
    text.no = code;
    d.SetEntText(text);
    text.x1 = t.F(1);
    text.y1 = t.F(2);
    text.x2 = t.F(3);
    text.y2 = t.F(4);
    text.st = t.Text(5);
}

// ---- Attribute commands ---------------------------------------------------

namespace {

// The first command of each kind in a file is the host's current setting,
// which the writer restores at the end.
void TakeValue(bool& first, int& current, int& inForce, int value) {
    if (first) {
        current = value;
        first = false;
    }
    inForce = value;
}

}  // namespace

void R::LayerGroup(TJGdata& d, const JwwTokens& t) {
    const int group = GroupDigit(t);
    TakeValue(d.w_FlgLGrp, d.CurLGrp, d.w_LGrp, group);
    if (t.n >= 2) d.LGrpStat[group] = t.I(1);
    CloseCurve(d);
}

void R::Layer(TJGdata& d, const JwwTokens& t) {
    const int layer = GroupDigit(t);
    TakeValue(d.w_FlgLay, d.CurLay, d.w_Lay, layer);
    const int index = d.w_LGrp * kLayersPerGroup + layer;
    if (t.n >= 2 && index >= 0 && index < static_cast<int>(d.LayStat.size())) d.LayStat[index] = t.I(1);
    CloseCurve(d);
}

void R::Colour(TJGdata& d, const JwwTokens& t) {
    const int colour = ValueAfter(t, 2);
    TakeValue(d.w_FlgCol, d.CurCol, d.w_Col, colour);
    // Colour 10 is the solid colour; its RGB value stays with every solid
    // that follows, whatever colour lines take later.
    if (colour == jww::kRgbColour && t.n >= 2) d.w_SlCol = t.I(1);
    CloseCurve(d);
}

void R::LineType(TJGdata& d, const JwwTokens& t) {
    TakeValue(d.w_FlgLtp, d.CurLtp, d.w_Ltp, ValueAfter(t, 2));
    CloseCurve(d);
}

void R::LineWidth(TJGdata& d, const JwwTokens& t) {
    TakeValue(d.w_FlgWid, d.CurWid, d.w_Wid, ValueAfter(t, 2));
    d.WidF = true;
    CloseCurve(d);
}

// The host writes cn"$<name>: the quote keeps a name with blanks whole.
void R::Font(TJGdata& d, const JwwTokens& t) {
    std::u16string font(t[0].substr(3));
    if (d.CurFont.empty()) d.CurFont = font;
    d.w_Font = std::move(font);
    CloseCurve(d);
}

// "cn0 w h d c" gives the sizes and colour of arbitrary-size texts; a bare
// "cn0" keeps the sizes given before.
void R::TextType(TJGdata& d, const JwwTokens& t) {
    const bool first = d.w_FlgMjs;
    const int type = ValueAfter(t, 2);
    TakeValue(d.w_FlgMjs, d.CurMjs, d.w_Mjs, type);
    if (type == 0 && t.n >= 5) {
        d.w_MjsW = t.F(1);
        d.w_MjsH = t.F(2);
        d.w_MjsD = t.F(3);
        d.w_MjsC = t.I(4);
        if (first) {
            d.CurMjsW = d.w_MjsW;
            d.CurMjsH = d.w_MjsH;
            d.CurMjsD = d.w_MjsD;
            d.CurMjsC = d.w_MjsC;
        }
    }
    CloseCurve(d);
}

void R::BasePoint(TJGdata& d, const JwwTokens& t) {
    d.w_Mbs = jww::KnownBasePoint(t.Int(t[0].substr(2, 1)));
    CloseCurve(d);
}

void R::AttrBit(TJGdata& d, const JwwTokens& t) { d.w_Attr |= 1 << (t[0][1] - u'1'); }

void R::PointColour(TJGdata& d, const JwwTokens& t) {
    d.w_PtCol = ValueAfter(t, 2);
    CloseCurve(d);
}

// Curve-group numbers keep rising through the file, so each polyline's
// segments share a number no other polyline has.
void R::OpenCurve(TJGdata& d, const JwwTokens&) {
    ++d.w_CrvNo;
    d.w_CrvFl = true;
    d.w_DimFl = false;
}

void R::AnnounceDim(TJGdata& d, const JwwTokens&) {
    d.w_DimFl = true;
    d.w_CrvFl = false;
}

void R::CloseGroup(TJGdata& d, const JwwTokens&) {
    d.w_CrvFl = false;
    d.w_DimFl = false;
}

// "hhp" glues the number of the indicated point that the next entity was
// taken from to the word, maybe followed by a mark: "hhp2", "hhp2ln".
void R::PointNumber(TJGdata& d, const JwwTokens& t) {
    static constexpr std::u16string_view kMarks[] = {u"ln", u"ci", u"ch"};
    const std::u16string_view word = t[0];
    std::u16string_view number = word.substr(3);
    for (std::u16string_view mark : kMarks) {
        const std::size_t p = word.find(mark);
        if (p != std::u16string_view::npos && p >= 3) number = word.substr(3, p - 3);
    }
    d.w_IPNo = t.Int(number);
}

// ---- Entity commands ------------------------------------------------------

void R::Circle(TJGdata& d, const JwwTokens& t) {
    TJwwEntCircle& c = jww::AddEntity(d, jww::kCircle, d.EntCirc, d.EntCircN);
    c.cx = t.F(1);
    c.cy = t.F(2);
    c.cr = t.F(3);
    EndEntity(d);
}

void R::Arc(TJGdata& d, const JwwTokens& t) {
    TJwwEntArc& a = jww::AddEntity(d, jww::kArc, d.EntArc, d.EntArcN);
    a.cx = t.F(1);
    a.cy = t.F(2);
    a.cr = t.F(3);
    a.sa = t.F(4);
    a.ea = t.F(5);
    a.he = t.F(6);
    a.ka = t.F(7);
    EndEntity(d);
}

// A dimension arrives as "msg", its line as a bare line, then its text as
// "cs". Any other text word after "msg" is an ordinary text and the held
// line is dropped.
void R::TextOrDim(TJGdata& d, const JwwTokens& t) {
    const int code = TextCode(t[0]);
    if (d.w_DimFl && code == jww::kDimTextCode) {
        TJwwEntDim& dim = jww::AddEntity(d, jww::kDim, d.EntDim, d.EntDimN);
        d.CopyEntAttr(dim.lin.att, d.EntSunLine.att);
        dim.lin.CrvNo = 0;
        dim.lin.x1 = d.EntSunLine.x1;
        dim.lin.y1 = d.EntSunLine.y1;
        dim.lin.x2 = d.EntSunLine.x2;
        dim.lin.y2 = d.EntSunLine.y2;
        d.SetEntAttr(dim.txt.att);
        FillText(d, dim.txt, jww::kDimTextCode, t);
    } else {
        TJwwEntText& text = jww::AddEntity(d, jww::kText, d.EntText, d.EntTextN);
        FillText(d, text, code, t);
    }
    EndEntity(d);
}

void R::Point(TJGdata& d, const JwwTokens& t) {
    TJwwEntPnt& p = jww::AddEntity(d, jww::kPoint, d.EntPnt, d.EntPntN);
    p.att.Col = d.w_PtCol;
    p.px = t.F(1);
    p.py = t.F(2);
    EndEntity(d);
}

void R::Mark(TJGdata& d, const JwwTokens& t) {
    TJwwEntMark& m = jww::AddEntity(d, jww::kMark, d.EntMark, d.EntMarkN);
    m.att.Col = d.w_PtCol;
    m.px = t.F(1);
    m.py = t.F(2);
    m.bai = t.F(3);
    m.ang = t.F(4);
    m.cod = t.I(5);
    EndEntity(d);
}

void R::Block(TJGdata& d, const JwwTokens& t) {
    TJwwEntBlk& b = jww::AddEntity(d, jww::kBlock, d.EntBlk, d.EntBlkN);
    b.px = t.F(1);
    b.py = t.F(2);
    b.nam = t.Text(3);
    EndEntity(d);
}

void R::Solid2(TJGdata& d, const JwwTokens& t) {
    AddSolid2(d, d.w_SlCol, PointAt(t, 1), PointAt(t, 3));
    EndEntity(d);
}

void R::Solid3(TJGdata& d, const JwwTokens& t) {
    const Pt p1 = PointAt(t, 1), p2 = PointAt(t, 3), p3 = PointAt(t, 5);
    const int colour = d.w_SlCol;
    if (SameCorner(p1, p2))
        AddSolid2(d, colour, p1, p3);
    else if (SameCorner(p2, p3))
        AddSolid2(d, colour, p1, p2);
    else
        AddSolid3(d, colour, p1, p2, p3);
    EndEntity(d);
}

// A four-point solid with repeated corners is stored as the solid of fewer
// points it really is; the first case that holds decides.
void R::Solid4(TJGdata& d, const JwwTokens& t) {
    const Pt p1 = PointAt(t, 1), p2 = PointAt(t, 3), p3 = PointAt(t, 5), p4 = PointAt(t, 7);
    const int colour = d.w_SlCol;
    if (SameCorner(p1, p2) && SameCorner(p1, p3))
        AddSolid2(d, colour, p1, p4);
    else if (SameCorner(p2, p3) && SameCorner(p2, p4))
        AddSolid2(d, colour, p1, p2);
    else if (SameCorner(p1, p2) && SameCorner(p3, p4))
        AddSolid2(d, colour, p1, p3);
    else if (SameCorner(p4, p1) || SameCorner(p4, p2) || SameCorner(p4, p3))
        AddSolid3(d, colour, p1, p2, p3);
    else if (SameCorner(p3, p1) || SameCorner(p3, p2))
        AddSolid3(d, colour, p1, p2, p4);
    else if (SameCorner(p2, p1))
        AddSolid3(d, colour, p1, p3, p4);
    else
        AddSolid4(d, colour, p1, p2, p3, p4);
    EndEntity(d);
}

void R::SolidC(TJGdata& d, const JwwTokens& t) {
    AddRoundSolid(d, jww::kSolidC, d.EntSldC, d.EntSldCN, d.w_SlCol, t);
    EndEntity(d);
}

void R::SolidE(TJGdata& d, const JwwTokens& t) {
    AddRoundSolid(d, jww::kSolidE, d.EntSldE, d.EntSldEN, d.w_SlCol, t);
    EndEntity(d);
}

void R::SolidO(TJGdata& d, const JwwTokens& t) {
    AddRoundSolid(d, jww::kSolidO, d.EntSldO, d.EntSldON, d.w_SlCol, t);
    EndEntity(d);
}

void R::SolidG(TJGdata& d, const JwwTokens& t) {
    AddRoundSolid(d, jww::kSolidG, d.EntSldG, d.EntSldGN, d.w_SlCol, t);
    EndEntity(d);
}

// Any line of exactly four tokens is a segment, whatever its first word.
// Inside a dimension it is the dimension's line, held until the text comes;
// inside a polyline it takes the group's number. Neither group ends here.
void R::LineSegment(TJGdata& d, const JwwTokens& t) {
    if (d.w_DimFl) {
        TJwwEntLine& held = d.EntSunLine;
        d.SetEntAttr(held.att);
        held.CrvNo = 0;
        held.x1 = t.F(0);
        held.y1 = t.F(1);
        held.x2 = t.F(2);
        held.y2 = t.F(3);
    } else {
        TJwwEntLine& line = jww::AddEntity(d, jww::kLine, d.EntLine, d.EntLineN);
        line.CrvNo = d.w_CrvFl ? d.w_CrvNo : 0;
        line.x1 = t.F(0);
        line.y1 = t.F(1);
        line.x2 = t.F(2);
        line.y2 = t.F(3);
    }
    d.w_Attr = 0;
    d.w_IPNo = 0;
}
