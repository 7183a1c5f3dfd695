// Building entities in memory: setters of the working attributes, and one
// builder per kind that appends an entity exactly as the reader does, so a
// later S_EntAll writes built and read entities alike.
#include <cmath>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"

namespace {

constexpr double kEps = jww::kWriteEps;

bool Coincide(double x1, double y1, double x2, double y2) {
    return std::fabs(x1 - x2) < kEps && std::fabs(y1 - y2) < kEps;
}

bool IsZero(double v) { return std::fabs(v) <= kEps; }

bool NoRadius(double r) { return r <= kEps; }

// A ring needs an inner radius strictly inside the outer one.
bool BadRing(double r, double ri) { return NoRadius(r) || ri <= kEps || ri >= r - kEps; }

bool IsBlank(const std::u16string& s) { return TextStripBlanks(s).empty(); }

bool IsTextType(int cn) { return cn >= 1 && cn <= 10; }

constexpr int kMaxWidth = 30000;
constexpr int kMaxRgb = 0xFFFFFF;

int Component(int c) { return c >= 0 && c <= 255 ? c : 0; }

}  // namespace

struct JwwBuilderSteps {
    // The procedure every entity is added by: order entry first, with the
    // index the entity is about to get, then the record with the working
    // attributes.
    template <class T>
    static T& Append(TJGdata& d, int yn, std::vector<T>& list, int& count) {
        d.SetEntNo(yn, count);
        T& e = jww::AppendSlot(list, count);
        d.SetEntAttr(e.att);
        return e;
    }

    // A new text takes its sizes and colour from its text type when it has
    // one, else from the working arbitrary-size settings.
    static void TextSettings(const TJGdata& d, TJwwEntText& t) {
        t.cc = d.w_Mbs;
        t.cn = d.w_Mjs;
        if (IsTextType(d.w_Mjs)) {
            const TJwwMojisyu& type = d.Mojisyu[d.w_Mjs];
            t.mw = type.mw;
            t.mh = type.mh;
            t.md = type.md;
            t.att.Col = type.mc;
        } else {
            t.mw = d.w_MjsW;
            t.mh = d.w_MjsH;
            t.md = d.w_MjsD;
            t.att.Col = d.w_MjsC;
        }
        t.fo = d.w_Font;
    }

    // The length of the dimension line, rounded half up to a multiple of
    // the tolerance, as its value text.
    static std::u16string LengthText(double lx1, double ly1, double lx2, double ly2) {
        const double length = PointDistance(lx1, ly1, lx2, ly2);
        return FloatToText(std::trunc(length / kEps + 0.5) * kEps);
    }

    // The record forms: the plain form decides whether anything is added;
    // the record then replaces the working attributes of what was.
    template <class T>
    static void ApplyIfAdded(TJGdata& d, const TJwwEntAttr& at, std::vector<T>& list, int count,
                             int countBefore) {
        if (count > countBefore) d.CopyEntAttr(list[count - 1].att, at);
    }
};

// ---- Attribute setters -------------------------------------------------------

void TJGdata::A_LGrp(int lgrp) { w_LGrp = lgrp; }

void TJGdata::A_Lay(int lay) { w_Lay = lay; }

void TJGdata::A_Col(int col, int mode) {
    w_Col = mode == 1 ? MapColNo(col) : col;
    aCol = GetColorDisp(w_Col);
}

void TJGdata::A_Ltp(int ltp, int mode) { w_Ltp = mode == 1 ? MapLtpNo(ltp) : ltp; }

void TJGdata::A_Wid(int wid) {
    if (wid == -1) wid = CurWid;
    w_Wid = wid >= 0 && wid <= kMaxWidth ? wid : 0;
}

void TJGdata::A_Mjs(int mjs, double mw, double mh, double md, int col, int mode) {
    if (mode == 1) col = MapColNo(col);
    if (mjs < 0 || mjs > 10) {
        mjs = CurMjs;
        if (CurMjs == 0) {
            col = CurMjsC;
            mw = CurMjsW;
            mh = CurMjsH;
            md = CurMjsD;
        }
    }
    w_MjsW = mw;
    w_MjsH = mh;
    w_MjsD = md;
    w_MjsC = col;
    w_Mjs = mjs;
    aCol = GetColorDisp(col);
}

void TJGdata::A_Mbs(int mbs) { w_Mbs = mbs >= 0 && mbs <= 8 ? mbs : 0; }

void TJGdata::A_Font(const std::u16string& fnt) {
    w_Font = fnt.empty() || fnt == u"<>" ? CurFont : fnt;
}

