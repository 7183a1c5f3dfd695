// Writing the stored selection back: every entity of the order list with its
// own attributes (or the caller's overrides), through the attribute and
// entity commands, so the change rule keeps the output free of repeats.
#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

using namespace jww;

namespace {

// The eight override arguments of S_EntAll and S_EntAllp.
struct Overrides {
    int a1, a2, a3, a4, a5, a6, a7, a8;
};

// What an entity's writing works on: the selection it is taken from, the
// writer whose public commands write it (the same object, or a twin that
// writes a later part beside it), that writer's slot for the flags held
// until the entity's first line, and the overrides.
struct Emitting {
    const TJGdata& model;
    TJGdata& d;
    int& heldFlags;
    Overrides o;
    // Only the attributes are followed: a writer walking a part that the
    // other writes. Entity lines change no attribute, so they are passed by.
    bool attributesOnly = false;
};

// How often the first pass asks whether Escape is held.
constexpr int kEscapeEvery = 100;

// −1 keeps the stored value for colours, line type, width and text settings;
// any other value, negative ones included, is written as it is.
constexpr int kKeep = -1;

int Chosen(int override, int stored) { return override == kKeep ? stored : override; }

// Group and layer are overridden only by a real group or layer number.
int ChosenGroupOrLayer(int override, int stored) { return override >= 0 && override <= 15 ? override : stored; }

// ---- The steps every entity takes --------------------------------------------

// Flag lines have no state of their own: they qualify the entity line after
// them. They are held until the entity command writes its first line, so
// that a degenerate entity it drops takes its flags with it; the host would
// give them to the next entity.
template <class Command>
inline void WithFlags(Emitting& w, int attr, Command command) {
    w.heldFlags = attr;
    command();
    w.heldFlags = 0;
}

inline void GroupAndLayer(Emitting& w, const TJwwEntAttr& att) {
    w.d.S_LGrp(ChosenGroupOrLayer(w.o.a1, att.LGrp));
    w.d.S_Lay(ChosenGroupOrLayer(w.o.a2, att.Lay));
}

// Colour, line type and width of lines, circles, arcs and dimension lines.
inline void Pen(Emitting& w, const TJwwEntAttr& att) {
    w.d.S_Col(Chosen(w.o.a3, att.Col), 0);
    w.d.S_Ltp(Chosen(w.o.a4, att.Ltp), 0);
    w.d.S_Wid(Chosen(w.o.a5, att.Wid));
}

// Points and marks have a colour of their own.
inline void PointPen(Emitting& w, const TJwwEntAttr& att) {
    w.d.S_PCol(Chosen(w.o.a3, att.Col), 0);
    w.d.S_Wid(Chosen(w.o.a5, att.Wid));
}

// A solid is coloured either by a colour number or by an RGB value that
// rides on colour 10.
inline void SolidColour(Emitting& w, const TJwwEntAttr& att, int rgb) {
    if (w.o.a3 == kKeep) {
        if (att.Col == kRgbColour)
            w.d.S_SCol(rgb);
        else
            w.d.S_Col(att.Col, 0);
    } else if (w.o.a3 == kRgbColour) {
        w.d.S_SCol(w.o.a8);
    } else {
        w.d.S_Col(w.o.a3, 0);
    }
}

// Overriding the text colour means leaving the text types: the text goes out
// as arbitrary size with its own sizes, in the caller's colour.
inline void TextSettings(Emitting& w, const TJwwEntText& t) {
    if (w.o.a6 == kKeep)
        w.d.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
    else
        w.d.S_Mjs(0, t.mw, t.mh, t.md, w.o.a6, 0);
    w.d.S_Mbs(Chosen(w.o.a7, t.cc));
    w.d.S_Font(t.fo);
}

// Group and layer, then the entity's own settings, then its flags and its
// line.
template <class Record, class Settings, class Command>
inline void EmitWith(Emitting& w, const Record& e, Settings settings, Command command) {
    GroupAndLayer(w, e.att);
    settings();
    if (!w.attributesOnly) WithFlags(w, e.att.Attr, command);
}

// A solid's settings: its colour, and for some kinds the width.
inline void SolidSettings(Emitting& w, const TJwwEntAttr& att, int rgb, bool withWidth) {
    SolidColour(w, att, rgb);
    if (withWidth) w.d.S_Wid(Chosen(w.o.a5, att.Wid));
}

// ---- Each kind's writing, found by its row of kKinds (JwwFormat.h) ------------

void EmitEntity(const Kind<kLine, TJwwEntLine>&, Emitting& w, const TJwwEntLine& e) {
    EmitWith(w, e, [&] { Pen(w, e.att); }, [&] { w.d.S_Line(e.x1, e.y1, e.x2, e.y2); });
}

void EmitEntity(const Kind<kCircle, TJwwEntCircle>&, Emitting& w, const TJwwEntCircle& e) {
    EmitWith(w, e, [&] { Pen(w, e.att); }, [&] { w.d.S_Circle(e.cx, e.cy, e.cr); });
}

void EmitEntity(const Kind<kArc, TJwwEntArc>&, Emitting& w, const TJwwEntArc& e) {
    EmitWith(w, e, [&] { Pen(w, e.att); }, [&] { w.d.S_Arc(e.cx, e.cy, e.cr, e.sa, e.ea, e.he, e.ka); });
}

void EmitEntity(const Kind<kText, TJwwEntText>&, Emitting& w, const TJwwEntText& e) {
    EmitWith(w, e, [&] { TextSettings(w, e); }, [&] { w.d.S_Text(e.no, e.x1, e.y1, e.x2, e.y2, e.st); });
}

void EmitEntity(const Kind<kPoint, TJwwEntPnt>&, Emitting& w, const TJwwEntPnt& e) {
    EmitWith(w, e, [&] { PointPen(w, e.att); }, [&] { w.d.S_Ten(e.px, e.py); });
}

void EmitEntity(const Kind<kMark, TJwwEntMark>&, Emitting& w, const TJwwEntMark& e) {
    EmitWith(w, e, [&] { PointPen(w, e.att); }, [&] { w.d.S_Mark(e.px, e.py, e.bai, e.ang, e.cod); });
}

// Group, layer and flags are the dimension's own; the pen is its line's; the
// text settings are its text's.
void EmitEntity(const Kind<kDim, TJwwEntDim>&, Emitting& w, const TJwwEntDim& e) {
    const TJwwEntLine& l = e.lin;
    const TJwwEntText& t = e.txt;
    EmitWith(
        w, e,
        [&] {
            Pen(w, l.att);
            TextSettings(w, t);
        },
        [&] { w.d.S_Dim(l.x1, l.y1, l.x2, l.y2, t.x1, t.y1, t.x2, t.y2, t.st); });
}

// Block references are never written back.
void EmitEntity(const Kind<kBlock, TJwwEntBlk>&, Emitting&, const TJwwEntBlk&) {}

// Of the solids, the two-point and "se" ones carry a width.
void EmitEntity(const Kind<kSolid2, TJwwEntSld2>&, Emitting& w, const TJwwEntSld2& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, true); },
             [&] { w.d.S_Solid2(e.x1, e.y1, e.x2, e.y2); });
}

