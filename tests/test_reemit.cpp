// Re-emission of the stored selection: what S_EntAll and S_EntAllp write for
// every kind, the override arguments, Escape, and the polyline grouping
// checked against a plain transcription of the scan it replaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriterCases.h"

namespace {

// The defaults are line type 1, width 0 and no attribute flag, so a call names just the values its
// case depends on.
TJwwEntAttr At(int lgrp, int lay, int col, int ltp = 1, int wid = 0, int attr = 0) {
    return TJwwEntAttr{0, lgrp, lay, col, ltp, wid, attr};
}

// Stores a record the way the reader does: order entry, then the list entry.
template <class T>
void Put(TJGdata& d, int yn, std::vector<T>& list, int& count, const T& rec) {
    // SetEntNo has to come first, while count is still the index the new record will get. After
    // AppendSlot it would point one past the record.
    d.SetEntNo(yn, count);
    jww::AppendSlot(list, count) = rec;
}

// crv 0 stands for a line outside any curve; a positive number makes it a member of that polyline.
void PutLine(TJGdata& d, TJwwEntAttr att, double x1, double y1, double x2, double y2,
             int crv = 0) {
    Put(d, jww::kLine, d.EntLine, d.EntLineN, TJwwEntLine{att, crv, x1, y1, x2, y2});
}

void PutCircle(TJGdata& d, TJwwEntAttr att, double cx, double cy, double r) {
    Put(d, jww::kCircle, d.EntCirc, d.EntCircN, TJwwEntCircle{att, cx, cy, r});
}

void PutPoint(TJGdata& d, TJwwEntAttr att, double x, double y) {
    Put(d, jww::kPoint, d.EntPnt, d.EntPntN, TJwwEntPnt{att, x, y});
}

// A block reference takes up a position in the order list but leaves no output, which makes it
// useful as a gap between other entities.
void PutBlock(TJGdata& d, TJwwEntAttr att) {
    Put(d, jww::kBlock, d.EntBlk, d.EntBlkN, TJwwEntBlk{att, 1, 1, u"BLK"});
}

// no selects the command in the output: 0 gives ch, 1 gives cv and 2 gives cs. The base line is
// fixed from 0,0 to 1,0, which is why the expected text lines start with "0 0 1 0".
TJwwEntText Text(TJwwEntAttr att, int no, int cc, int cn, double mw, double mh, double md,
                 const std::u16string& fo, const std::u16string& st) {
    TJwwEntText t;
    t.att = att;
    t.no = no;
    t.cc = cc;
    t.cn = cn;
    t.mw = mw;
    t.mh = mh;
    t.md = md;
    t.x1 = 0;
    t.y1 = 0;
    t.x2 = 1;
    t.y2 = 0;
    t.fo = fo;
    t.st = st;
    return t;
}

void PutText(TJGdata& d, const TJwwEntText& t) { Put(d, jww::kText, d.EntText, d.EntTextN, t); }

// Works for any of the solid records, as they share att and Color. The geometry is left to the
// caller, and corners it does not set are expected as 0 in the output.
template <class T>
T Solid(TJwwEntAttr att, int rgb) {
    T s;
    s.att = att;
    s.Color = rgb;
    return s;
}

// Presses Escape at the given poll (1-based; 0 never) and counts the polls.
class EscapeScript {
public:
    explicit EscapeScript(int pressAt) : pressAt_(pressAt) {
        // The counter is raised before the comparison, so the first poll is number 1 and a pressAt
        // of 0 never matches. The key reads as down for that one poll only. The lambda holds this,
        // so the object has to stay where it is while the override is set.
        platform::SetEscapeKeyOverride([this] { return ++polls_ == pressAt_; });
    }
    // Without this the override would keep calling through a pointer to a destroyed object, and
    // Escape would leak into later cases.
    ~EscapeScript() { platform::SetEscapeKeyOverride(nullptr); }
    int polls() const { return polls_; }

private:
    int pressAt_;
    int polls_ = 0;
};

// ---- What the application's call writes ------------------------------------

TEST(Reemit, LineAndCircleOnOneLayerShareTheirAttributeLines) {
    TJGdata d;
    PutLine(d, At(0, 1, 2), 0, 0, 10, 0);
    PutCircle(d, At(0, 1, 2), 10, 20, 5);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The circle adds no attribute lines because a value equal to the last one written is left
    // out. For the same reason the closing part restores the layer alone: group 0 is already in
    // force.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly1", "lc2", "lt1", "0 0 10 0", "ci 10 20 5", "ly0"}));
}

TEST(Reemit, PolylineMembersFollowEverythingElseBetweenPlAndHash) {
    TJGdata d;
    PutLine(d, At(0, 0, 1), 0, 0, 10, 0, 1);
    PutCircle(d, At(0, 0, 1), 5, 5, 2);
    PutLine(d, At(0, 0, 1), 10, 0, 10, 10, 1);
    d.S_Init();
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    // The circle is stored between the two members but comes out first, as members of a curve are
    // held back until the first pass over the order list is done.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 5 5 2", "pl", "0 0 10 0",
                                 "10 0 10 10", "#"}));
}