void TJGdata::A_PCol(int col, int mode) {
    w_PtCol = mode == 1 ? MapColNo(col) : col;
    aCol = GetColorDisp(w_PtCol);
}

void TJGdata::A_SCol(int col) {
    w_SlCol = col >= 0 && col <= kMaxRgb ? col : 0;
    aSCol = w_SlCol;
}

void TJGdata::A_SColRGB(int r, int g, int b) {
    w_SlCol = Component(r) + 256 * Component(g) + 65536 * Component(b);
    aSCol = w_SlCol;
}

// "z4" and "z5" exclude each other; "z5" wins.
void TJGdata::A_Attr(int att) {
    int bits = att & (1 | 2 | 4 | 8 | 16);
    if (bits & 16) bits &= ~8;
    w_Attr = bits;
}

// ---- Entity builders ---------------------------------------------------------

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntLine& e = JwwBuilderSteps::Append(*this, jww::kLine, EntLine, EntLineN);
    e.CrvNo = 0;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
    if (NoRadius(ar)) return;
    TJwwEntCircle& e = JwwBuilderSteps::Append(*this, jww::kCircle, EntCirc, EntCircN);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
}

void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
    if (NoRadius(ar)) return;
    TJwwEntArc& e = JwwBuilderSteps::Append(*this, jww::kArc, EntArc, EntArcN);
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.sa = asa;
    e.ea = aea;
    e.he = IsZero(ah) ? 1.0 : ah;
    e.ka = aka;
}

void TJGdata::A_Text(int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    if (ano < 0 || ano > 9) ano = 0;
    if ((IsZero(ax2) && IsZero(ay2)) || IsBlank(am)) return;
    TJwwEntText& e = JwwBuilderSteps::Append(*this, jww::kText, EntText, EntTextN);
    e.no = ano;
    JwwBuilderSteps::TextSettings(*this, e);
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.st = am;
}

void TJGdata::A_Ten(double ax, double ay) {
    TJwwEntPnt& e = JwwBuilderSteps::Append(*this, jww::kPoint, EntPnt, EntPntN);
    e.px = ax;
    e.py = ay;
    e.att.Col = w_PtCol;
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int acod) {
    TJwwEntMark& e = JwwBuilderSteps::Append(*this, jww::kMark, EntMark, EntMarkN);
    e.px = ax;
    e.py = ay;
    e.bai = IsZero(abai) ? 1.0 : abai;
    e.ang = aang;
    e.cod = acod >= -7 && acod <= 11 ? acod : -3;
    e.att.Col = w_PtCol;
}

void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
    if (Coincide(lx1, ly1, lx2, ly2) || (IsZero(tx2) && IsZero(ty2))) return;
    const std::u16string value =
        IsBlank(m) ? JwwBuilderSteps::LengthText(lx1, ly1, lx2, ly2) : m;
    TJwwEntDim& e = JwwBuilderSteps::Append(*this, jww::kDim, EntDim, EntDimN);
    SetEntAttr(e.lin.att);
    SetEntAttr(e.txt.att);
    e.lin.CrvNo = 0;
    e.lin.x1 = lx1;
    e.lin.y1 = ly1;
    e.lin.x2 = lx2;
    e.lin.y2 = ly2;
    e.txt.no = jww::kDimTextCode;
    JwwBuilderSteps::TextSettings(*this, e.txt);
    e.txt.x1 = tx1;
    e.txt.y1 = ty1;
    e.txt.x2 = tx2;
    e.txt.y2 = ty2;
    e.txt.st = value;
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
    if (Coincide(ax1, ay1, ax2, ay2)) return;
    TJwwEntSld2& e = JwwBuilderSteps::Append(*this, jww::kSolid2, EntSld2, EntSld2N);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
    if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax1, ay1, ax3, ay3) ||
        Coincide(ax2, ay2, ax3, ay3))
        return;
    TJwwEntSld3& e = JwwBuilderSteps::Append(*this, jww::kSolid3, EntSld3, EntSld3N);
    e.Color = w_SlCol;
    e.x1 = ax1;
    e.y1 = ay1;
    e.x2 = ax2;
    e.y2 = ay2;
    e.x3 = ax3;
    e.y3 = ay3;
}

