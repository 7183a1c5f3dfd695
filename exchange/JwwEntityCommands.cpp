// Entity lines for the host. Each command writes the geometry only; the
// attribute lines in force before it decide layer, colour and the rest.
// A degenerate entity is dropped here, since the host would either reject
// it or draw something the user cannot see or select.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwRules.h"

namespace {

// " <n>": an integer field after the numbers.
std::u16string IntField(int n) {
    std::u16string field(u" ");
    field += IntToText(n);
    return field;
}

// A text line is "<word> x1 y1 x2 y2 "<content>": no closing quote, no
// escaping; the host takes everything after the quote as the text.
constexpr std::u16string_view kTextOpens = u" \"";

}  // namespace

// ---- Lines and polylines --------------------------------------------------

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (jww::Coincide(x1, y1, x2, y2)) return;
    SendNumbers(u"", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() { SendMem(std::u16string(jww::kPolylineWord)); }

void TJGdata::S_PLineEnd() { SendMem(std::u16string(jww::kGroupEndWord)); }

void TJGdata::S_PLineSet(double px1, double py1, double px2, double py2) {
    ++t_PLineN;
    t_PLine.resize(static_cast<std::size_t>(t_PLineN));
    t_PLine.back() = TJwwPLine{px1, py1, px2, py2};
}

// One segment is a plain line; the host's polyline block is for two or more.
void TJGdata::S_PLine() {
    if (t_PLineN <= 0) return;
    std::size_t count = std::min(static_cast<std::size_t>(t_PLineN), t_PLine.size());
    if (count == 1) {
        const TJwwPLine& s = t_PLine[0];
        S_Line(s.x1, s.y1, s.x2, s.y2);
        return;
    }
    S_PLineStart();
    for (std::size_t i = 0; i < count; ++i) {
        const TJwwPLine& s = t_PLine[i];
        S_Line(s.x1, s.y1, s.x2, s.y2);
    }
    S_PLineEnd();
}

void TJGdata::S_PLineReset() {
    t_PLineN = 0;
    t_PLine.clear();
    t_PLine.shrink_to_fit();
}

// ---- Points and marks -----------------------------------------------------

void TJGdata::S_Ten(double x, double y) { SendNumbers(jww::kPointWord, {x, y}); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    SendNumbers(jww::kPointWord, {x, y, jww::OneIfZero(bai), ang}, {IntField(jww::KnownMarkCode(cod))});
}

// ---- Circles and arcs -----------------------------------------------------

void TJGdata::S_Circle(double x, double y, double r) {
    if (jww::NoRadius(r)) return;
    SendNumbers(jww::kCircleWord, {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (!jww::IsDrawableArc(r, h)) return;
    SendNumbers(jww::kCircleWord, {x, y, r, sa, ea, h, ka});
}

// ---- Texts and dimensions -------------------------------------------------

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
    if (!jww::IsDrawableText(x2, y2, m)) return;
    SendNumbers(jww::kTextWords[jww::KnownTextCode(no)], {x1, y1, x2, y2}, {kTextOpens, m});
}

// A dimension is three lines the host reads as one: "msg" announces it, the
// plain line is its measured line, the "cs" text its value.
void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (!jww::IsDrawableDim(lx1, ly1, lx2, ly2, tx2, ty2)) return;
    std::u16string_view word = jww::kTextWords[jww::kDimTextCode];
    SendMem(std::u16string(jww::kDimensionWord));
    SendNumbers(u"", {lx1, ly1, lx2, ly2});
    if (jww::IsBlankText(m)) {
        const std::u16string length = jww::DimensionLengthText(lx1, ly1, lx2, ly2);
        SendNumbers(word, {tx1, ty1, tx2, ty2}, {kTextOpens, length});
    } else {
        SendNumbers(word, {tx1, ty1, tx2, ty2}, {kTextOpens, m});
    }
}

// ---- Polygon solids -------------------------------------------------------

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (jww::Coincide(x1, y1, x2, y2)) return;
    SendNumbers(jww::kSolidWord, {x1, y1, x2, y2});
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (!jww::IsDrawableTriangle(x1, y1, x2, y2, x3, y3)) return;
    SendNumbers(jww::kSolidWord, {x1, y1, x2, y2, x3, y3});
}

void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
    const jww::SolidCorners c = jww::QuadCorners({x1, y1}, {x2, y2}, {x3, y3}, {x4, y4});
    if (c.count == 3) return S_Solid3(c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
    if (c.count == 4) SendNumbers(jww::kSolidWord, {x1, y1, x2, y2, x3, y3, x4, y4});
}

// ---- Circular solids ------------------------------------------------------

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!jww::IsDrawableSolidC(r, h, cod)) return;
    SendNumbers(jww::kSolidCWord, {x, y, r, h, ka, sa, da}, {IntField(cod)});
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (!jww::IsDrawableSolidD(r, h, cod)) return;
    SendNumbers(jww::kSolidEWord, {x, y, r, h, ka, sa, da}, {IntField(cod)});
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!jww::IsDrawableRing(r, h, ri)) return;
    SendNumbers(jww::kSolidOWord, {x, y, r, h, ka, sa, da, ri});
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (!jww::IsDrawableRing(r, h, ri)) return;
    SendNumbers(jww::kSolidGWord, {x, y, r, h, ka, sa, da, ri});
}