// One entity of every kind, each with attributes that differ from its
// predecessor's, so every attribute call shows in the output.
void EveryKind(TJGdata& d) {
    // Width lines are expected only when this flag is set; models that leave it unset expect no lw
    // at all.
    d.WidF = true;
    // The line belongs to curve 7, yet S_EntAll is expected to write it as a plain line without pl
    // and #.
    PutLine(d, At(1, 2, 3, 4, 5, 1), 0, 0, 1, 0, 7);
    PutCircle(d, At(1, 2, 3, 4, 5), 0, 0, 1);
    Put(d, jww::kArc, d.EntArc, d.EntArcN, TJwwEntArc{At(1, 3, 5, 2, 7, 2), 1, 2, 3, 10, 20, 1, 0});
    PutText(d, Text(At(2, 0, 6), 0, 3, 0, 2.5, 3, 0.5, U("<ＭＳ 明朝>"), U("文字")));
    PutPoint(d, At(2, 0, 4, 1, 9), 5, 6);
    Put(d, jww::kMark, d.EntMark, d.EntMarkN, TJwwEntMark{At(2, 0, 4, 1, 9), 5, 6, 2, 45, 3});
    TJwwEntDim dim;
    // Three attribute sets meet here. The group and layer 0 given to the line and the text below
    // must not show up in the output, where lg2 stays in force and ly1 is written.
    dim.att = At(2, 1, 0, 0, 0, 4);
    // From 0,0 to 3,4 the length is 5, which is the number expected in the dimension's text.
    dim.lin = TJwwEntLine{At(0, 0, 7, 3, 2), 0, 0, 0, 3, 4};
    dim.txt = Text(At(0, 0, 2), 2, 0, 4, 4, 4, 0.5, U("<ＭＳ 明朝>"), u"");
    Put(d, jww::kDim, d.EntDim, d.EntDimN, dim);
    // The 9s are used nowhere else, so an lg9 or ly9 in the output would reveal that attributes
    // were written for a skipped block reference.
    PutBlock(d, At(9, 9, 9));
    // The record goes into the line list, but the order entry carries kind 0, so the writer has
    // nothing to select it by and must go on to the next position.
    Put(d, 0, d.EntLine, d.EntLineN, TJwwEntLine{});   // no kind
    d.SetEntNo(99, 0);                                   // unknown kind
    auto s2 = Solid<TJwwEntSld2>(At(2, 1, 10, 1, 3), 255);
    s2.x2 = s2.y2 = 1;
    Put(d, jww::kSolid2, d.EntSld2, d.EntSld2N, s2);
    // The colour is the plain number 5, so the stored 99 must not appear: the output is "lc5" with
    // no value behind it.
    auto s3 = Solid<TJwwEntSld3>(At(2, 1, 5, 1, 3), 99);
    s3.x2 = 1;
    s3.y3 = 1;
    Put(d, jww::kSolid3, d.EntSld3, d.EntSld3N, s3);
    auto s4 = Solid<TJwwEntSld4>(At(2, 1, 10, 1, 3), 255);
    s4.x2 = 1;
    s4.x3 = s4.y3 = 1;
    s4.y4 = 1;
    Put(d, jww::kSolid4, d.EntSld4, d.EntSld4N, s4);
    auto sc = Solid<TJwwEntSldC>(At(2, 1, 10, 1, 3), 255);
    sc.cr = 2;
    sc.he = 1;
    sc.da = 90;
    Put(d, jww::kSolidC, d.EntSldC, d.EntSldCN, sc);
    // The number stays 10 and just the RGB value changes. That must still count as a new colour,
    // hence the second "lc10" line with 65280.
    auto se = sc;
    se.Color = 65280;
    se.fl = 100;
    Put(d, jww::kSolidE, d.EntSldE, d.EntSldEN, se);
    auto so = Solid<TJwwEntSldD>(At(2, 1, 3, 1, 3), 0);
    so.cr = 2;
    so.he = 1;
    so.da = 90;
    so.ri = 1;
    Put(d, jww::kSolidO, d.EntSldO, d.EntSldON, so);
    // The same record under another kind: all attributes match the previous solid, so a single sg
    // line is expected.
    Put(d, jww::kSolidG, d.EntSldG, d.EntSldGN, so);
}

TEST(Reemit, EveryKindWithStoredAttributesInCallOrder) {
    TJGdata d;
    EveryKind(d);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The flags 1, 2 and 4 come out as z1, z2 and z3. The closing lg0 and ly0 lead back to the
    // model's current group and layer, which were never set here and are 0.
    const Lines expected = {
        "lg1", "ly2", "lc3", "lt4", "lw5", "z1", "0 0 1 0",
        "ci 0 0 1",
        "ly3", "lc5", "lt2", "lw7", "z2", "ci 1 2 3 10 20 1 0",
        // text: group and layer, type 0 with its sizes and colour, base point, font
        "lg2", "ly0", "cn0 2.5 3 0.5 6", "cc3", "cn\"$<ＭＳ 明朝>", "ch 0 0 1 0 \"文字",
        "pn4", "lw9", "pt 5 6",
        "pt 5 6 2 45 3",
        // dimension: its group and layer, its line's pen, its text's settings
        "ly1", "lc7", "lt3", "lw2", "cn4", "cc0", "z3", "msg", "0 0 3 4", "cs 0 0 1 0 \"5",
        // solids: colour 10 travels with the stored RGB value
        "lc10 255", "lw3", "sl 0 0 1 1",
        "lc5", "sl 0 0 1 0 0 1",
        "lc10 255", "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 2 1 0 0 90 0",
        "lc10 65280", "se 0 0 2 1 0 0 90 100",
        "lc3", "so 0 0 2 1 0 0 90 1",
        "sg 0 0 2 1 0 0 90 1",
        "lg0", "ly0"};
    EXPECT_EQ(Written(d), expected);
}

