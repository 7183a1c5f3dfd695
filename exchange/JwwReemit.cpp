// Writing the stored selection back: every entity of the order list with its
// own attributes (or the caller's overrides), through the attribute and
// entity commands, so the change rule keeps the output free of repeats.
#include <algorithm>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"

namespace {

// The eight override arguments of S_EntAll and S_EntAllp.
struct Overrides {
    int a1, a2, a3, a4, a5, a6, a7, a8;
};

// How often the first pass asks whether Escape is held.
constexpr int kEscapeEvery = 100;

// −1 keeps the stored value for colours, line type, width and text settings;
// any other value, negative ones included, is written as it is.
constexpr int kKeep = -1;

int Chosen(int override, int stored) { return override == kKeep ? stored : override; }

// Group and layer are overridden only by a real group or layer number.
int ChosenGroupOrLayer(int override, int stored) {
    return override >= 0 && override <= 15 ? override : stored;
}

}  // namespace

struct JwwEmitSteps {
    // Flag lines have no state of their own: they qualify the entity line
    // after them. They are held until the entity command writes its first
    // line, so that a degenerate entity it drops takes its flags with it;
    // the host would give them to the next entity.
    template <class Command>
    static void WithFlags(TJGdata& d, int attr, Command command) {
        d.w_HeldAttr = attr;
        command();
        d.w_HeldAttr = 0;
    }

    static void GroupAndLayer(TJGdata& d, const TJwwEntAttr& att, int a1, int a2) {
        d.S_LGrp(ChosenGroupOrLayer(a1, att.LGrp));
        d.S_Lay(ChosenGroupOrLayer(a2, att.Lay));
    }

    // Colour, line type and width of lines, circles, arcs and dimension lines.
    static void Pen(TJGdata& d, const TJwwEntAttr& att, int a3, int a4, int a5) {
        d.S_Col(Chosen(a3, att.Col), 0);
        d.S_Ltp(Chosen(a4, att.Ltp), 0);
        d.S_Wid(Chosen(a5, att.Wid));
    }

    // A solid is coloured either by a colour number or by an RGB value that
    // rides on colour 10.
    static void SolidColour(TJGdata& d, const TJwwEntAttr& att, int rgb, int a3, int a8) {
        if (a3 == kKeep) {
            if (att.Col == jww::kRgbColour)
                d.S_SCol(rgb);
            else
                d.S_Col(att.Col, 0);
        } else if (a3 == jww::kRgbColour) {
            d.S_SCol(a8);
        } else {
            d.S_Col(a3, 0);
        }
    }

    // Overriding the text colour means leaving the text types: the text goes
    // out as arbitrary size with its own sizes, in the caller's colour.
    static void TextSettings(TJGdata& d, const TJwwEntText& t, int a6, int a7) {
        if (a6 == kKeep)
            d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
        else
            d.S_Mjs(0, t.mw, t.mh, t.md, a6, 0);
        d.S_Mbs(Chosen(a7, t.cc));
        d.S_Font(t.fo);
    }

    // The line an order position points to, or null when it is no line (or
    // its index lies outside the list, which an application may cause by
    // shortening a list by hand).
    static const TJwwEntLine* LineAt(const TJGdata& d, int pos) {
        if (pos < 0 || pos >= d.EntN || pos >= static_cast<int>(d.EntNo.size())) return nullptr;
        const TJwwEntNo& e = d.EntNo[pos];
        if (e.yn != jww::kLine || !InList(e.no, d.EntLineN, d.EntLine)) return nullptr;
        return &d.EntLine[e.no];
    }

    template <class T>
    static bool InList(int no, int count, const std::vector<T>& list) {
        return no >= 0 && no < count && no < static_cast<int>(list.size());
    }

    // Emitters by kind code. Lines are left to the callers, which differ in
    // how they write them; block references have no emitter.
    using Emitter = void (*)(TJGdata&, int no, const Overrides&);

