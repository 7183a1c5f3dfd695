// Entity lines for the host. Each command writes the geometry only; the
// attribute lines in force before it decide layer, colour and the rest.
// A degenerate entity is dropped here, since the host would either reject
// it or draw something the user cannot see or select.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"

namespace {

using jww::kWriteEps;

bool Coincide(double xa, double ya, double xb, double yb) {
    return std::fabs(xa - xb) < kWriteEps && std::fabs(ya - yb) < kWriteEps;
}

bool IsZero(double v) { return std::fabs(v) <= kWriteEps; }

bool NoRadius(double r) { return r <= kWriteEps; }

// Nothing the host could draw: only blanks, ideographic spaces and controls
// (what TextStripBlanks removes), asked without building the stripped text.
bool IsBlankText(const std::u16string& m) {
    return std::all_of(m.begin(), m.end(), [](char16_t c) { return c <= 0x0020 || c == 0x3000; });
}

// " <n>": an integer field after the numbers.
std::u16string IntField(int n) {
    std::u16string field(u" ");
    field += IntToText(n);
    return field;
}

// A text line is "<word> x1 y1 x2 y2 "<content>": no closing quote, no
// escaping; the host takes everything after the quote as the text.
constexpr std::u16string_view kTextOpens = u" \"";

std::u16string_view TextWord(int no) {
    return (no >= 1 && no <= 9) ? jww::kTextWords[no] : jww::kTextWords[0];
}

// The length the host would show: the distance rounded half up to a multiple
// of the tolerance, so noise below it never reaches the text.
double DimensionLength(double lx1, double ly1, double lx2, double ly2) {
    double d = PointDistance(lx1, ly1, lx2, ly2);
    double rounded = std::trunc(d / kWriteEps + 0.5) * kWriteEps;
    // Beyond about 1e298 the scaling overflows; the length itself is the
    // better text than an infinity.
    return std::isfinite(rounded) ? rounded : d;
}

bool IsSolidCCode(int cod) { return cod == 0 || cod == 5 || cod == 100 || cod == -1; }
bool IsSolidDCode(int cod) { return cod == 0 || cod == 100; }

// A ring needs a hole that is there and smaller than its outside.
bool IsDegenerateRing(double r, double h, double ri) {
    return NoRadius(r) || ri <= kWriteEps || ri >= r - kWriteEps || IsZero(h);
}

constexpr int kMarkCodeMin = -7;
constexpr int kMarkCodeMax = 11;
constexpr int kMarkCodeDefault = -3;

}  // namespace

// ---- Lines and polylines --------------------------------------------------

void TJGdata::S_Line(double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2)) return;
    SendNumbers(u"", {x1, y1, x2, y2});
}

void TJGdata::S_PLineStart() { SendMem(std::u16string(u"pl")); }

void TJGdata::S_PLineEnd() { SendMem(std::u16string(u"#")); }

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

void TJGdata::S_Ten(double x, double y) { SendNumbers(u"pt", {x, y}); }

void TJGdata::S_Mark(double x, double y, double bai, double ang, int cod) {
    if (cod < kMarkCodeMin || cod > kMarkCodeMax) cod = kMarkCodeDefault;
    if (IsZero(bai)) bai = 1.0;
    SendNumbers(u"pt", {x, y, bai, ang}, {IntField(cod)});
}

// ---- Circles and arcs -----------------------------------------------------

void TJGdata::S_Circle(double x, double y, double r) {
    if (NoRadius(r)) return;
    SendNumbers(u"ci", {x, y, r});
}

void TJGdata::S_Arc(double x, double y, double r, double sa, double ea, double h, double ka) {
    if (NoRadius(r) || IsZero(h)) return;
    SendNumbers(u"ci", {x, y, r, sa, ea, h, ka});
}

// ---- Texts and dimensions -------------------------------------------------

void TJGdata::S_Text(int no, double x1, double y1, double x2, double y2,
                     const std::u16string& m) {
    if (IsZero(x2) && IsZero(y2)) return;
    if (IsBlankText(m)) return;
    SendNumbers(TextWord(no), {x1, y1, x2, y2}, {kTextOpens, m});
}

// A dimension is three lines the host reads as one: "msg" announces it, the
// plain line is its measured line, the "cs" text its value.
void TJGdata::S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2)) return;
    if (IsZero(tx2) && IsZero(ty2)) return;
    std::u16string_view word = jww::kTextWords[jww::kDimTextCode];
    SendMem(std::u16string(u"msg"));
    SendNumbers(u"", {lx1, ly1, lx2, ly2});
    if (IsBlankText(m)) {
        const std::u16string length = FloatToText(DimensionLength(lx1, ly1, lx2, ly2));
        SendNumbers(word, {tx1, ty1, tx2, ty2}, {kTextOpens, length});
    } else {
        SendNumbers(word, {tx1, ty1, tx2, ty2}, {kTextOpens, m});
    }
}

// ---- Polygon solids -------------------------------------------------------

void TJGdata::S_Solid2(double x1, double y1, double x2, double y2) {
    if (Coincide(x1, y1, x2, y2)) return;
    SendNumbers(u"sl", {x1, y1, x2, y2});
}

void TJGdata::S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3) {
    if (Coincide(x1, y1, x2, y2) || Coincide(x1, y1, x3, y3) || Coincide(x2, y2, x3, y3)) return;
    SendNumbers(u"sl", {x1, y1, x2, y2, x3, y3});
}

// A quadrilateral with two corners on one another is a triangle when the
// pair is an edge, and nothing when it is a diagonal (it has no area).
void TJGdata::S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4) {
    if (Coincide(x2, y2, x1, y1)) return S_Solid3(x1, y1, x3, y3, x4, y4);
    if (Coincide(x3, y3, x1, y1)) return;
    if (Coincide(x4, y4, x1, y1)) return S_Solid3(x1, y1, x2, y2, x3, y3);
    if (Coincide(x3, y3, x2, y2)) return S_Solid3(x1, y1, x2, y2, x4, y4);
    if (Coincide(x4, y4, x2, y2)) return;
    if (Coincide(x4, y4, x3, y3)) return S_Solid3(x1, y1, x2, y2, x3, y3);
    SendNumbers(u"sl", {x1, y1, x2, y2, x3, y3, x4, y4});
}

// ---- Circular solids ------------------------------------------------------

void TJGdata::S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (NoRadius(r) || IsZero(h) || !IsSolidCCode(cod)) return;
    SendNumbers(u"sc", {x, y, r, h, ka, sa, da}, {IntField(cod)});
}

void TJGdata::S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                       int cod) {
    if (NoRadius(r) || IsZero(h) || !IsSolidDCode(cod)) return;
    SendNumbers(u"se", {x, y, r, h, ka, sa, da}, {IntField(cod)});
}

void TJGdata::S_SolidO(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (IsDegenerateRing(r, h, ri)) return;
    SendNumbers(u"so", {x, y, r, h, ka, sa, da, ri});
}

void TJGdata::S_SolidG(double x, double y, double r, double h, double ka, double sa, double da,
                       double ri) {
    if (IsDegenerateRing(r, h, ri)) return;
    SendNumbers(u"sg", {x, y, r, h, ka, sa, da, ri});
}