TEST(Reemit, EveryKindWithAllOverridesInCallOrder) {
    TJGdata d;
    EveryKind(d);
    d.S_Init();
    // Colour 8 is not 10, so the RGB argument 123 must not show anywhere. The forced text colour 3
    // turns both texts into type 0 with their stored sizes. As every entity now shares one pen,
    // the solids need no attribute lines, and at the end the layer alone has to be restored.
    d.S_EntAll(0, 5, 8, 2, 1, 3, 4, 123);
    const Lines expected = {
        "lg0", "ly5", "lc8", "lt2", "lw1", "z1", "0 0 1 0",
        "ci 0 0 1",
        "z2", "ci 1 2 3 10 20 1 0",
        "cn0 2.5 3 0.5 3", "cc4", "cn\"$<ＭＳ 明朝>", "ch 0 0 1 0 \"文字",
        "pn8", "pt 5 6",
        "pt 5 6 2 45 3",
        "cn0 4 4 0.5 3", "z3", "msg", "0 0 3 4", "cs 0 0 1 0 \"5",
        "sl 0 0 1 1",
        "sl 0 0 1 0 0 1",
        "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 2 1 0 0 90 0",
        "se 0 0 2 1 0 0 90 100",
        "so 0 0 2 1 0 0 90 1",
        "sg 0 0 2 1 0 0 90 1",
        "ly0"};
    EXPECT_EQ(Written(d), expected);
}

// ---- Override rules -----------------------------------------------------------

struct OverrideCase {
    const char* name;
    std::function<void(TJGdata&)> model;
    // The arguments in call order: group, layer, colour, line type, width, text colour, text base
    // point and RGB value. The case names a6 and a7 count from 1, so a7 is a[6].
    int a[8];
    Lines expected;
};

TEST(Reemit, OverrideArgumentsKeepOrReplaceStoredValues) {
    // Group 3 and layer 4 differ from the current 0 and 0, so a kept value, a replaced value and
    // the closing restore can be told apart.
    auto line = [](TJGdata& d) { PutLine(d, At(3, 4, 2, 1), 0, 0, 1, 0); };
    auto solidRgb = [](TJGdata& d) {
        auto s = Solid<TJwwEntSld2>(At(0, 0, 10), 4660);
        s.x2 = 1;
        Put(d, jww::kSolid2, d.EntSld2, d.EntSld2N, s);
    };
    // Carries the same 4660 as the solid above but under colour 6, which shows that the stored
    // value matters only together with colour 10.
    auto solidNumbered = [](TJGdata& d) {
        auto s = Solid<TJwwEntSld2>(At(0, 0, 6), 4660);
        s.x2 = 1;
        Put(d, jww::kSolid2, d.EntSld2, d.EntSld2N, s);
    };
    auto point = [](TJGdata& d) { PutPoint(d, At(0, 0, 5), 1, 2); };
    auto typedText = [](TJGdata& d) {
        PutText(d, Text(At(0, 0, 4), 1, 2, 5, 4, 4, 1, u"<F>", u"t"));
    };
    // Two rules are covered. Group and layer are replaced only by 0 to 15, and values such as 16
    // or -5 keep what is stored. For colour and line type -1 alone means keep, so -2 and -3 are
    // written as they are.
    const OverrideCase cases[] = {
        {"group 16 keeps the stored group", line, {16, -1, -1, -1, -1, -1, -1, 0},
         {"lg3", "ly4", "lc2", "lt1", "0 0 1 0", "lg0", "ly0"}},
        {"group -5 keeps the stored group", line, {-5, -1, -1, -1, -1, -1, -1, 0},
         {"lg3", "ly4", "lc2", "lt1", "0 0 1 0", "lg0", "ly0"}},
        {"group 0 forces group 0", line, {0, -1, -1, -1, -1, -1, -1, 0},
         {"lg0", "ly4", "lc2", "lt1", "0 0 1 0", "ly0"}},
        {"layer 15 forces layer 15", line, {-1, 15, -1, -1, -1, -1, -1, 0},
         {"lg3", "lyF", "lc2", "lt1", "0 0 1 0", "lg0", "ly0"}},
        {"colour -2 is written, not kept", line, {-1, -1, -2, -1, -1, -1, -1, 0},
         {"lg3", "ly4", "lc-2", "lt1", "0 0 1 0", "lg0", "ly0"}},
        {"line type -3 is written, not kept", line, {-1, -1, -1, -3, -1, -1, -1, 0},
         {"lg3", "ly4", "lc2", "lt-3", "0 0 1 0", "lg0", "ly0"}},
        {"colour 10 is a plain colour for a line", line, {-1, -1, 10, -1, -1, -1, -1, 77},
         {"lg3", "ly4", "lc10", "lt1", "0 0 1 0", "lg0", "ly0"}},
        {"colour 10 gives every solid the RGB argument", solidNumbered,
         {-1, -1, 10, -1, -1, -1, -1, 77}, {"lg0", "ly0", "lc10 77", "sl 0 0 1 0"}},
        {"other colours override a solid's RGB value", solidRgb, {-1, -1, 3, -1, -1, -1, -1, 77},
         {"lg0", "ly0", "lc3", "sl 0 0 1 0"}},
        {"a stored colour-10 solid keeps its RGB value", solidRgb,
         {-1, -1, -1, -1, -1, -1, -1, 77}, {"lg0", "ly0", "lc10 4660", "sl 0 0 1 0"}},
        {"a stored numbered solid keeps its number", solidNumbered,
         {-1, -1, -1, -1, -1, -1, -1, 77}, {"lg0", "ly0", "lc6", "sl 0 0 1 0"}},
        {"colour 10 is a point colour for a point", point, {-1, -1, 10, -1, -1, -1, -1, 77},
         {"lg0", "ly0", "pn10", "pt 1 2"}},
        {"text type is kept with a6 -1", typedText, {-1, -1, -1, -1, -1, -1, -1, 0},
         {"lg0", "ly0", "cn5", "cc2", "cn\"$<F>", "cv 0 0 1 0 \"t"}},
        {"a text colour forces arbitrary size with the stored sizes", typedText,
         {-1, -1, -1, -1, -1, 3, -1, 0},
         {"lg0", "ly0", "cn0 4 4 1 3", "cc2", "cn\"$<F>", "cv 0 0 1 0 \"t"}},
        {"a7 replaces the base point", typedText, {-1, -1, -1, -1, -1, -1, 7, 0},
         {"lg0", "ly0", "cn5", "cc7", "cn\"$<F>", "cv 0 0 1 0 \"t"}},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case is needed because the writer remembers the last attributes written
        // and would leave out lines that the next case expects.
        TJGdata d;
        c.model(d);
        d.S_Init();
        d.S_EntAll(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], c.a[5], c.a[6], c.a[7]);
        EXPECT_EQ(Written(d), c.expected);
    }
}

