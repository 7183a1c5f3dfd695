// The format's rules that more than one side keeps: which entities the host
// cannot draw, which corners of a solid are one, how codes and attribute
// values are brought into range, and what a text of a numbered type is drawn
// with. The entity commands and the builders drop and normalise alike
// through these, the reader and the builders fill new texts alike, and the
// conversion retypes a text as the reader types one.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwState.h"

namespace jww {

// ---- Points that are one ------------------------------------------------------

// How near two values lie and still are one.
struct Tolerance {
    double eps;
    bool inclusive;  // whether values exactly eps apart are one
};

// The host draws two points as one when both coordinates are strictly closer
// than 1e-10, and a single value as nothing up to and including it (IsZero).
inline constexpr double kWriteEps = 1e-10;
inline constexpr Tolerance kDrawnPoints{kWriteEps, false};
// The corners of a solid read from the file are one 1e-12 apart or less.
inline constexpr Tolerance kStoredCorners{1e-12, true};

inline bool Within(double a, double b, Tolerance t) {
    const double distance = std::fabs(a - b);
    return distance < t.eps || (t.inclusive && distance == t.eps);
}

struct Pt {  // a corner of a solid
    double x, y;
};

inline bool SamePoint(Pt a, Pt b, Tolerance t) { return Within(a.x, b.x, t) && Within(a.y, b.y, t); }

// ---- Entities the host cannot draw ------------------------------------------

inline bool Coincide(double xa, double ya, double xb, double yb) {
    return SamePoint({xa, ya}, {xb, yb}, kDrawnPoints);
}

inline bool IsZero(double v) { return std::fabs(v) <= kWriteEps; }

// A negative radius is none either.
inline bool NoRadius(double r) { return r <= kWriteEps; }

// Only blanks, ideographic spaces and controls (what TextStripBlanks
// removes): nothing to see. Asked without building the stripped text.
inline bool IsBlankText(std::u16string_view m) {
    return std::all_of(m.begin(), m.end(), [](char16_t c) { return c <= 0x0020 || c == 0x3000; });
}

inline bool IsDrawableArc(double r, double h) { return !NoRadius(r) && !IsZero(h); }

// A text needs a direction and something visible.
inline bool IsDrawableText(double x2, double y2, std::u16string_view m) {
    return !(IsZero(x2) && IsZero(y2)) && !IsBlankText(m);
}

// A dimension needs a line of some length and a direction for its text.
inline bool IsDrawableDim(double lx1, double ly1, double lx2, double ly2, double tx2, double ty2) {
    return !Coincide(lx1, ly1, lx2, ly2) && !(IsZero(tx2) && IsZero(ty2));
}

inline bool IsDrawableTriangle(double x1, double y1, double x2, double y2, double x3, double y3) {
    return !Coincide(x1, y1, x2, y2) && !Coincide(x1, y1, x3, y3) && !Coincide(x2, y2, x3, y3);
}

// The corners a solid keeps, in their order.
struct SolidCorners {
    int count;
    Pt p[4];
};

// The corners a quadrilateral solid is drawn with: all four; three, when
// two neighbouring corners are one; none, when two diagonal ones are (it
// has no area). The first case that holds decides, and a triangle still
// has to pass its own test.
inline SolidCorners QuadCorners(Pt p1, Pt p2, Pt p3, Pt p4) {
    auto same = [](Pt a, Pt b) { return SamePoint(a, b, kDrawnPoints); };
    if (same(p2, p1)) return {3, {p1, p3, p4}};
    if (same(p3, p1)) return {0, {}};
    if (same(p4, p1)) return {3, {p1, p2, p3}};
    if (same(p3, p2)) return {3, {p1, p2, p4}};
    if (same(p4, p2)) return {0, {}};
    if (same(p4, p3)) return {3, {p1, p2, p3}};
    return {4, {p1, p2, p3, p4}};
}

// The corners a solid read from the file is stored with: one whose corners
// repeat is kept as the solid of fewer points it really is, never dropped.
// The first case that holds decides. Unlike the host's drawing, a triangle
// with P1 = P3 alone stays a triangle, and so does a quadrilateral with
// diagonal corners that are one.
inline SolidCorners StoredCorners(Pt p1, Pt p2, Pt p3) {
    auto same = [](Pt a, Pt b) { return SamePoint(a, b, kStoredCorners); };
    if (same(p1, p2)) return {2, {p1, p3}};
    if (same(p2, p3)) return {2, {p1, p2}};
    return {3, {p1, p2, p3}};
}

inline SolidCorners StoredCorners(Pt p1, Pt p2, Pt p3, Pt p4) {
    auto same = [](Pt a, Pt b) { return SamePoint(a, b, kStoredCorners); };
    if (same(p1, p2) && same(p1, p3)) return {2, {p1, p4}};
    if (same(p2, p3) && same(p2, p4)) return {2, {p1, p2}};
    if (same(p1, p2) && same(p3, p4)) return {2, {p1, p3}};
    if (same(p4, p1) || same(p4, p2) || same(p4, p3)) return {3, {p1, p2, p3}};
    if (same(p3, p1) || same(p3, p2)) return {3, {p1, p2, p4}};
    if (same(p2, p1)) return {3, {p1, p3, p4}};
    return {4, {p1, p2, p3, p4}};
}

// The kind codes the host knows for "sc" and for "se" solids.
inline bool IsSolidCCode(int cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
inline bool IsSolidDCode(int cod) { return cod == 0 || cod == 100; }

inline bool IsDrawableSolidC(double r, double h, int cod) {
    return IsDrawableArc(r, h) && IsSolidCCode(cod);
}

inline bool IsDrawableSolidD(double r, double h, int cod) {
    return IsDrawableArc(r, h) && IsSolidDCode(cod);
}

// A ring needs a hole that is there and smaller than its outside.
inline bool IsDrawableRing(double r, double h, double ri) {
    return IsDrawableArc(r, h) && ri > kWriteEps && ri < r - kWriteEps;
}

// ---- Values brought into range ----------------------------------------------

// A mark's scale, and a builder's arc flatness, of nothing means 1.
inline double OneIfZero(double v) { return IsZero(v) ? 1.0 : v; }

inline int KnownMarkCode(int cod) { return cod >= -7 && cod <= 11 ? cod : -3; }

// Codes outside the table are "ch".
inline int KnownTextCode(int no) { return no >= 0 && no < 10 ? no : 0; }

// The value text of a dimension without one: its length rounded half up to
// a multiple of the tolerance, so noise below it never shows. Beyond about
// 1e298 the scaling overflows, and the length itself is the better text
// than an infinity.
inline std::u16string DimensionLengthText(double lx1, double ly1, double lx2, double ly2) {
    const double length = PointDistance(lx1, ly1, lx2, ly2);
    const double rounded = std::trunc(length / kWriteEps + 0.5) * kWriteEps;
    return FloatToText(std::isfinite(rounded) ? rounded : length);
}

// −1 is the host's current width; what the host does not take is 0.
inline constexpr int kMaxWidth = 30000;
inline int KnownWidth(int wid, int currentWidth) {
    if (wid == -1) wid = currentWidth;
    return wid >= 0 && wid <= kMaxWidth ? wid : 0;
}

inline constexpr int kMaxRgb = 0xFFFFFF;
inline int KnownRgb(int rgb) { return rgb >= 0 && rgb <= kMaxRgb ? rgb : 0; }

inline int RgbOf(int r, int g, int b) {
    auto part = [](int c) { return c >= 0 && c <= 255 ? c : 0; };
    return MakeRGB(part(r), part(g), part(b));
}

inline constexpr int kMaxBasePoint = 8;
inline int KnownBasePoint(int mbs) { return mbs >= 0 && mbs <= kMaxBasePoint ? mbs : 0; }

// No font, or "<>", is the host's current one.
inline const std::u16string& FontOrCurrent(const std::u16string& fnt,
                                           const std::u16string& current) {
    return fnt.empty() || fnt == u"<>" ? current : fnt;
}

// "z4" and "z5" exclude each other, "z5" wins; other bits mean nothing.
inline int KnownFlags(int att) {
    const int bits = att & (1 | 2 | 4 | 8 | 16);
    return (bits & 16) ? bits & ~8 : bits;
}

// ---- Text types -------------------------------------------------------------

inline constexpr int kTextTypes = 10;

// Types 1..10 are the host's numbered text types; 0 is arbitrary size.
inline bool IsTextType(int cn) { return cn >= 1 && cn <= kTextTypes; }

// A type outside 0..10 stands for the host's current one, and for its
// current arbitrary sizes when that is 0.
inline TextTypeSetting KnownTextType(const TextTypeSetting& asked, const TJGdata& d) {
    if (asked.mjs >= 0 && asked.mjs <= kTextTypes) return asked;
    if (d.CurMjs != 0) return {d.CurMjs, asked.mw, asked.mh, asked.md, asked.col};
    return {0, d.CurMjsW, d.CurMjsH, d.CurMjsD, d.CurMjsC};
}

// A text of a numbered type is drawn with the sizes and colour the header
// gave that type; of any other type, 0 included, with the arbitrary sizes
// in force (which a caller giving a numbered type need not pass).
inline void TakeTextType(TJwwEntText& t, int cn, const TJwwMojisyu (&types)[kTextTypes + 1],
                         const TJwwMojisyu& arbitrary = {}) {
    const TJwwMojisyu& sizes = IsTextType(cn) ? types[cn] : arbitrary;
    t.cn = cn;
    t.mw = sizes.mw;
    t.mh = sizes.mh;
    t.md = sizes.md;
    t.att.Col = sizes.mc;
}

// What a new text takes from the attributes in force, as SetEntAttr copies
// its attributes: base point, text type with its sizes and colour, font.
inline void TakeTextSettings(TJwwEntText& t, const AttrState& a, const TJwwMojisyu (&types)[kTextTypes + 1]) {
    const TextTypeSetting& m = a.Mjs.value;
    t.cc = a.Mbs.value;
    TakeTextType(t, m.mjs, types, TJwwMojisyu{m.mw, m.mh, m.md, m.col});
    t.fo = a.Font.value;
}

}  // namespace jww