    static void Circ(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntCircN, d.EntCirc)) d.S_EntCirc(no, o.a1, o.a2, o.a3, o.a4, o.a5);
    }
    static void Arc(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntArcN, d.EntArc)) d.S_EntArc(no, o.a1, o.a2, o.a3, o.a4, o.a5);
    }
    static void Text(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntTextN, d.EntText)) d.S_EntText(no, o.a1, o.a2, o.a6, o.a7);
    }
    static void Pnt(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntPntN, d.EntPnt)) d.S_EntPnt(no, o.a1, o.a2, o.a3, o.a5);
    }
    static void Mark(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntMarkN, d.EntMark)) d.S_EntMark(no, o.a1, o.a2, o.a3, o.a5);
    }
    static void Dim(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntDimN, d.EntDim))
            d.S_EntDim(no, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7);
    }
    static void Sld2(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSld2N, d.EntSld2)) d.S_EntSld2(no, o.a1, o.a2, o.a3, o.a8, o.a5);
    }
    static void Sld3(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSld3N, d.EntSld3)) d.S_EntSld3(no, o.a1, o.a2, o.a3, o.a8);
    }
    static void Sld4(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSld4N, d.EntSld4)) d.S_EntSld4(no, o.a1, o.a2, o.a3, o.a8);
    }
    static void SldC(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSldCN, d.EntSldC)) d.S_EntSldC(no, o.a1, o.a2, o.a3, o.a8);
    }
    static void SldE(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSldEN, d.EntSldE)) d.S_EntSldE(no, o.a1, o.a2, o.a3, o.a8, o.a5);
    }
    static void SldO(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSldON, d.EntSldO)) d.S_EntSldO(no, o.a1, o.a2, o.a3, o.a8);
    }
    static void SldG(TJGdata& d, int no, const Overrides& o) {
        if (InList(no, d.EntSldGN, d.EntSldG)) d.S_EntSldG(no, o.a1, o.a2, o.a3, o.a8);
    }

    static constexpr Emitter kEmitters[16] = {
        nullptr,  // 0: no kind
        nullptr,  // 1: line, written by the caller
        Circ, Arc, Text, Pnt, Mark, Dim,
        nullptr,  // 8: block reference, never written back
        Sld2, Sld3, Sld4, SldC, SldE, SldO, SldG,
    };

    static void EmitOther(TJGdata& d, const TJwwEntNo& e, const Overrides& o) {
        if (e.yn < 0 || e.yn > 15 || !kEmitters[e.yn]) return;
        kEmitters[e.yn](d, e.no, o);
    }

    // The walk's end, also after an abort: the host stays on its own group
    // and layer.
    static void Close(TJGdata& d) {
        d.S_LGrp(d.CurLGrp);
        d.S_Lay(d.CurLay);
    }

    static int OrderCount(const TJGdata& d) {
        return std::min(d.EntN, static_cast<int>(d.EntNo.size()));
    }
};

// ---- Per-kind emitters ------------------------------------------------------

void TJGdata::S_EntLine(int no, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine& e = EntLine[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::Pen(*this, e.att, a3, a4, a5);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });
}

bool TJGdata::S_EntPLine(int no, int pos, int& cur, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntLine& e = EntLine[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::Pen(*this, e.att, a3, a4, a5);
    if (e.CrvNo > 0 && e.CrvNo != cur) {
        S_PLineStart();
        cur = e.CrvNo;
    }
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Line(e.x1, e.y1, e.x2, e.y2); });

    // The caller passes the next member's position minus one, so this looks
    // at the next member wherever it stands in the order list.
    const TJwwEntLine* next = pos + 1 <= EntN - 1 ? JwwEmitSteps::LineAt(*this, pos + 1) : nullptr;
    if (next && cur > 0 && next->CrvNo == cur) return true;
    if (cur > 0) S_PLineEnd();
    cur = 0;
    return false;
}

void TJGdata::S_EntCirc(int no, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntCircle& e = EntCirc[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::Pen(*this, e.att, a3, a4, a5);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Circle(e.cx, e.cy, e.cr); });
}

void TJGdata::S_EntArc(int no, int a1, int a2, int a3, int a4, int a5) {
    const TJwwEntArc& e = EntArc[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::Pen(*this, e.att, a3, a4, a5);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka);
    });
}

void TJGdata::S_EntPnt(int no, int a1, int a2, int a3, int a5) {
    const TJwwEntPnt& e = EntPnt[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    S_PCol(Chosen(a3, e.att.Col), 0);
    S_Wid(Chosen(a5, e.att.Wid));
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Ten(e.px, e.py); });
}

void TJGdata::S_EntMark(int no, int a1, int a2, int a3, int a5) {
    const TJwwEntMark& e = EntMark[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    S_PCol(Chosen(a3, e.att.Col), 0);
    S_Wid(Chosen(a5, e.att.Wid));
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Mark(e.px, e.py, e.bai, e.ang, e.cod); });
}

void TJGdata::S_EntText(int no, int a1, int a2, int a6, int a7) {
    const TJwwEntText& e = EntText[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::TextSettings(*this, e, a6, a7);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st); });
}