TEST(Reemit, WidthIsOverriddenOnlyForKindsThatCarryOne) {
    TJGdata d;
    d.WidF = true;
    PutLine(d, At(0, 0, 1, 1, 4), 0, 0, 1, 0);
    PutText(d, Text(At(0, 0, 1, 1, 4), 0, 0, 1, 3, 3, 0, u"<F>", u"t"));
    auto s3 = Solid<TJwwEntSld3>(At(0, 0, 1, 1, 4), 0);
    s3.x2 = 1;
    s3.y3 = 1;
    Put(d, jww::kSolid3, d.EntSld3, d.EntSld3N, s3);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, 6, -1, -1, 0);
    // The line takes the override 6 in place of its stored 4. An "lw4" further on would mean that
    // the stored width of the text or of the three-cornered solid had been written.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "lw6", "0 0 1 0", "cn1", "cc0",
                                 "cn\"$<F>", "ch 0 0 1 0 \"t", "sl 0 0 1 0 0 1"}));
}

TEST(Reemit, DegenerateEntityKeepsItsAttributeLinesButNotItself) {
    TJGdata d;
    // Radius 0 drops the circle after its layer and colour have been written. The second circle
    // relies on those lines and therefore adds none of its own.
    PutCircle(d, At(0, 2, 3), 1, 1, 0);
    PutCircle(d, At(0, 2, 3), 1, 1, 4);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly2", "lc3", "lt1", "ci 1 1 4", "ly0"}));
}

// Flag lines qualify the entity after them: an entity the writer drops as
// degenerate must take its flags with it, or the next entity gets them.
TEST(Reemit, FlagsOfADroppedEntityDoNotPassToTheNext) {
    // In each row flag lines come before an entity without extent, and the loop adds a normal line
    // after it. That line is the one the flags could wrongly reach.
    const struct {
        const char* name;
        const char* lines;
    } rows[] = {{"zero-length line", "z2\r\nz5\r\n1 0 1 0"},
                {"circle without radius", "z2\r\nz5\r\nci 5 5 0"},
                {"blank text", "z2\r\nz5\r\nch 0 0 1 0 \"   "},
                {"dimension without length", "msg\r\n2 2 2 2\r\nz2\r\nz5\r\ncs 0 0 1 0 \"5"},
                {"flat solid", "z2\r\nz5\r\nsl 0 0 0 0 0 0"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string fn = ScratchFolder("reemit-dropped-flags") + u"JWC_TEMP.TXT";
        TJGdata first;
        ASSERT_TRUE(first.OpenTempImage(std::string(row.lines) + "\r\n5 5 6 6\r\n"));
        // A round trip: the image is read, written again from the stored records, saved, and read
        // by a second model. Leftover flags are thus judged by what a reader makes of them.
        first.S_Init();
        first.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
        ASSERT_TRUE(first.SaveTempFile(fn));
        TJGdata second;
        ASSERT_TRUE(second.OpenTempFile(fn));
        ASSERT_EQ(second.EntN, 1) << ReadBytes(fn);
        ASSERT_EQ(second.EntLineN, 1);
        EXPECT_EQ(second.EntLine[0].att.Attr, 0) << ReadBytes(fn);
        // The byte search also catches a flag line that the reader would have passed over without
        // changing an attribute.
        EXPECT_EQ(ReadBytes(fn).find("z"), std::string::npos) << ReadBytes(fn);
    }
}

TEST(Reemit, EmptySelectionWritesOnlyTheScaleMarkAndTheClosingGroupAndLayer) {
    TJGdata d;
    d.Zusun = true;
    // Group 2 and layer 7 are the ones to return to. After S_Init nothing counts as written yet,
    // so both lines are due even though no entity came before them.
    d.CurLGrp = 2;
    d.CurLay = 7;
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Written(d), (Lines{"bz", "lg2", "ly7"}));
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    // The buffer is not emptied between the calls, so the second output follows the first. The
    // scale mark is repeated on each call, while group and layer are already in force and stay
    // out.
    EXPECT_EQ(Written(d), (Lines{"bz", "lg2", "ly7", "bz"}));
}

