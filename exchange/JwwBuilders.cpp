// Building entities in memory: setters of the working attributes, and one
// builder per kind that appends an entity exactly as the reader does, so a
// later S_EntAll writes built and read entities alike.
#include <string>
#include <utility>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwRules.h"

namespace {

// The record forms: the plain form decides whether anything is added; the
// record then replaces the working attributes of what was.
template <class Kind, class Build>
void WithRecord(TJGdata& d, const TJwwEntAttr& at, const Kind& kind, Build build) {
    // The builders return nothing, so a grown count is the only sign that an entity was added.
    // Without this comparison, a dropped entity would let the record overwrite the attributes of
    // the one stored before it.
    const int before = d.*kind.count;
    build();
    if (d.*kind.count > before) d.CopyEntAttr((d.*kind.entities)[d.*kind.count - 1].att, at);
}

}  // namespace

// ---- Attribute setters -------------------------------------------------------

void TJGdata::A_LGrp(int lgrp) { attrs.LGrp.value = lgrp; }

void TJGdata::A_Lay(int lay) { attrs.Lay.value = lay; }

// The colour is translated to the host's numbering first, because both the stored value and the
// display colour in aCol are based on the translated number. Mode 1 means col is in the user's
// numbering.
void TJGdata::A_Col(int col, int mode) {
    attrs.Col.value = HostColour(col, mode);
    aCol = GetColorDisp(attrs.Col.value);
}

void TJGdata::A_Ltp(int ltp, int mode) { attrs.Ltp.value = HostLineType(ltp, mode); }

void TJGdata::A_Wid(int wid) { attrs.Wid.value = jww::KnownWidth(wid, CurWid); }

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    const jww::TextTypeSetting s =
        jww::KnownTextType({mjs, mw, mh, md, HostColour(col, mode)}, *this);
    // aCol follows s.col, the colour that KnownTextType settled on, and not the col argument, so
    // the display colour matches what was stored.
    attrs.Mjs.value = s;
    aCol = GetColorDisp(s.col);
}

void TJGdata::A_Mbs(int mbs) { attrs.Mbs.value = jww::KnownBasePoint(mbs); }

void TJGdata::A_Font(const std::u16string& fnt) { attrs.Font.value = jww::FontOrCurrent(fnt, CurFont); }

void TJGdata::A_PCol(int col, int mode) {
    attrs.PtCol.value = HostColour(col, mode);
    aCol = GetColorDisp(attrs.PtCol.value);
}

void TJGdata::A_SCol(int col) {
    attrs.SlCol.value = jww::KnownRgb(col);
    aSCol = attrs.SlCol.value;
}

// Packs the three parts and goes through A_SCol, so KnownRgb and the update of aSCol apply to both
// forms.
void TJGdata::A_SColRGB(int r, int g, int b) { A_SCol(jww::RgbOf(r, g, b)); }

// Flags belong to the next entity, so they go to marks and not to attrs, which holds the
// attributes in force. The bits add up: "z1" with "z3" is 1 + 4 = 5.
void TJGdata::A_Attr(int att) { marks.Attr = jww::KnownFlags(att); }

// ---- Entity builders ---------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
    // The test has to come before AddEntity, which at once writes the order entry and appends a
    // record. Returning after it would leave an unfilled line in the lists. The other builders
    // that can refuse an entity keep the same order.
    if (jww::Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntLine& e = AddEntity(jww::kKind<jww::kLine>);
    // Lines sharing a group above 0 form a polyline; 0 keeps a built line on its own.
    e.CrvNo = 0;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
    if (jww::NoRadius(ar)) return;
    TJwwEntCircle& e = AddEntity(jww::kKind<jww::kCircle>);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
}