// Group and layer are the dimension's own; the pen is its line's; the text
// settings are its text's.
void TJGdata::S_EntDim(int no, int a1, int a2, int a3, int a4, int a5, int a6, int a7) {
    const TJwwEntDim& d = EntDim[no];
    JwwEmitSteps::GroupAndLayer(*this, d.att, a1, a2);
    JwwEmitSteps::Pen(*this, d.lin.att, a3, a4, a5);
    JwwEmitSteps::TextSettings(*this, d.txt, a6, a7);
    JwwEmitSteps::WithFlags(*this, d.att.Attr, [&] {
        S_Dim(d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2, d.txt.x1, d.txt.y1, d.txt.x2, d.txt.y2,
              d.txt.st);
    });
}

void TJGdata::S_EntSld2(int no, int a1, int a2, int a3, int a8, int a5) {
    const TJwwEntSld2& e = EntSld2[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    S_Wid(Chosen(a5, e.att.Wid));
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] { S_Solid2(e.x1, e.y1, e.x2, e.y2); });
}

void TJGdata::S_EntSld3(int no, int a1, int a2, int a3, int a8) {
    const TJwwEntSld3& e = EntSld3[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3);
    });
}

void TJGdata::S_EntSld4(int no, int a1, int a2, int a3, int a8) {
    const TJwwEntSld4& e = EntSld4[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4);
    });
}

void TJGdata::S_EntSldC(int no, int a1, int a2, int a3, int a8) {
    const TJwwEntSldC& e = EntSldC[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
    });
}

void TJGdata::S_EntSldE(int no, int a1, int a2, int a3, int a8, int a5) {
    const TJwwEntSldC& e = EntSldE[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    S_Wid(Chosen(a5, e.att.Wid));
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl);
    });
}

void TJGdata::S_EntSldO(int no, int a1, int a2, int a3, int a8) {
    const TJwwEntSldD& e = EntSldO[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
    });
}

void TJGdata::S_EntSldG(int no, int a1, int a2, int a3, int a8) {
    const TJwwEntSldD& e = EntSldG[no];
    JwwEmitSteps::GroupAndLayer(*this, e.att, a1, a2);
    JwwEmitSteps::SolidColour(*this, e.att, e.Color, a3, a8);
    JwwEmitSteps::WithFlags(*this, e.att.Attr, [&] {
        S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri);
    });
}

// ---- Entry points -----------------------------------------------------------

void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(u"bz");
    const int count = JwwEmitSteps::OrderCount(*this);
    for (int i = 0; i < count; ++i) {
        if (i % kEscapeEvery == 0 && EscapePressed()) {
            StopJwwGaibu();
            break;
        }
        const TJwwEntNo e = EntNo[i];
        if (e.yn == jww::kLine) {
            if (JwwEmitSteps::LineAt(*this, i)) S_EntLine(e.no, a1, a2, a3, a4, a5);
        } else {
            JwwEmitSteps::EmitOther(*this, e, o);
        }
    }
    JwwEmitSteps::Close(*this);
}

// Polyline members are held back and written after everything else, one
// polyline per curve number in ascending order. Their order positions are
// collected in the first pass and sorted by curve number once, so the second
// pass costs the members plus the curve numbers, not curve numbers times the
// order list.
void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    bool aborted = false;
    int cur = 0;
    int highestCurve = 0;
    std::vector<std::pair<int, int>> members;  // (curve number, order position)

    if (Zusun) SendMem(u"bz");
    const int count = JwwEmitSteps::OrderCount(*this);
    for (int i = 0; i < count; ++i) {
        if (i % kEscapeEvery == 0 && EscapePressed()) {
            aborted = true;
            break;
        }
        const TJwwEntNo e = EntNo[i];
        if (e.yn != jww::kLine) {
            JwwEmitSteps::EmitOther(*this, e, o);
            continue;
        }
        const TJwwEntLine* line = JwwEmitSteps::LineAt(*this, i);
        if (!line) continue;
        if (line->CrvNo > 0) {
            members.emplace_back(line->CrvNo, i);
            highestCurve = std::max(highestCurve, line->CrvNo);
        } else {
            S_EntPLine(e.no, i, cur, a1, a2, a3, a4, a5);
        }
    }

    if (!aborted && highestCurve > 0) {
        // Positions were collected ascending; a stable sort keeps them so
        // within each curve.
        std::stable_sort(members.begin(), members.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::size_t m = 0;
        for (int j = 1; j <= highestCurve; ++j) {
            if (EscapePressed()) {
                aborted = true;
                break;
            }
            cur = 0;
            for (; m < members.size() && members[m].first == j; ++m) {
                const int pos = members[m].second;
                const bool last = m + 1 >= members.size() || members[m + 1].first != j;
                const int passOn = last ? EntN + 1 : members[m + 1].second - 1;
                S_EntPLine(EntNo[pos].no, passOn, cur, a1, a2, a3, a4, a5);
            }
        }
    }

    if (aborted) StopJwwGaibu();
    JwwEmitSteps::Close(*this);
}