// An application may shorten a list by hand; the order entries that now
// point past it are passed over instead of read outside the list.
TEST(Reemit, OrderEntryPastItsListIsSkipped) {
    TJGdata d;
    PutLine(d, At(0, 0, 1), 0, 0, 1, 0);
    PutCircle(d, At(0, 0, 1), 0, 0, 1);
    PutCircle(d, At(0, 0, 1), 0, 0, 2);
    // The order list keeps its three entries. Circle index 1 now lies at the count of 1 and line
    // index 0 at the count of 0, so only the first circle can still be written.
    d.EntCircN = 1;
    d.EntLineN = 0;
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1"}));
    // S_Init makes the attribute lines due again, and setting t_MemN to 0 drops the output of the
    // first run. Without both steps the two lists could not be compared as equals.
    d.S_Init();
    d.t_MemN = 0;
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1"}));
}

// ---- Escape -------------------------------------------------------------------

void ManyLines(TJGdata& d, int n, TJwwEntAttr att) {
    // Line i runs from i,0 to i,1, so it has length 1 and is never dropped as degenerate; the
    // number of written lines can be counted on.
    for (int i = 0; i < n; ++i) PutLine(d, att, i, 0, i, 1);
}

TEST(Reemit, EscapeIsPolledEveryHundredPositions) {
    TJGdata d;
    ManyLines(d, 201, At(0, 0, 1));
    d.S_Init();
    EscapeScript escape(0);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(escape.polls(), 3);  // positions 0, 100, 200
    // The 4 are the group, layer, colour and line type lines in front of the first entity. Nothing
    // is added at the end, because group 0 and layer 0 are the current ones.
    EXPECT_EQ(d.t_MemN, 4 + 201);
}

TEST(Reemit, EscapeAbortEmptiesTheBufferAndSavesAnUntouchedAnswer) {
    const std::u16string folder = ScratchFolder("reemit-escape");
    TJGdata d;
    ManyLines(d, 250, At(0, 0, 1));
    d.S_Init();
    d.SendMem(u"hd");
    {
        // Poll 1 falls on position 0 and poll 2 on position 100, so a hundred lines are already in
        // the buffer when the run is abandoned.
        EscapeScript escape(2);
        d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
        EXPECT_EQ(escape.polls(), 2);
    }
    // The entities stood on the host's own group and layer: nothing to restore.
    EXPECT_EQ(d.t_MemN, 0);
    // Abandoning the run concerns the output only; the selection that was read stays in the model.
    EXPECT_EQ(d.EntN, 250);
    const std::u16string fn = folder + u"JWC_TEMP.TXT";
    d.SaveTempFile(fn);
    // Neither the hd sent before the run nor part of the drawing may survive. A save from the
    // empty buffer gives the single line hq.
    EXPECT_EQ(ReadBytes(fn), "hq\r\n");
}

TEST(Reemit, EscapeAbortStillRestoresGroupAndLayerAsTheStateRequires) {
    TJGdata d;
    ManyLines(d, 150, At(3, 5, 1));
    d.S_Init();
    d.SendMem(u"hd");
    EscapeScript escape(2);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The lg3 and ly5 lines are thrown away with the buffer, but the writer still holds 3 and 5 as
    // the last values written. It therefore sees a difference from 0 and 0 and writes both closing
    // lines.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0"}));
}

TEST(Reemit, EscapeHeldAtTheStartWritesNoEntity) {
    TJGdata d;
    ManyLines(d, 3, At(0, 0, 1));
    // The scale mark is sent before the first poll, so it has to disappear with the rest of the
    // buffer.
    d.Zusun = true;
    d.S_Init();
    EscapeScript escape(1);
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The first-write flags are still set, so the closing lines are written.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0"}));
}