// A quadrilateral with two neighbouring corners equal is a triangle; one
// with equal diagonal corners has no area and is dropped.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
    if (Coincide(ax2, ay2, ax1, ay1)) return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
    if (Coincide(ax3, ay3, ax1, ay1)) return;
    if (Coincide(ax4, ay4, ax1, ay1)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    if (Coincide(ax3, ay3, ax2, ay2)) return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
    if (Coincide(ax4, ay4, ax2, ay2)) return;
    if (Coincide(ax4, ay4, ax3, ay3)) return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    TJwwEntSld4& e = JwwBuilderSteps::Append(*this, jww::kSolid4, EntSld4, EntSld4N);
    e.Color = w_SlCol;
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

void FillArcSolid(TJwwEntSldC& e, int rgb, double ax, double ay, double ar, double ah, double aka,
                  double asa, double ada, int acod) {
    e.Color = rgb;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
    e.fl = acod;
}

void FillRingSolid(TJwwEntSldD& e, int rgb, double ax, double ay, double ar, double ah,
                   double aka, double asa, double ada, double ari) {
    e.Color = rgb;
    e.cx = ax;
    e.cy = ay;
    e.cr = ar;
    e.he = ah;
    e.ka = aka;
    e.sa = asa;
    e.da = ada;
    e.ri = ari;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    const bool knownCode = acod == 0 || acod == 5 || acod == 100 || acod == -1;
    if (NoRadius(ar) || IsZero(ah) || !knownCode) return;
    FillArcSolid(JwwBuilderSteps::Append(*this, jww::kSolidC, EntSldC, EntSldCN), w_SlCol, ax, ay,
                 ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int acod) {
    const bool knownCode = acod == 0 || acod == 100;
    if (NoRadius(ar) || IsZero(ah) || !knownCode) return;
    FillArcSolid(JwwBuilderSteps::Append(*this, jww::kSolidE, EntSldE, EntSldEN), w_SlCol, ax, ay,
                 ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (BadRing(ar, ari) || IsZero(ah)) return;
    FillRingSolid(JwwBuilderSteps::Append(*this, jww::kSolidO, EntSldO, EntSldON), w_SlCol, ax, ay,
                  ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
    if (BadRing(ar, ari) || IsZero(ah)) return;
    FillRingSolid(JwwBuilderSteps::Append(*this, jww::kSolidG, EntSldG, EntSldGN), w_SlCol, ax, ay,
                  ar, ah, aka, asa, ada, ari);
}

// ---- Forms with an attribute record ----------------------------------------------

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    const int before = EntLineN;
    A_Line(ax1, ay1, ax2, ay2);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntLine, EntLineN, before);
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
    const int before = EntCircN;
    A_Circle(ax, ay, ar);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntCirc, EntCircN, before);
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
    const int before = EntArcN;
    A_Arc(ax, ay, ar, asa, aea, ah, aka);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntArc, EntArcN, before);
}

// The record's colour wins over the text type's, as the record says.
void TJGdata::A_Text(TJwwEntAttr at, int ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
    const int before = EntTextN;
    A_Text(ano, ax1, ay1, ax2, ay2, am);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntText, EntTextN, before);
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
    const int before = EntPntN;
    A_Ten(ax, ay);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntPnt, EntPntN, before);
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int acod) {
    const int before = EntMarkN;
    A_Mark(ax, ay, abai, aang, acod);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntMark, EntMarkN, before);
}

// Unlike a plain text, a dimension's text keeps the colour of its text type,
// as a dimension read from the file does.
void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string& m) {
    const int before = EntDimN;
    A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
    if (EntDimN <= before) return;
    TJwwEntDim& e = EntDim[EntDimN - 1];
    CopyEntAttr(e.att, at);
    CopyEntAttr(e.lin.att, at);
    CopyEntAttr(e.txt.att, at);
    if (IsTextType(e.txt.cn)) e.txt.att.Col = Mojisyu[e.txt.cn].mc;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
    const int before = EntSld2N;
    A_Solid2(ax1, ay1, ax2, ay2);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSld2, EntSld2N, before);
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
    const int before = EntSld3N;
    A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSld3, EntSld3N, before);
}

// The record applies also to the triangle that stands in for a degenerate
// quadrilateral, so the caller's attributes are never silently replaced.
void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
    const int quadsBefore = EntSld4N;
    const int trianglesBefore = EntSld3N;
    A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSld4, EntSld4N, quadsBefore);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSld3, EntSld3N, trianglesBefore);
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
    const int before = EntSldCN;
    A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSldC, EntSldCN, before);
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int acod) {
    const int before = EntSldEN;
    A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSldE, EntSldEN, before);
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
    const int before = EntSldON;
    A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSldO, EntSldON, before);
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
    const int before = EntSldGN;
    A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari);
    JwwBuilderSteps::ApplyIfAdded(*this, at, EntSldG, EntSldGN, before);
}