void EmitEntity(const Kind<kSolid3, TJwwEntSld3>&, Emitting& w, const TJwwEntSld3& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, false); },
             [&] { w.d.S_Solid3(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3); });
}

void EmitEntity(const Kind<kSolid4, TJwwEntSld4>&, Emitting& w, const TJwwEntSld4& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, false); },
             [&] { w.d.S_Solid4(e.x1, e.y1, e.x2, e.y2, e.x3, e.y3, e.x4, e.y4); });
}

void EmitEntity(const Kind<kSolidC, TJwwEntSldC>&, Emitting& w, const TJwwEntSldC& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, false); },
             [&] { w.d.S_SolidC(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void EmitEntity(const Kind<kSolidE, TJwwEntSldC>&, Emitting& w, const TJwwEntSldC& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, true); },
             [&] { w.d.S_SolidD(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.fl); });
}

void EmitEntity(const Kind<kSolidO, TJwwEntSldD>&, Emitting& w, const TJwwEntSldD& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, false); },
             [&] { w.d.S_SolidO(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

void EmitEntity(const Kind<kSolidG, TJwwEntSldD>&, Emitting& w, const TJwwEntSldD& e) {
    EmitWith(w, e, [&] { SolidSettings(w, e.att, e.Color, false); },
             [&] { w.d.S_SolidG(e.cx, e.cy, e.cr, e.he, e.ka, e.sa, e.da, e.ri); });
}

// ---- Walking the order list ------------------------------------------------------

template <class T>
bool InList(int no, int count, const std::vector<T>& list) {
    return no >= 0 && no < count && no < static_cast<int>(list.size());
}

// The record an order entry points to, or null when its index lies outside
// the list, which an application may cause by shortening a list by hand.
template <class Kind>
const typename Kind::record* RecordOf(const TJGdata& d, const Kind& kind, int no) {
    const auto& list = d.*kind.entities;
    return InList(no, d.*kind.count, list) ? &list[no] : nullptr;
}

using Emitter = void (*)(Emitting& w, int no);

// Every kind's writing by its code.
constexpr auto kEmitters = [] {
    std::array<Emitter, kKindCount + 1> emitters{};
    ForEachKind([&](const auto& kind) {
        using K = std::decay_t<decltype(kind)>;
        emitters[K::code] = [](Emitting& w, int no) {
            if (const auto* e = RecordOf(w.model, kKind<K::code>, no)) EmitEntity(kKind<K::code>, w, *e);
        };
    });
    return emitters;
}();

// Kinds without a code of the table are passed over.
void Emit(Emitting& w, const TJwwEntNo& e) {
    if (e.yn >= 1 && e.yn <= kKindCount) kEmitters[e.yn](w, e.no);
}

// The line an order position points to, or null when it is no line.
const TJwwEntLine* LineAt(const TJGdata& d, int pos) {
    if (pos < 0 || pos >= d.EntN || pos >= static_cast<int>(d.EntNo.size())) return nullptr;
    const TJwwEntNo& e = d.EntNo[pos];
    return e.yn == kLine ? RecordOf(d, kKind<kLine>, e.no) : nullptr;
}

// A member of a polyline, as a line of its own; "pl" before the first member
// and "#" after the last, which is the member whose next one, at pos + 1,
// is no line of the same curve. Returns whether the polyline goes on.
bool EmitPolylineMember(Emitting& w, const TJwwEntLine& e, int pos, int& cur) {
    const auto startPolyline = [&] {
        Pen(w, e.att);
        if (e.CrvNo > 0 && e.CrvNo != cur) {
            w.d.S_PLineStart();
            cur = e.CrvNo;
        }
    };
    EmitWith(w, e, startPolyline, [&] { w.d.S_Line(e.x1, e.y1, e.x2, e.y2); });

    const TJwwEntLine* next = pos + 1 <= w.model.EntN - 1 ? LineAt(w.model, pos + 1) : nullptr;
    if (next && cur > 0 && next->CrvNo == cur) return true;
    if (cur > 0) w.d.S_PLineEnd();
    cur = 0;
    return false;
}

// The walk's end, also after an abort: the host stays on its own group and
// layer.
void Close(TJGdata& d) {
    d.S_LGrp(d.CurLGrp);
    d.S_Lay(d.CurLay);
}

int OrderCount(const TJGdata& d) { return std::min(d.EntN, static_cast<int>(d.EntNo.size())); }

// Writes the entities at order positions [from, to); false when Escape,
// seen here or by the walk beside it, ended it.
bool WalkOrder(Emitting& w, int from, int to, std::atomic<bool>& escaped) {
    for (int i = from; i < to; ++i) {
        if (i % kEscapeEvery == 0 && (escaped.load(std::memory_order_relaxed) || EscapePressed())) {
            escaped = true;
            return false;
        }
        Emit(w, w.model.EntNo[i]);
    }
    return true;
}

// A selection this large, written to a file, is written by two writers at
// once: a thread costs far less than the half it takes over.
constexpr int kPartsFrom = 20000;

// Entities per part of such an answer; each part is written by the writer
// that reaches it first. Small enough that the parts held until their turn
// in the file stay in a few megabytes, large enough that handing them over
// costs nothing.
constexpr int kPartEntities = 8192;

int PartCount(int count) { return (count + kPartEntities - 1) / kPartEntities; }

}  // namespace

// ---- Entry points -----------------------------------------------------------

// A large answer going to a file is written in parts by this writer and a
// twin beside it, each part by the one that reaches it first, so that the
// writer that also passes parts on to the file takes fewer. Each writer
// walks every entity, telling nothing in the other's parts, so that it
// starts each of its own from the attributes the part before left; the
// parts reach the file in order. The output is the same either way.
void TJGdata::S_EntAll(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
    if (Zusun) SendMem(std::u16string(kScaleMarkWord));
    const int count = OrderCount(*this);
    std::atomic<bool> escaped{false};
    Emitting w{*this, *this, heldFlags, o};
    if (answerFile == nullptr || count < kPartsFrom) {
        WalkOrder(w, 0, count, escaped);
    } else {
        const std::unique_ptr<TJGdata> twin = AnswerTwin();
        Emitting t{*this, *twin, twin->heldFlags, o};
        platform::TextLineWriter* const file = answerFile;
        const int partCount = PartCount(count);
        platform::LinesInParts parts(*file, partCount);
        // Every part below it is taken; a writer at part k finds it at k or
        // above.
        std::atomic<int> firstUntaken{0};
        const auto walkParts = [&](Emitting& writer) {
            TJGdata& d = writer.d;
            platform::LinesInParts::Maker maker(parts);
            try {
                for (int k = 0; k < partCount; ++k) {
                    int untaken = k;
                    const bool mine = firstUntaken.compare_exchange_strong(untaken, k + 1);
                    if (mine) d.answerFile = &maker.Begin(k);
                    d.tellOnly = writer.attributesOnly = !mine;
                    const bool walked =
                        WalkOrder(writer, k * kPartEntities, std::min(count, (k + 1) * kPartEntities), escaped);
                    d.tellOnly = writer.attributesOnly = false;
                    if (!walked) break;
                    if (mine) maker.End();
                }
            } catch (...) {
                parts.Abandon();
                throw;
            }
            if (escaped) parts.Abandon();
        };
        struct Restore {
            TJGdata& d;
            platform::TextLineWriter* file;
            ~Restore() { d.answerFile = file; }
        } restore{*this, file};
        platform::RunSideBySide([&] { walkParts(w); }, [&] { walkParts(t); });
    }
    if (escaped) StopJwwGaibu();
    Close(*this);
}

// Polyline members are held back and written after everything else, one
// polyline per curve number in ascending order. Their order positions are
// collected in the first pass and sorted by curve number once, so the second
// pass costs the members plus the curve numbers, not curve numbers times the
// order list.
void TJGdata::S_EntAllp(int a1, int a2, int a3, int a4, int a5, int a6, int a7, int a8) {
    Emitting w{*this, *this, heldFlags, {a1, a2, a3, a4, a5, a6, a7, a8}};
    bool aborted = false;
    int cur = 0;
    int highestCurve = 0;
    std::vector<std::pair<int, int>> members;  // (curve number, order position)

    if (Zusun) SendMem(std::u16string(kScaleMarkWord));
    const int count = OrderCount(*this);
    for (int i = 0; i < count; ++i) {
        if (i % kEscapeEvery == 0 && EscapePressed()) {
            aborted = true;
            break;
        }
        const TJwwEntNo e = EntNo[i];
        if (e.yn != kLine) {
            Emit(w, e);
            continue;
        }
        const TJwwEntLine* line = LineAt(*this, i);
        if (!line) continue;
        if (line->CrvNo > 0) {
            members.emplace_back(line->CrvNo, i);
            highestCurve = std::max(highestCurve, line->CrvNo);
        } else {
            EmitPolylineMember(w, *line, i, cur);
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
                // The position of the next member minus one, so that the
                // member looks at the next one wherever it stands.
                const int passOn = last ? EntN + 1 : members[m + 1].second - 1;
                EmitPolylineMember(w, EntLine[EntNo[pos].no], passOn, cur);
            }
        }
    }

    if (aborted) StopJwwGaibu();
    Close(*this);
}