TEST(Reemit, PolylinePassPollsEscapeOncePerCurveNumber) {
    TJGdata d;
    ManyLines(d, 120, At(0, 0, 1));
    // With these two lines there are 122 positions, still only two polls in the first pass. The
    // highest curve number is 6, so numbers 1, 3, 4 and 5 are polled too although no line carries
    // them.
    PutLine(d, At(0, 0, 1), 0, 0, 5, 5, 2);
    PutLine(d, At(0, 0, 1), 5, 5, 9, 9, 6);
    d.S_Init();
    EscapeScript escape(0);
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(escape.polls(), 2 + 6);  // positions 0 and 100, then curves 1 to 6
    const Lines out = Written(d);
    EXPECT_EQ(std::count(out.begin(), out.end(), "pl"), 2);
}

TEST(Reemit, EscapeInThePolylinePassAbandonsEverything) {
    TJGdata d;
    PutCircle(d, At(0, 0, 1), 0, 0, 1);
    PutLine(d, At(0, 2, 1), 0, 0, 5, 5, 1);
    PutLine(d, At(0, 2, 1), 5, 5, 9, 9, 3);
    d.S_Init();
    d.SendMem(u"hd");
    EscapeScript escape(3);  // position 0, curve 1, then curve 2
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(escape.polls(), 3);
    // Curve 1 had moved the writer to layer 2 before the key was seen, so the layer is due again.
    // Group 0 never changed and needs no line. Curve 2 has no members, yet its poll still counts.
    EXPECT_EQ(Written(d), (Lines{"ly0"}));
}

// ---- Polylines against the scan they replace ------------------------------------

// The polyline re-emission as first described: the second pass scans the
// whole order list for every curve number and, for every member, scans on
// for the next one. It writes through the public commands only, for lines,
// circles and points (the kinds the cases below use); block references are
// skipped as by S_EntAll.
class NaiveEntAllp {
public:
    // The model is held by reference and must outlive this object. The array reference makes the
    // compiler insist on exactly eight arguments.
    NaiveEntAllp(TJGdata& d, const int (&a)[8]) : d_(d) { std::copy(a, a + 8, a_); }

    void Run() {
        bool abort = false;
        // cur is the curve now open in the output, 0 for none, and n is the highest curve number
        // met in the first pass.
        int cur = 0;
        int n = 0;
        if (d_.Zusun) d_.SendMem(u"bz");
        for (int i = 0; i < d_.EntN; ++i) {
            // The poll comes before the entity is looked at, so an abort at position 100 leaves
            // entries 0 to 99 as the last ones written.
            if (i % 100 == 0 && platform::EscapeKeyDown()) {
                abort = true;
                break;
            }
            const TJwwEntNo e = d_.EntNo[i];
            // Members are not written here; they only raise n, which tells the second pass how far
            // to count.
            if (e.yn == 1 && d_.EntLine[e.no].CrvNo > 0) {
                n = std::max(n, d_.EntLine[e.no].CrvNo);
            } else if (e.yn == 1) {
                PLine(e.no, i, cur);
            } else if (e.yn == 2) {
                const TJwwEntCircle& c = d_.EntCirc[e.no];
                Pen(c.att);
                d_.S_Attr(c.att.Attr);
                d_.S_Circle(c.cx, c.cy, c.cr);
            } else if (e.yn == 5) {
                const TJwwEntPnt& p = d_.EntPnt[e.no];
                GroupLayer(p.att);
                d_.S_PCol(a_[2] == -1 ? p.att.Col : a_[2], 0);
                d_.S_Wid(a_[4] == -1 ? p.att.Wid : a_[4]);
                d_.S_Attr(p.att.Attr);
                d_.S_Ten(p.px, p.py);
            }
        }
        // Numbers from 1 to n are all tried, including those without members, so the number of
        // polls depends on the highest number and not on how many curves exist.
        if (!abort && n > 0) {
            for (int j = 1; j <= n; ++j) {
                if (platform::EscapeKeyDown()) {
                    abort = true;
                    break;
                }
                cur = 0;
                for (int p = 0; p < d_.EntN; ++p) {
                    if (!IsMember(p, j)) continue;
                    int k = p + 1;
                    while (k < d_.EntN && !IsMember(k, j)) ++k;
                    // PLine looks at the entry after the position it is given. Passing k - 1 puts
                    // the next member there; EntN + 1 lies past the end and closes the curve. With
                    // six entries and members at 0 and 3, the first call gets 2 and looks at 3,
                    // and the second gets 7 and finds nothing.
                    PLine(d_.EntNo[p].no, k < d_.EntN ? k - 1 : d_.EntN + 1, cur);
                }
            }
        }
        // Both the count and the list are cleared, but the last-written attributes are kept. The
        // two closing calls below depend on them to decide whether a line is due.
        if (abort) {
            d_.t_MemN = 0;
            d_.t_Mem.clear();
        }
        d_.S_LGrp(d_.CurLGrp);
        d_.S_Lay(d_.CurLay);
    }

private:
    bool IsMember(int pos, int j) const {
        return d_.EntNo[pos].yn == 1 && d_.EntLine[d_.EntNo[pos].no].CrvNo == j;
    }
    void GroupLayer(const TJwwEntAttr& att) {
        // Anything outside 0 to 15 keeps the entity's own value, so 16 acts the same as -1.
        d_.S_LGrp(a_[0] >= 0 && a_[0] <= 15 ? a_[0] : att.LGrp);
        d_.S_Lay(a_[1] >= 0 && a_[1] <= 15 ? a_[1] : att.Lay);
    }
    void Pen(const TJwwEntAttr& att) {
        // The order is group, layer, colour, line type, width. It has to match the writer under
        // comparison, since the output is compared line by line.
        GroupLayer(att);
        d_.S_Col(a_[2] == -1 ? att.Col : a_[2], 0);
        d_.S_Ltp(a_[3] == -1 ? att.Ltp : a_[3], 0);
        d_.S_Wid(a_[4] == -1 ? att.Wid : a_[4]);
    }
    // Writes one line and reports whether the same curve goes on. cur is passed by reference so
    // that an open curve carries over from one call to the next. The pen is written first, which
    // puts the attribute lines of the first member in front of pl.
    bool PLine(int no, int pos, int& cur) {
        const TJwwEntLine& e = d_.EntLine[no];
        Pen(e.att);
        if (e.CrvNo > 0 && e.CrvNo != cur) {
            d_.S_PLineStart();
            cur = e.CrvNo;
        }
        d_.S_Attr(e.att.Attr);
        d_.S_Line(e.x1, e.y1, e.x2, e.y2);
        // The range test has to stand first and the kind test second; only then is no known to be
        // an index into the line list. cur > 0 keeps two neighbouring lines outside any curve from
        // being taken for one polyline.
        if (pos + 1 <= d_.EntN - 1 && d_.EntNo[pos + 1].yn == 1 && cur > 0 &&
            d_.EntLine[d_.EntNo[pos + 1].no].CrvNo == cur)
            return true;
        if (cur > 0) d_.S_PLineEnd();
        cur = 0;
        return false;
    }