// A flatness of nothing is taken for a circular arc here, where the command
// would drop the arc: a caller building an arc means one.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
    // This must precede the test below, which would otherwise see the zero. The corrected value is
    // also the one stored: an ah of 0 goes into he as 1, so S_Arc does not drop the arc for its
    // flatness when given the record's values.
    ah = jww::OneIfZero(ah);
    if (!jww::IsDrawableArc(ar, ah)) return;
    TJwwEntArc& e = AddEntity(jww::kKind<jww::kArc>);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    e.he = ah;
    e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    // The same test as in S_Text, so a text that the command would drop is not stored either.
    if (!jww::IsDrawableText(ax2, ay2, am)) return;
    // Taken before the list grows: am may be a stored text being copied.
    std::u16string content = am;
    TJwwEntText& e = AddEntity(jww::kKind<jww::kText>);
    e.no = jww::KnownTextCode(ano);
    // Comes after AddEntity, which has already filled e.att from the attributes in force; the
    // text's own settings are then laid over them.
    jww::TakeTextSettings(e, attrs, Mojisyu);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.st = std::move(content);
}

void TJGdata::A_Ten(double ax, double ay) {
    TJwwEntPnt& e = AddEntity(jww::kKind<jww::kPoint>);
    e.px = ax;
    e.py = ay;
    // Points have a colour of their own, set by A_PCol. AddEntity has just filled att with the
    // general attributes, so this assignment has to follow it.
    e.att.Col = attrs.PtCol.value;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
    TJwwEntMark& e = AddEntity(jww::kKind<jww::kMark>);
    e.px = ax;
    e.py = ay;
    // Zero becomes 1 here as it does in S_Mark, so the stored mark has the scale that the command
    // would send.
    e.bai = jww::OneIfZero(abai);
    e.ang = aang;
    e.cod = jww::KnownMarkCode(acod);
    e.att.Col = attrs.PtCol.value;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (!jww::IsDrawableDim(lx1, ly1, lx2, ly2, tx2, ty2)) return;
    // A blank text is replaced by one made from the ends of the measured line, as in S_Dim. Either
    // way value owns its characters before the list grows, so m may refer to the text of a stored
    // dimension.
    std::u16string value = jww::IsBlankText(m) ? jww::DimensionLengthText(lx1, ly1, lx2, ly2) : m;
    TJwwEntDim& e = AddEntity(jww::kKind<jww::kDim>);
    // AddEntity fills only the dimension's own att. The line and the text inside it carry separate
    // attributes, which need the same filling.
    SetEntAttr(e.lin.att);
    SetEntAttr(e.txt.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    e.txt.no = jww::kDimTextCode;
    jww::TakeTextSettings(e.txt, attrs, Mojisyu);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.st = std::move(value);
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
    if (jww::Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntSld2& e = AddEntity(jww::kKind<jww::kSolid2>);
    // The RGB value comes from A_SCol and is kept apart from the colour number in att.Col, which
    // A_Col governs.
    e.Color = attrs.SlCol.value;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    if (!jww::IsDrawableTriangle(ax1, ay1, ax2, ay2, ax3, ay3)) return;
    TJwwEntSld3& e = AddEntity(jww::kKind<jww::kSolid3>);
    e.Color = attrs.SlCol.value;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    const jww::SolidCorners c = jww::QuadCorners({ax1, ay1}, {ax2, ay2}, {ax3, ay3}, {ax4, ay4});
    // The corners are taken from c and not from the arguments, since QuadCorners decides which
    // three remain. A_Solid3 then applies its own test and may still drop the triangle.
    if (c.count == 3) return A_Solid3(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
    // With neither three nor four corners left there is nothing to fill, and no entity is added.
    if (c.count != 4) return;
    TJwwEntSld4& e = AddEntity(jww::kKind<jww::kSolid4>);
    e.Color = attrs.SlCol.value;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
    e.x4 = ax4;
    e.y4 = ay4;
}

namespace {

// The round solids share all fields but their last.
template <class Kind>
typename Kind::record& AddRoundSolid(TJGdata& d, const Kind& kind, int rgb, double ax, double ay, double ar,
                                     double ah, double aka, double asa, double ada) {
    // Nothing is tested here, so callers must have checked the shape first. The colour arrives as
    // a parameter because attrs is private to TJGdata and out of reach of a free function.
    auto& e = d.AddEntity(kind);
    e.Color = rgb;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
    // The caller completes the record through this reference, setting fl or ri. It must do so at
    // once, as the next entity of the kind may move the list.
    return e;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    if (!jww::IsDrawableSolidC(ar, ah, acod)) return;
    AddRoundSolid(*this, jww::kKind<jww::kSolidC>, attrs.SlCol.value, ax, ay, ar, ah, aka, asa, ada)
        .fl = acod;
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    if (!jww::IsDrawableSolidD(ar, ah, acod)) return;
    // The letters differ: A_SolidD stores kind kSolidE in EntSldE, whose record type is
    // TJwwEntSldC. TJwwEntSldD is the record of the kSolidO and kSolidG kinds.
    AddRoundSolid(*this, jww::kKind<jww::kSolidE>, attrs.SlCol.value, ax, ay, ar, ah, aka, asa, ada)
        .fl = acod;
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (!jww::IsDrawableRing(ar, ah, ari)) return;
    AddRoundSolid(*this, jww::kKind<jww::kSolidO>, attrs.SlCol.value, ax, ay, ar, ah, aka, asa, ada)
        .ri = ari;
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    // The test is the one A_SolidO uses; the two builders differ only in the kind, and so in the
    // list and the command word.
    if (!jww::IsDrawableRing(ar, ah, ari)) return;
    AddRoundSolid(*this, jww::kKind<jww::kSolidG>, attrs.SlCol.value, ax, ay, ar, ah, aka, asa, ada)
        .ri = ari;
}

// ---- Forms with an attribute record ----------------------------------------------

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    // The record is taken by value, so a caller may pass the att of a stored entity even though
    // adding one can move the list it lies in.
    WithRecord(*this, at, jww::kKind<jww::kLine>, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
    WithRecord(*this, at, jww::kKind<jww::kCircle>, [&] { A_Circle(ax, ay, ar); });
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
    WithRecord(*this, at, jww::kKind<jww::kArc>, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

// The record's colour wins over the text type's, as the record says.
void TJGdata::A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    WithRecord(*this, at, jww::kKind<jww::kText>, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
    // The record is copied after A_Ten has set the point colour, so at.Col replaces that too.
    WithRecord(*this, at, jww::kKind<jww::kPoint>, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod) {
    WithRecord(*this, at, jww::kKind<jww::kMark>, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

// Unlike a plain text, a dimension's text keeps the colour of its text type,
// as a dimension read from the file does.
void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string& m) {
    // WithRecord would reach only the outer att, while a dimension has three sets of attributes,
    // so the count is compared by hand here.
    const int before = EntDimN;
    A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
    if (EntDimN <= before) return;
    TJwwEntDim& e = EntDim[EntDimN - 1];
    CopyEntAttr(e.att, at);
    CopyEntAttr(e.lin.att, at);
    CopyEntAttr(e.txt.att, at);
    // Has to follow the copy above, which would overwrite it. The check guards the index into
    // Mojisyu; a text whose cn fails it keeps the record's colour.
    if (jww::IsTextType(e.txt.cn)) e.txt.att.Col = Mojisyu[e.txt.cn].mc;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    // The record replaces att alone. Color, the RGB value, still comes from the working solid
    // colour, here and in the other solids.
    WithRecord(*this, at, jww::kKind<jww::kSolid2>, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
    WithRecord(*this, at, jww::kKind<jww::kSolid3>, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// The record applies also to the triangle that stands in for a degenerate
// quadrilateral, so the caller's attributes are never silently replaced.
void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
    // The outer call watches the triangles and the inner one the quadrilaterals; A_Solid4 adds to
    // at most one of the lists. With 5 triangles and 2 quadrilaterals stored, a degenerate one
    // leaves 2 and makes 6, so only the outer call copies the record, into EntSld3[5].
    WithRecord(*this, at, jww::kKind<jww::kSolid3>, [&] {
        WithRecord(*this, at, jww::kKind<jww::kSolid4>,
                   [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
    });
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
    WithRecord(*this, at, jww::kKind<jww::kSolidC>,
               [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
    // The kind named here must be the one whose list A_SolidD appends to. With another, the
    // watched count would not grow and the record would be ignored without any error.
    WithRecord(*this, at, jww::kKind<jww::kSolidE>,
               [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
    WithRecord(*this, at, jww::kKind<jww::kSolidO>, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
    // kSolidO and kSolidG share a record type but not a list, so the compiler would not notice if
    // they were exchanged here.
    WithRecord(*this, at, jww::kKind<jww::kSolidG>, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}
