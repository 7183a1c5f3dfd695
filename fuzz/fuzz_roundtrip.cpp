// Read, answer as OK does (S_Init, "hd", S_EntAll with every override off),
// encode the answer as saving does, read it again: the second model holds the entities of the first, in
// order, with their geometry, texts and attributes.
//
// What the answer does not carry is left out: degenerate entities (the
// entity commands drop them, on the values as read), block references,
// indicated-point and curve-group numbers, and the sizes and colour of
// texts of types 1 to 10 (the host's type table is not written back). What
// the answer carries in a settled form is expected in that form: numbers
// rounded to 15 significant digits; texts in the answer's encoding; widths,
// base points, mark codes, solid RGB values and fonts as the attribute
// commands settle them; "z4" under "z5" dropped; a solid whose corners come
// to lie on one another once rounded read back as the smaller solid.
// Attributes an entity command does not write (the pen of texts and points,
// the flags and own colour of a dimension, whose flags the reader puts on
// its line) are not compared.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Platform.h"

namespace {

const char* const kTarget = "fuzz_roundtrip";

// The two tolerances are a factor of 100 apart, and the gap matters. Corners 5e-11 apart are one
// point to the entity commands but two to the reader, so a model can hold entities that the answer
// then drops. The expectation has to apply both rules, one before rounding and one after.
constexpr double kWriteEps = 1e-10;     // the entity commands' tolerance
constexpr double kCornerEps = 1e-12;    // the reader's coinciding corners
// In an expectation: a field whose value the first model cannot tell.
const char* const kAny = "*";

// ---- How values come back ----------------------------------------------------

double Rounded(double v) { return TextToFloat(FloatToText(v)); }

struct Pt {
    double x, y;
};

Pt Rounded(Pt p) { return {Rounded(p.x), Rounded(p.y)}; }

// The test is per axis, not by distance, and strict: a gap of exactly 1e-10 in x or y still counts
// as two points here, while the reader's test and IsZero take their limit in.
bool WriterCoincide(Pt a, Pt b) { return std::fabs(a.x - b.x) < kWriteEps && std::fabs(a.y - b.y) < kWriteEps; }
bool ReaderCoincide(Pt a, Pt b) { return std::fabs(a.x - b.x) <= kCornerEps && std::fabs(a.y - b.y) <= kCornerEps; }
bool IsZero(double v) { return std::fabs(v) <= kWriteEps; }
// Signed on purpose, unlike IsZero: a negative radius counts as no radius too.
bool NoRadius(double r) { return r <= kWriteEps; }
bool IsBlank(const std::u16string& s) { return TextStripBlanks(s).empty(); }

// A text as the answer's encoding gives it back.
std::u16string Carried(const std::u16string& s, bool utf8) {
    // The text goes through the same kind of encoding and decoding as the answer, so whatever the
    // encoding cannot hold is lost on the expected side in the same way and does not show up as a
    // difference.
    if (!utf8) return platform::DecodeAnsi(platform::EncodeAnsi(s));
    std::u16string back;
    platform::DecodeUtf8(platform::EncodeUtf8(s), back);
    return back;
}

// ---- Descriptions ------------------------------------------------------------

std::string Num(double v) {
    // Seventeen significant digits tell any two different doubles apart, so comparing the text is
    // as strict as comparing the values. Negative zero is printed as 0, because the sign of a zero
    // is not meant to count. The longest result is 24 characters, as in -1.7976931348623157e+308,
    // so the buffer has room.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", v == 0 ? 0.0 : v);
    return buf;
}

// Blanks escaped too, so that a description splits into tokens at blanks.
std::string Str(const std::u16string& s) {
    std::string out = "[";
    for (char16_t u : s) {
        if (u > 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out + "]";
}

// Builds one entity's description as blank-separated tokens. A blank goes in front of what is
// appended, so the result starts with one; Tokens skips it. Plain words, kAny among them, go in
// bare, while text from the model goes through Str.
struct Line {
    std::string text;
    Line& operator<<(const char* word) {
        text += " ";
        text += word;
        return *this;
    }
    Line& operator<<(int v) {
        text += " " + std::to_string(v);
        return *this;
    }
    Line& operator<<(double v) {
        text += " " + Num(v);
        return *this;
    }
    // A point counts as two tokens, x then y, which is why it can be matched against coordinates
    // that Actual appends one by one.
    Line& operator<<(Pt p) { return *this << p.x << p.y; }
    Line& operator<<(const std::u16string& s) {
        text += " " + Str(s);
        return *this;
    }
};

// ---- What the first model's answer must read back as ---------------------------

class Expectation {
public:
    // Only a reference is kept, so the model must outlive this object and must still be as it was
    // read when Entities runs.
    explicit Expectation(const TJGdata& d) : d_(d) {}

    // Walks the order list rather than the lists by kind, so the expected descriptions stand in
    // drawing order across kinds. Good for one call per object: the results gather in out_, which
    // is not cleared, and a second call would append them again.
    std::vector<std::string> Entities() {
        for (int i = 0; i < d_.EntN; ++i) Add(d_.EntNo[i]);
        return out_;
    }

private:
    const TJGdata& d_;
    std::vector<std::string> out_;

    void Emit(const Line& l) { out_.push_back(l.text); }

    // The steps depend on their order: -1 is first replaced by the current width, and only then is
    // the range tested, so a current width out of range also ends as 0. With CurWid 50, -1 gives
    // 50; with CurWid 40000 it gives 0, and so does a width of -2. Without WidF the width is 0
    // whatever the entity says.
    int Width(int wid) const {
        if (!d_.WidF) return 0;
        if (wid == -1) wid = d_.CurWid;
        return wid < 0 || wid > 30000 ? 0 : wid;
    }
    // Bit 8 survives only where bit 16 is clear: 25 (16 + 8 + 1) becomes 17, while 9 stays 9.
    static int Flags(int attr) { return (attr & 16) ? attr & ~8 : attr; }

    Line Place(const char* kind, const TJwwEntAttr& a) const {
        Line l;
        l << kind << a.LGrp << a.Lay;
        return l;
    }
    Line& Pen(Line& l, const TJwwEntAttr& a) const { return l << "pen" << a.Col << a.Ltp << Width(a.Wid); }

    // The text type as S_Mjs settles it; sizes and colour only where type 0
    // writes them.
    Line& TextPart(Line& l, const TJwwEntText& t) const {
        // Works on copies because a type outside 0 to 10 falls back to the current one, and if
        // that is type 0 the sizes and colour must come from the current settings too, not from
        // the text. So type -1 with CurMjs 3 gives "type 3" and no sizes, with CurMjs 0 it gives
        // CurMjsW, CurMjsH, CurMjsD and CurMjsC, and a text that is itself of type 0 keeps its own
        // values.
        int cn = t.cn;
        double mw = t.mw, mh = t.mh, md = t.md;
        int col = t.att.Col;
        if (cn < 0 || cn > 10) {
            cn = d_.CurMjs;
            if (cn == 0) mw = d_.CurMjsW, mh = d_.CurMjsH, md = d_.CurMjsD, col = d_.CurMjsC;
        }
        l << "type" << cn;
        if (cn == 0) l << Rounded(mw) << Rounded(mh) << Rounded(md) << col;
        // An empty name and "<>" both stand for the current font. The name is then passed through
        // the encoding like any other text, since it travels in the answer as well.
        const std::u16string& font = t.fo.empty() || t.fo == u"<>" ? d_.CurFont : t.fo;
        return l << "base" << t.cc << "font" << Carried(font, d_.MojiCode);
    }

    // The RGB value is a token only under colour 10, so the number of tokens depends on the
    // colour; the solid helper in Actual follows the same condition. A value outside 0 to 16777215
    // is expected back as 0.
    Line SolidStart(const char* kind, const TJwwEntAttr& a, int rgb) const {
        Line l = Place(kind, a);
        l << "colour" << a.Col;
        if (a.Col == 10) l << (rgb < 0 || rgb > 16777215 ? 0 : rgb);
        return l;
    }

    // A polygon solid goes out as it was stored (the reader has already
    // settled coinciding corners) and comes back by the reader's rule, on
    // the rounded corners.
    void Polygon(const TJwwEntAttr& a, int rgb, const std::vector<Pt>& corners, int wid, bool withWidth) {
        // Rounding comes first because it can make corners meet that were apart as read: 1000000
        // and the double about 2.3e-10 above it are two points to WriterCoincide, yet with 15
        // digits both are written as 1000000.
        std::vector<Pt> p;
        for (Pt c : corners) p.push_back(Rounded(c));
        std::vector<Pt> kept = p;
        // Only neighbouring corners in the stored order are merged here. A first and third corner
        // that coincide leave the solid with three corners.
        if (p.size() == 3) {
            if (ReaderCoincide(p[0], p[1])) kept = {p[0], p[2]};
            else if (ReaderCoincide(p[1], p[2])) kept = {p[0], p[1]};
        } else if (p.size() == 4) {
            // The first match wins, so the cases that leave two corners must come before the
            // single pairs. Corners A, A, B, B match the third test and leave A, B; tested for
            // pairs first, they would leave three corners. A, B, C, A falls through to the test of
            // the last corner and leaves A, B, C.
            auto c = [&](int i, int j) { return ReaderCoincide(p[i], p[j]); };
            if (c(0, 1) && c(0, 2)) kept = {p[0], p[3]};
            else if (c(1, 2) && c(1, 3)) kept = {p[0], p[1]};
            else if (c(0, 1) && c(2, 3)) kept = {p[0], p[2]};
            else if (c(3, 0) || c(3, 1) || c(3, 2)) kept = {p[0], p[1], p[2]};
            else if (c(2, 0) || c(2, 1)) kept = {p[0], p[1], p[3]};
            else if (c(1, 0)) kept = {p[0], p[2], p[3]};
        }
        // Indexed by the number of corners left. The callers pass two, three or four, and merging
        // leaves at least two, so the empty names are not reached.
        const char* kinds[] = {"", "", "solid2", "solid3", "solid4"};
        Line l = SolidStart(kinds[kept.size()], a, rgb);
        // Only a two-point solid is written with a width; one that shrank
        // to two points reads back with whatever width is in force.
        l << "width";
        // With three or four corners the word "width" stands without a value, just as Actual
        // writes it for those kinds. The wildcard still takes up one token, which keeps the counts
        // equal.
        if (kept.size() == 2 && withWidth) l << Width(wid);
        else if (kept.size() == 2) l << kAny;
        l << "flags" << Flags(a.Attr);
        for (Pt c : kept) l << c;
        Emit(l);
    }

    // Applies the writer's tolerance to the corners as read, before Polygon rounds them.
    // Neighbouring corners that coincide reduce the solid to a triangle; opposite ones, p1 with p3
    // or p2 with p4, make it vanish from the answer.
    void Polygon4(const TJwwEntSld4& s) {
        const Pt p1{s.x1, s.y1}, p2{s.x2, s.y2}, p3{s.x3, s.y3}, p4{s.x4, s.y4};
        // The remaining three corners are tested again, since more than one pair may coincide.
        // With p1 on p2 and p3 on p4 the first test below passes on p1, p3, p4, and the pair p3,
        // p4 then drops the entity.
        auto three = [&](Pt a, Pt b, Pt c) {
            if (WriterCoincide(a, b) || WriterCoincide(a, c) || WriterCoincide(b, c)) return;
            Polygon(s.att, s.Color, {a, b, c}, 0, false);
        };
        if (WriterCoincide(p2, p1)) return three(p1, p3, p4);
        if (WriterCoincide(p3, p1)) return;
        if (WriterCoincide(p4, p1)) return three(p1, p2, p3);
        if (WriterCoincide(p3, p2)) return three(p1, p2, p4);
        if (WriterCoincide(p4, p2)) return;
        if (WriterCoincide(p4, p3)) return three(p1, p2, p3);
        Polygon(s.att, s.Color, {p1, p2, p3, p4}, 0, false);
    }

    // Adds the description of one entity, or nothing. Returning without Emit means the entity must
    // be missing from the second model, and the following ones move up by one place. The tests for
    // dropping use the values as read; only what is emitted is rounded.
    void Add(const TJwwEntNo& e) {
        const int no = e.no;
        switch (e.yn) {
            case jww::kLine: {
                const TJwwEntLine& x = d_.EntLine[no];
                if (WriterCoincide({x.x1, x.y1}, {x.x2, x.y2})) return;
                Line l = Place("line", x.att);
                Pen(l, x.att) << "flags" << Flags(x.att.Attr) << Rounded(Pt{x.x1, x.y1}) << Rounded(Pt{x.x2, x.y2});
                return Emit(l);
            }
            case jww::kCircle: {
                const TJwwEntCircle& x = d_.EntCirc[no];
                if (NoRadius(x.cr)) return;
                Line l = Place("circle", x.att);
                Pen(l, x.att) << "flags" << Flags(x.att.Attr) << Rounded(x.cx) << Rounded(x.cy) << Rounded(x.cr);
                return Emit(l);
            }
            case jww::kArc: {
                const TJwwEntArc& x = d_.EntArc[no];
                // Either condition is enough to drop the arc: no radius, or he within 1e-10 of
                // zero in either direction.
                if (NoRadius(x.cr) || IsZero(x.he)) return;
                Line l = Place("arc", x.att);
                Pen(l, x.att) << "flags" << Flags(x.att.Attr);
                // The order of the fields is part of the comparison and has to match the loop for
                // arcs in Actual; the same goes for the other lists of this form.
                for (double v : {x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka}) l << Rounded(v);
                return Emit(l);
            }
            case jww::kText: {
                const TJwwEntText& x = d_.EntText[no];
                // Both x2 and y2 must be zero for this test to drop the text; one of them may be.
                // Blankness is judged on the string as read, before any loss in the encoding.
                if ((IsZero(x.x2) && IsZero(x.y2)) || IsBlank(x.st)) return;
                Line l = Place("text", x.att);
                // A code outside 1 to 9 is expected as 0, so the token is present for a plain text
                // too.
                l << "flags" << Flags(x.att.Attr) << "code" << (x.no >= 1 && x.no <= 9 ? x.no : 0);
                TextPart(l, x) << Rounded(Pt{x.x1, x.y1}) << Rounded(Pt{x.x2, x.y2}) << Carried(x.st, d_.MojiCode);
                return Emit(l);
            }
            case jww::kPoint: {
                // There is no test for a degenerate point: it has neither length nor radius, so
                // one is expected back for each point read.
                const TJwwEntPnt& x = d_.EntPnt[no];
                Line l = Place("point", x.att);
                l << "colour" << x.att.Col << "width" << Width(x.att.Wid) << "flags" << Flags(x.att.Attr)
                  << Rounded(Pt{x.px, x.py});
                return Emit(l);
            }
            case jww::kMark: {
                const TJwwEntMark& x = d_.EntMark[no];
                Line l = Place("mark", x.att);
                // A factor bai within 1e-10 of zero is expected as 1, while a negative one such as
                // -2 is kept. A code outside -7 to 11 becomes -3, so 12 gives -3 and 11 stays.
                l << "colour" << x.att.Col << "width" << Width(x.att.Wid) << "flags" << Flags(x.att.Attr)
                  << Rounded(Pt{x.px, x.py}) << (IsZero(x.bai) ? 1.0 : Rounded(x.bai)) << Rounded(x.ang)
                  << (x.cod < -7 || x.cod > 11 ? -3 : x.cod);
                return Emit(l);
            }
            case jww::kDim: {
                const TJwwEntDim& x = d_.EntDim[no];
                const TJwwEntLine& n = x.lin;
                const TJwwEntText& t = x.txt;
                // A dimension goes if either its line or its text has no extent. Unlike a text
                // entity it does not go because its string is blank.
                if (WriterCoincide({n.x1, n.y1}, {n.x2, n.y2}) || (IsZero(t.x2) && IsZero(t.y2))) return;
                Line l = Place("dim", x.att);
                // The layer comes from the dimension itself but the pen from its line, and Actual
                // has to take them from the same two places.
                Pen(l, n.att) << Rounded(Pt{n.x1, n.y1}) << Rounded(Pt{n.x2, n.y2});
                TextPart(l, t) << Rounded(Pt{t.x1, t.y1}) << Rounded(Pt{t.x2, t.y2});
                // A blank value is replaced by the measured length.
                if (IsBlank(t.st)) l << kAny;
                else l << Carried(t.st, d_.MojiCode);
                return Emit(l);
            }
            case jww::kSolid2: {
                const TJwwEntSld2& x = d_.EntSld2[no];
                // The only kind that passes its own width on to Polygon. The corners are tested as
                // read, so two points that meet only after rounding still leave a two-point solid
                // expected.
                if (WriterCoincide({x.x1, x.y1}, {x.x2, x.y2})) return;
                return Polygon(x.att, x.Color, {{x.x1, x.y1}, {x.x2, x.y2}}, x.att.Wid, true);
            }
            case jww::kSolid3: {
                const TJwwEntSld3& x = d_.EntSld3[no];
                const Pt p1{x.x1, x.y1}, p2{x.x2, x.y2}, p3{x.x3, x.y3};
                if (WriterCoincide(p1, p2) || WriterCoincide(p1, p3) || WriterCoincide(p2, p3)) return;
                return Polygon(x.att, x.Color, {p1, p2, p3}, 0, false);
            }
            case jww::kSolid4: return Polygon4(d_.EntSld4[no]);
            case jww::kSolidC:
            case jww::kSolidE: {
                const bool c = e.yn == jww::kSolidC;
                const TJwwEntSldC& x = c ? d_.EntSldC[no] : d_.EntSldE[no];
                // The codes accepted differ by kind: 5 and -1 are good for kSolidC but drop a
                // kSolidE, while 0 and 100 hold for both.
                const bool code = c ? (x.fl == 0 || x.fl == 5 || x.fl == 100 || x.fl == -1) : (x.fl == 0 || x.fl == 100);
                if (NoRadius(x.cr) || IsZero(x.he) || !code) return;
                Line l = SolidStart(c ? "sc" : "se", x.att, x.Color);
                // Only "se" has a width token. Actual leaves it out for "sc" under the same
                // condition, or the token counts would differ.
                if (!c) l << "width" << Width(x.att.Wid);
                l << "flags" << Flags(x.att.Attr);
                for (double v : {x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da}) l << Rounded(v);
                return Emit(l << x.fl);
            }
            case jww::kSolidO:
            case jww::kSolidG: {
                const bool o = e.yn == jww::kSolidO;
                const TJwwEntSldD& x = o ? d_.EntSldO[no] : d_.EntSldG[no];
                // ri must lie clear of both ends, more than 1e-10 above zero and more than 1e-10
                // below cr. With cr 10, an ri of 9.99999999995 is dropped and one of 9.9 is kept.
                if (NoRadius(x.cr) || x.ri <= kWriteEps || x.ri >= x.cr - kWriteEps || IsZero(x.he)) return;
                Line l = SolidStart(o ? "so" : "sg", x.att, x.Color);
                l << "flags" << Flags(x.att.Attr);
                for (double v : {x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da, x.ri}) l << Rounded(v);
                return Emit(l);
            }
            default: return;  // block references are not written back
        }
    }
};

// ---- What the second model holds -------------------------------------------------

// The same fields as above, as they stand; where a field is not compared the
// expectation and this agree on leaving it out.
std::vector<std::string> Actual(const TJGdata& d) {
    // Nothing is rounded or settled here, so a value that comes back unsettled differs from the
    // expectation instead of being smoothed over. The words and the order of fields mirror those
    // of Expectation::Add; a field added, moved or removed in one must be changed in the other as
    // well.
    std::vector<std::string> out;
    auto place = [](const char* kind, const TJwwEntAttr& a) {
        Line l;
        l << kind << a.LGrp << a.Lay;
        return l;
    };
    // Sizes and colour appear under the same condition as in TextPart, type 0, but here the type
    // is the one the second model really holds, with no fallback to the current one.
    auto text = [&](Line& l, const TJwwEntText& t) -> Line& {
        l << "type" << t.cn;
        if (t.cn == 0) l << t.mw << t.mh << t.md << t.att.Col;
        return l << "base" << t.cc << "font" << t.fo;
    };
    auto solid = [&](const char* kind, const TJwwEntAttr& a, int rgb) {
        Line l = place(kind, a);
        l << "colour" << a.Col;
        if (a.Col == 10) l << rgb;
        return l;
    };
    // Each order entry yields exactly one description, so nothing the second model holds can go
    // unnoticed, whether or not its kind was expected.
    for (int i = 0; i < d.EntN; ++i) {
        const TJwwEntNo& e = d.EntNo[i];
        const int no = e.no;
        Line l;
        switch (e.yn) {
            case jww::kLine: {
                const TJwwEntLine& x = d.EntLine[no];
                l = place("line", x.att);
                l << "pen" << x.att.Col << x.att.Ltp << x.att.Wid << "flags" << x.att.Attr << x.x1 << x.y1 << x.x2 << x.y2;
                break;
            }
            case jww::kCircle: {
                const TJwwEntCircle& x = d.EntCirc[no];
                l = place("circle", x.att);
                l << "pen" << x.att.Col << x.att.Ltp << x.att.Wid << "flags" << x.att.Attr << x.cx << x.cy << x.cr;
                break;
            }
            case jww::kArc: {
                const TJwwEntArc& x = d.EntArc[no];
                l = place("arc", x.att);
                l << "pen" << x.att.Col << x.att.Ltp << x.att.Wid << "flags" << x.att.Attr;
                for (double v : {x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka}) l << v;
                break;
            }
            case jww::kText: {
                const TJwwEntText& x = d.EntText[no];
                l = place("text", x.att);
                l << "flags" << x.att.Attr << "code" << x.no;
                text(l, x) << x.x1 << x.y1 << x.x2 << x.y2 << x.st;
                break;
            }
            case jww::kPoint: {
                const TJwwEntPnt& x = d.EntPnt[no];
                l = place("point", x.att);
                l << "colour" << x.att.Col << "width" << x.att.Wid << "flags" << x.att.Attr << x.px << x.py;
                break;
            }
            case jww::kMark: {
                const TJwwEntMark& x = d.EntMark[no];
                l = place("mark", x.att);
                l << "colour" << x.att.Col << "width" << x.att.Wid << "flags" << x.att.Attr << x.px << x.py << x.bai
                  << x.ang << x.cod;
                break;
            }
            case jww::kDim: {
                const TJwwEntDim& x = d.EntDim[no];
                l = place("dim", x.att);
                l << "pen" << x.lin.att.Col << x.lin.att.Ltp << x.lin.att.Wid << x.lin.x1 << x.lin.y1 << x.lin.x2
                  << x.lin.y2;
                text(l, x.txt) << x.txt.x1 << x.txt.y1 << x.txt.x2 << x.txt.y2 << x.txt.st;
                break;
            }
            case jww::kSolid2: {
                const TJwwEntSld2& x = d.EntSld2[no];
                l = solid("solid2", x.att, x.Color);
                l << "width" << x.att.Wid << "flags" << x.att.Attr << x.x1 << x.y1 << x.x2 << x.y2;
                break;
            }
            case jww::kSolid3: {
                const TJwwEntSld3& x = d.EntSld3[no];
                l = solid("solid3", x.att, x.Color);
                // "width" is left without a value to match what Polygon writes for three and four
                // corners.
                l << "width" << "flags" << x.att.Attr << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3;
                break;
            }
            case jww::kSolid4: {
                const TJwwEntSld4& x = d.EntSld4[no];
                l = solid("solid4", x.att, x.Color);
                l << "width" << "flags" << x.att.Attr << x.x1 << x.y1 << x.x2 << x.y2 << x.x3 << x.y3 << x.x4 << x.y4;
                break;
            }
            case jww::kSolidC:
            case jww::kSolidE: {
                const bool c = e.yn == jww::kSolidC;
                const TJwwEntSldC& x = c ? d.EntSldC[no] : d.EntSldE[no];
                l = solid(c ? "sc" : "se", x.att, x.Color);
                if (!c) l << "width" << x.att.Wid;
                l << "flags" << x.att.Attr;
                for (double v : {x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da}) l << v;
                l << x.fl;
                break;
            }
            case jww::kSolidO:
            case jww::kSolidG: {
                const bool o = e.yn == jww::kSolidO;
                const TJwwEntSldD& x = o ? d.EntSldO[no] : d.EntSldG[no];
                l = solid(o ? "so" : "sg", x.att, x.Color);
                l << "flags" << x.att.Attr;
                for (double v : {x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da, x.ri}) l << v;
                break;
            }
            // A kind the answer should not contain, such as a block reference, gets a description
            // that no expectation starts with, so it fails the comparison rather than being
            // skipped.
            default: l << "kind" << e.yn;
        }
        out.push_back(l.text);
    }
    return out;
}

std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        if (end > at) tokens.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return tokens;
}

// Token by token; kAny in the expectation takes any one token.
bool Same(const std::string& actual, const std::string& expected) {
    // Most of the work is saved here: only descriptions that differ, among them those with a
    // wildcard, need to be split.
    if (actual == expected) return true;
    const std::vector<std::string> a = Tokens(actual), e = Tokens(expected);
    // Since kAny stands for exactly one token, a match needs equal counts. This also guards the
    // loop below, which indexes both lists by the length of one.
    if (a.size() != e.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (e[i] != kAny && a[i] != e[i]) return false;
    return true;
}

// The common part is compared before the counts. When an entity is missing from the middle, the
// report then names the place where the lists first part, which says more than two totals.
void Compare(const std::vector<std::string>& actual, const std::vector<std::string>& expected) {
    const std::size_t n = std::min(actual.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!Same(actual[i], expected[i]))
            fuzz::Fail(kTarget, "entity " + std::to_string(i) + " read back as\n  " + actual[i] + "\nexpected\n  " +
                                    expected[i]);
    }
    if (actual.size() != expected.size())
        fuzz::Fail(kTarget, std::to_string(actual.size()) + " entities read back, expected " +
                                std::to_string(expected.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TJGdata first;
    // An input that cannot be read has no model to write back, so it ends here without being a
    // failure.
    if (!first.OpenTempImage(fuzz::Image(data, size))) return 0;
    // Must come before the commands below: they work on the same model object, and the expectation
    // has to rest on its state as read.
    const std::vector<std::string> expected = Expectation(first).Entities();
    first.S_Init();
    first.SendMem(u"hd");
    first.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // Only the first t_MemN lines of the buffer are passed on, in the encoding of the first file,
    // which is also the one Carried assumed.
    const std::string answer = platform::TextFileLinesImage(first.t_Mem.data(), first.t_MemN, first.MojiCode);

    // A fresh object, so that nothing left over from the first reading can stand in for something
    // the answer failed to carry.
    TJGdata second;
    if (!second.OpenTempImage(answer)) fuzz::Fail(kTarget, "the answer cannot be read back");
    // Checked before the entities, because the expected texts were computed for the first model's
    // encoding; with another one they could differ for that reason alone.
    if (second.MojiCode != first.MojiCode) fuzz::Fail(kTarget, "the answer changed the encoding");
    // The scale mark belongs to no entity, so Compare would not notice its loss.
    if (second.Zusun != first.Zusun) fuzz::Fail(kTarget, "the scale mark was lost");
    Compare(Actual(second), expected);
    return 0;
}