    TJGdata& d_;
    int a_[8];
};

struct PolylineCase {
    std::string name;
    // A function instead of a finished model, so that the same selection can be built twice, once
    // for each writer.
    std::function<void(TJGdata&)> model;
};

// Runs both writers on equal but separate models, as each run fills a buffer and changes the
// writer state of its model.
void CompareWithNaive(const PolylineCase& c, const int (&a)[8], int pressAt) {
    TJGdata fast;
    TJGdata naive;
    c.model(fast);
    c.model(naive);
    fast.S_Init();
    naive.S_Init();
    int fastPolls = 0;
    int naivePolls = 0;
    {
        // The scopes matter: there is one override for the whole process, so the first script has
        // to be gone before the second is set. Otherwise its destructor would clear the override
        // of the second run.
        EscapeScript escape(pressAt);
        fast.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
        fastPolls = escape.polls();
    }
    {
        EscapeScript escape(pressAt);
        NaiveEntAllp(naive, a).Run();
        naivePolls = escape.polls();
    }
    EXPECT_EQ(Written(fast), Written(naive));
    // Equal output alone would not do: runs that stop at different points can leave the same few
    // closing lines. The poll counts tell them apart.
    EXPECT_EQ(fastPolls, naivePolls);
}

std::vector<PolylineCase> NamedPolylineCases() {
    const TJwwEntAttr plain = At(0, 0, 1);
    return {
        {"two curves interleaved with circles",
         [=](TJGdata& d) {
             PutLine(d, plain, 0, 0, 1, 0, 1);
             PutCircle(d, plain, 0, 0, 1);
             PutLine(d, plain, 5, 0, 6, 0, 2);
             PutLine(d, plain, 1, 0, 1, 1, 1);
             PutCircle(d, plain, 0, 0, 2);
             PutLine(d, plain, 6, 0, 6, 1, 2);
         }},
        {"single-line polyline", [=](TJGdata& d) { PutLine(d, plain, 0, 0, 1, 0, 1); }},
        {"lines outside any curve between members",
         [=](TJGdata& d) {
             PutLine(d, plain, 0, 0, 1, 0, 1);
             PutLine(d, plain, 9, 9, 8, 8, 0);
             PutLine(d, plain, 1, 0, 2, 0, 1);
             PutLine(d, plain, 7, 7, 6, 6, 0);
         }},
        {"curve numbers with gaps and in reverse order",
         [=](TJGdata& d) {
             // Curve 5 is stored first but must come out after curve 2, as the order follows the
             // numbers. Numbers 1, 3 and 4 stay empty and must not leave an empty pl and # pair.
             PutLine(d, plain, 0, 0, 1, 0, 5);
             PutLine(d, plain, 0, 0, 2, 0, 2);
             PutLine(d, plain, 1, 0, 1, 1, 5);
         }},
        {"members that change attributes",
         [=](TJGdata& d) {
             d.WidF = true;
             PutLine(d, At(0, 1, 2, 1, 3, 1), 0, 0, 1, 0, 1);
             // The new colour and line type of the second member have to be written after pl, that
             // is inside the open curve, without ending it.
             PutLine(d, At(0, 1, 4, 2, 3, 0), 1, 0, 1, 1, 1);
             PutLine(d, At(1, 1, 4, 2, 3, 16), 1, 1, 0, 1, 1);
         }},
        {"block references and points between members",
         [=](TJGdata& d) {
             PutLine(d, plain, 0, 0, 1, 0, 1);
             PutBlock(d, plain);
             // The point is written in the first pass and leaves the writer on layer 3, so the
             // curve has to set its own layer again before pl.
             PutPoint(d, At(0, 3, 5), 1, 1);
             PutLine(d, plain, 1, 0, 1, 1, 1);
         }},
    };
}

// Small random selections: lines in and out of a few curves, circles,
// points and block references, on a few layers and colours.
PolylineCase RandomCase(unsigned seed) {
    // seed is captured by value and the generator is created anew in every call, so building the
    // case twice gives the same selection both times. A generator shared between calls would give
    // the two writers different models.
    return {"random selection " + std::to_string(seed), [seed](TJGdata& d) {
                std::mt19937 rng(seed);
                // The result lies between 0 and n - 1, so n has to be positive.
                auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
                d.WidF = pick(2) == 1;
                d.Zusun = pick(4) == 0;
                // From 0 to 39 entries, so an empty selection can occur as well.
                const int count = pick(40);
                for (int i = 0; i < count; ++i) {
                    const TJwwEntAttr att = At(pick(2), pick(3), 1 + pick(2), 1, pick(2), pick(3));
                    const double x = pick(10);
                    switch (pick(6)) {
                    case 0: PutCircle(d, att, x, x, 1 + pick(3)); break;
                    case 1: PutPoint(d, att, x, 1); break;
                    case 2: PutBlock(d, att); break;
                    case 3: PutLine(d, att, x, 0, x, 1, 0); break;
                    // Takes the draws 4 and 5, so about a third of the entries are members of
                    // curves 1 to 5. The end point is shifted by 1 in both directions, which rules
                    // out a zero-length line.
                    default: PutLine(d, att, x, 0, x + 1, 1, 1 + pick(5)); break;
                    }
                }
            }};
}

TEST(ReemitPolylines, FastGroupingWritesWhatTheFullScanWrites) {
    const int overridesOff[8] = {-1, -1, -1, -1, -1, -1, -1, 0};
    // Forces group 0, layer 2, colour 3, line type 4 and width 1, so attributes that differ
    // between members collapse into one set.
    const int overridesOn[8] = {0, 2, 3, 4, 1, -1, -1, 0};
    std::vector<PolylineCase> cases = NamedPolylineCases();
    for (unsigned seed = 1; seed <= 200; ++seed) cases.push_back(RandomCase(seed));
    for (const PolylineCase& c : cases) {
        SCOPED_TRACE(c.name);
        CompareWithNaive(c, overridesOff, 0);
        CompareWithNaive(c, overridesOn, 0);
    }
}

TEST(ReemitPolylines, FastGroupingAbortsWhereTheFullScanAborts) {
    const int overridesOff[8] = {-1, -1, -1, -1, -1, -1, -1, 0};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        const PolylineCase c = RandomCase(seed);
        // With at most 39 entries the first pass polls once, at position 0. Presses 2 to 4
        // therefore fall on curves 1 to 3. When a selection has fewer polls than that, the press
        // never happens and both runs finish normally.
        for (int pressAt = 1; pressAt <= 4; ++pressAt) {
            SCOPED_TRACE(c.name + ", Escape at poll " + std::to_string(pressAt));
            CompareWithNaive(c, overridesOff, pressAt);
        }
    }
}

TEST(ReemitPolylines, InterleavedCurvesComeOutOneAfterTheOther) {
    PolylineCase c = NamedPolylineCases()[0];
    TJGdata d;
    c.model(d);
    d.S_Init();
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "ci 0 0 1", "ci 0 0 2", "pl",
                                 "0 0 1 0", "1 0 1 1", "#", "pl", "5 0 6 0", "6 0 6 1", "#"}));
}

TEST(ReemitPolylines, SingleLinePolylineIsStillEnclosed) {
    TJGdata d;
    NamedPolylineCases()[1].model(d);
    d.S_Init();
    d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
    // The only member both opens and closes its curve, so pl and # must appear even though no
    // second line follows.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "#"}));
}

TEST(ReemitPolylines, EntAllWritesMembersAsPlainLinesInOrder) {
    TJGdata d;
    NamedPolylineCases()[0].model(d);
    d.S_Init();
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The same model as in the interleaved case above, but S_EntAll keeps the stored order and
    // writes no pl or #.
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "ci 0 0 1", "5 0 6 0",
                                 "1 0 1 1", "ci 0 0 2", "6 0 6 1"}));
}

TEST(Reemit, StopJwwGaibuKeepsEntitiesAndWriterState) {
    TJGdata d;
    PutLine(d, At(0, 3, 1), 0, 0, 1, 0);
    d.S_Init();
    d.SendMem(u"hd");
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    // The buffer is emptied here, but what the writer knows about the last attributes has to
    // survive: the run above ended by going back from layer 3 to layer 0.
    d.StopJwwGaibu();
    EXPECT_EQ(d.t_MemN, 0);
    EXPECT_EQ(d.EntLineN, 1);
    d.S_Lay(0);  // already the last layer written
    EXPECT_EQ(d.t_MemN, 0);
    d.SendMem(u"hd");
    // A single line shows that nothing from before the stop comes back when the buffer is filled
    // again.
    EXPECT_EQ(Written(d), (Lines{"hd"}));
}

}  // namespace
