// Attribute commands, the host's current settings, and every entity command:
// texts and dimensions, solids with repeated corners, curve groups.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/ModelState.h"
#include "tests/support/ReaderRows.h"

using I = TJGdataInspector;

namespace {

// The type table the host usually writes.
const std::vector<std::u16string> kTypes = {
    u"hcw 2 2.5 3 4 5 6 7 8 9 10", u"hch 2 2.5 3 4 5 6 7 8 9 10",
    u"hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1", u"hcc 1 1 2 2 3 3 4 4 5 5"};

// Puts the type table ahead of the case's own lines, so that the table has been read before the
// case's first text. The parameter is a copy, so the caller's list stays as it was. Columns count
// from type 1: type 3 has width 3 (hcw), spacing 0.5 (hcd) and colour 2 (hcc), the values expected
// wherever a case says cn3.
std::vector<std::u16string> WithTypes(std::vector<std::u16string> lines) {
    lines.insert(lines.begin(), kTypes.begin(), kTypes.end());
    return lines;
}

}  // namespace

// ---- Attribute commands ---------------------------------------------------

TEST(ReaderAttributes, EachCommandSetsItsState) {
    // Each row has a name, the lines to read and a check on the result. The checks count on a
    // reader that kept nothing from the row before: "no lw leaves WidF" expects false although the
    // lw row has just set it.
    RunRows({
        {"lg with a hex digit", {u"lgA"}, [](TJGdata& d) {
             // Two values are checked for most commands: the reader's running state, seen through
             // the inspector, which follows each command, and the Cur field, which keeps the first
             // setting. With a single lgA both are 10.
             EXPECT_EQ(I::LGrp(d), 10);
             EXPECT_EQ(d.CurLGrp, 10);
             EXPECT_TRUE(I::Reading(d).given.LGrp);
         }},
        {"lg takes one character only", {u"lg1F"}, [](TJGdata& d) { EXPECT_EQ(I::LGrp(d), 1); }},
        {"lg with no hex digit is group 0", {u"lg5", u"lgZ"}, [](TJGdata& d) { EXPECT_EQ(I::LGrp(d), 0); }},
        {"lg lowercase hex", {u"lgf"}, [](TJGdata& d) { EXPECT_EQ(I::LGrp(d), 15); }},
        {"lg with a state", {u"lg3 7"}, [](TJGdata& d) { EXPECT_EQ(d.LGrpStat[3], 7); }},
        {"ly with a state in the current group", {u"lg2", u"lyB 4"}, [](TJGdata& d) {
             EXPECT_EQ(I::Lay(d), 11);
             EXPECT_EQ(d.CurLay, 11);
             // Layer states lie in one flat array, 16 layers to a group: layer B (11) of group 2
             // is entry 2 * 16 + 11 = 43. The lg2 before it matters, since ly itself names no
             // group.
             EXPECT_EQ(d.LayStat[2 * 16 + 11], 4);
         }},
        {"lc", {u"lc5"}, [](TJGdata& d) {
             EXPECT_EQ(I::Col(d), 5);
             EXPECT_EQ(d.CurCol, 5);
             // Without a second value lc leaves the solid colour alone. With one, only colour 10
             // takes it, as the lc9 row below shows.
             EXPECT_EQ(I::SlCol(d), 0);
         }},
        {"lc10 with a value is the solid colour", {u"lc10 16711680"}, [](TJGdata& d) {
             EXPECT_EQ(I::Col(d), 10);
             EXPECT_EQ(I::SlCol(d), 16711680);
         }},
        {"lc with value but not colour 10", {u"lc9 255"}, [](TJGdata& d) { EXPECT_EQ(I::SlCol(d), 0); }},
        {"lt", {u"lt3"}, [](TJGdata& d) {
             EXPECT_EQ(I::Ltp(d), 3);
             EXPECT_EQ(d.CurLtp, 3);
         }},
        {"lw", {u"lw4"}, [](TJGdata& d) {
             EXPECT_EQ(I::Wid(d), 4);
             EXPECT_EQ(d.CurWid, 4);
             EXPECT_TRUE(d.WidF);
         }},
        {"no lw leaves WidF", {u"lc1"}, [](TJGdata& d) { EXPECT_FALSE(d.WidF); }},
        {"font with quote keeps blanks", {u"cn\"$<ＭＳ 明朝>"}, [](TJGdata& d) {
             // After a quote the name runs on to the end of the line, blanks included. The next
             // row has the same name without the quote, and there it is cut at the blank.
             EXPECT_EQ(I::Font(d), u"<ＭＳ 明朝>");
             EXPECT_EQ(d.CurFont, u"<ＭＳ 明朝>");
         }},
        {"font without quote ends at the blank", {u"cn$<ＭＳ 明朝>"}, [](TJGdata& d) {
             EXPECT_EQ(I::Font(d), u"<ＭＳ");
         }},
        {"first font is the current one", {u"cn\"$A B", u"cn\"$C"}, [](TJGdata& d) {
             // Both names reach the reader, but the current font stays with the first, "A B",
             // while texts that follow would take "C".
             EXPECT_EQ(d.CurFont, u"A B");
             EXPECT_EQ(I::Font(d), u"C");
         }},
        {"cn with a type", {u"cn3"}, [](TJGdata& d) {
             EXPECT_EQ(I::Mjs(d), 3);
             EXPECT_EQ(d.CurMjs, 3);
             // No type table is given here, so 2.0 does not come from type 3: cn2 and cn6 leave
             // the same 2.0 in other cases.
             EXPECT_EQ(d.CurMjsW, 2.0);
         }},
        {"cn0 with four values", {u"cn0 3.5 4 0.5 6"}, [](TJGdata& d) {
             EXPECT_EQ(I::Mjs(d), 0);
             EXPECT_EQ(I::MjsW(d), 3.5);
             EXPECT_EQ(I::MjsH(d), 4.0);
             EXPECT_EQ(I::MjsD(d), 0.5);
             EXPECT_EQ(I::MjsC(d), 6);
             EXPECT_EQ(d.CurMjs, 0);
             EXPECT_EQ(d.CurMjsW, 3.5);
             EXPECT_EQ(d.CurMjsC, 6);
         }},
        {"cn0 with fewer values keeps the sizes", {u"cn0 3.5 4 0.5 6", u"cn0 1 1"}, [](TJGdata& d) {
             // A cn0 with two values is incomplete, so neither is taken: the width stays 3.5
             // rather than 1, and the colour of the earlier full cn0 stays 6.
             EXPECT_EQ(I::MjsW(d), 3.5);
             EXPECT_EQ(I::MjsC(d), 6);
         }},
        {"later cn0 sizes change the state only", {u"cn2", u"cn0 7 8 9 3"}, [](TJGdata& d) {
             // The cn2 was the first cn, which settles the current type and its width. The full
             // cn0 after it still moves the running width to 7.
             EXPECT_EQ(d.CurMjs, 2);
             EXPECT_EQ(d.CurMjsW, 2.0);
             EXPECT_EQ(I::MjsW(d), 7.0);
         }},
        {"cc", {u"cc5"}, [](TJGdata& d) { EXPECT_EQ(I::Mbs(d), 5); }},
        {"cc out of range is 0", {u"cc5", u"cc9"}, [](TJGdata& d) { EXPECT_EQ(I::Mbs(d), 0); }},
        {"cc takes one character", {u"cc12"}, [](TJGdata& d) { EXPECT_EQ(I::Mbs(d), 1); }},
        {"z bits add up once each", {u"z1", u"z1", u"z3", u"z5"}, [](TJGdata& d) { EXPECT_EQ(I::Attr(d), 1 + 4 + 16); }},
        {"z6 is no attribute", {u"z6"}, [](TJGdata& d) { EXPECT_EQ(I::Attr(d), 0); }},
        {"pn", {u"pn7"}, [](TJGdata& d) { EXPECT_EQ(I::PtCol(d), 7); }},
        {"hhp", {u"hhp12"}, [](TJGdata& d) { EXPECT_EQ(I::IPNo(d), 12); }},
        {"hhp with ln", {u"hhp7ln"}, [](TJGdata& d) { EXPECT_EQ(I::IPNo(d), 7); }},
        {"hhp with ci", {u"hhp3ci"}, [](TJGdata& d) { EXPECT_EQ(I::IPNo(d), 3); }},
        {"hhp with ch", {u"hhp45ch"}, [](TJGdata& d) { EXPECT_EQ(I::IPNo(d), 45); }},
    });
}

TEST(ReaderAttributes, OnlyTheFirstCommandOfEachKindIsTheCurrentSetting) {
    TJGdata d;
    // Six kinds of command, each given twice with different values, so that first and last can be
    // told apart. The two halves must stay in this order: the Cur fields expect the first half,
    // the running state the second.
    I::ParseLines(d, {u"lg2", u"ly7", u"lc3", u"lt4", u"lw5", u"cn6",
                      u"lg9", u"ly1", u"lc8", u"lt2", u"lw1", u"cn0 1 2 3 4"});
    EXPECT_EQ(d.CurLGrp, 2);
    EXPECT_EQ(d.CurLay, 7);
    EXPECT_EQ(d.CurCol, 3);
    EXPECT_EQ(d.CurLtp, 4);
    EXPECT_EQ(d.CurWid, 5);
    EXPECT_EQ(d.CurMjs, 6);
    // The later cn0 brings a width of 1, but the first cn was cn6, which has no sizes, so the
    // current width is still the initial one.
    EXPECT_EQ(d.CurMjsW, 2.0);
    EXPECT_EQ(I::LGrp(d), 9);
    EXPECT_EQ(I::Lay(d), 1);
    EXPECT_EQ(I::Col(d), 8);
    EXPECT_EQ(I::Ltp(d), 2);
    EXPECT_EQ(I::Wid(d), 1);
    EXPECT_EQ(I::Mjs(d), 0);
}

TEST(ReaderAttributes, EntitiesTakeTheStateOfTheLinesBefore) {
    TJGdata d;
    // All attributes stand before the line entity, and the circle follows with no command between
    // them, so any difference between the two records comes from storing the line.
    I::ParseLines(d, {u"lg3", u"ly4", u"lc5", u"lt6", u"lw2", u"z1", u"z1", u"hhp9", u"0 0 1 1",
                      u"ci 0 0 1"});
    ASSERT_EQ(d.EntLineN, 1);
    const TJwwEntAttr& a = d.EntLine[0].att;
    EXPECT_EQ(a.LGrp, 3);
    EXPECT_EQ(a.Lay, 4);
    EXPECT_EQ(a.Col, 5);
    EXPECT_EQ(a.Ltp, 6);
    EXPECT_EQ(a.Wid, 2);
    // z1 was given twice: the bit is set once, not added again to make 2.
    EXPECT_EQ(a.Attr, 1);
    EXPECT_EQ(a.IPNo, 9);
    // Bits and point number belong to one entity.
    ASSERT_EQ(d.EntCircN, 1);
    EXPECT_EQ(d.EntCirc[0].att.Attr, 0);
    EXPECT_EQ(d.EntCirc[0].att.IPNo, 0);
    // Colour outlives the entity, unlike the bits and the point number: it holds until the next
    // lc.
    EXPECT_EQ(d.EntCirc[0].att.Col, 5);
}

// ---- Entity commands ------------------------------------------------------

TEST(ReaderEntities, EachEntityCommandFillsItsRecord) {
    // The number of tokens picks the record as much as the command does: ci with three numbers is
    // a circle and with seven an arc, pt with two is a point and with five a mark. ASSERT on a
    // count comes before indexing, since a failed ASSERT leaves the row's check at once.
    RunRows({
        {"circle", {u"ci 1 2 3"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntCircN, 1);
             EXPECT_EQ(d.EntCirc[0].cx, 1.0);
             EXPECT_EQ(d.EntCirc[0].cy, 2.0);
             EXPECT_EQ(d.EntCirc[0].cr, 3.0);
             // A record goes into the list of its own kind, and EntNo notes the kind of each
             // entity. A test must check both, as either could be wrong alone.
             EXPECT_EQ(d.EntNo[0].yn, jww::kCircle);
         }},
        {"arc", {u"ci 1 2 3 4 5 6 7 extra"}, [](TJGdata& d) {
             // The ninth token, "extra", is ignored: surplus tokens do not stop an arc from being
             // stored.
             ASSERT_EQ(d.EntArcN, 1);
             const TJwwEntArc& a = d.EntArc[0];
             EXPECT_EQ(a.cr, 3.0);
             EXPECT_EQ(a.sa, 4.0);
             EXPECT_EQ(a.ea, 5.0);
             EXPECT_EQ(a.he, 6.0);
             EXPECT_EQ(a.ka, 7.0);
             EXPECT_EQ(d.EntNo[0].yn, jww::kArc);
         }},
        {"point takes the point colour", {u"lc3", u"pn6", u"pt 1.5 -2"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntPntN, 1);
             EXPECT_EQ(d.EntPnt[0].px, 1.5);
             EXPECT_EQ(d.EntPnt[0].py, -2.0);
             // The colour comes from pn, not from lc: with lc3 and pn6 in force the point gets 6.
             // The next row leaves out pn and gets 1, still not 3.
             EXPECT_EQ(d.EntPnt[0].att.Col, 6);
         }},
        {"point colour defaults to 1", {u"lc3", u"pt 1 2"}, [](TJGdata& d) { EXPECT_EQ(d.EntPnt[0].att.Col, 1); }},
        {"mark", {u"pn2", u"pt 1 2 0.5 90 3"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntMarkN, 1);
             const TJwwEntMark& m = d.EntMark[0];
             EXPECT_EQ(m.bai, 0.5);
             EXPECT_EQ(m.ang, 90.0);
             EXPECT_EQ(m.cod, 3);
             EXPECT_EQ(m.att.Col, 2);
         }},
        {"block takes only its name token", {u"BL 10 20 部品A extra"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntBlkN, 1);
             EXPECT_EQ(d.EntBlk[0].px, 10.0);
             // The name is the fourth token alone, so "extra" is not joined to it.
             EXPECT_EQ(d.EntBlk[0].nam, u"部品A");
         }},
        {"sc solid", {u"lc10 255", u"sc 1 2 3 4 5 6 7 8"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntSldCN, 1);
             const TJwwEntSldC& s = d.EntSldC[0];
             // The value given with lc10 travels into the solid's own Color field, apart from the
             // pen colour in att.
             EXPECT_EQ(s.Color, 255);
             EXPECT_EQ(s.cx, 1.0);
             EXPECT_EQ(s.da, 7.0);
             EXPECT_EQ(s.fl, 8);
         }},
        {"se solid", {u"se 1 2 3 4 5 6 7 8"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntSldEN, 1);
             EXPECT_EQ(d.EntSldE[0].fl, 8);
             EXPECT_EQ(d.EntNo[0].yn, jww::kSolidE);
         }},
        {"so solid", {u"so 1 2 3 4 5 6 7 8.5"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntSldON, 1);
             // The eighth number keeps its fraction here, while sc and se put theirs into fl.
             EXPECT_EQ(d.EntSldO[0].ri, 8.5);
             EXPECT_EQ(d.EntSldO[0].he, 4.0);
         }},
        {"sg solid", {u"sg 1 2 3 4 5 6 7 8.5"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntSldGN, 1);
             EXPECT_EQ(d.EntSldG[0].sa, 6.0);
             EXPECT_EQ(d.EntNo[0].yn, jww::kSolidG);
         }},
        {"round solid with eight tokens is short", {u"sc 1 2 3 4 5 6 7"}, [](TJGdata& d) { EXPECT_EQ(d.EntN, 0); }},
        {"circle with a trailing blank is no circle", {u"ci 1 2 3 "}, [](TJGdata& d) { EXPECT_EQ(d.EntN, 0); }},
        {"bare line", {u" -5000 0 5000 0"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntLineN, 1);
             EXPECT_EQ(d.EntLine[0].x1, -5000.0);
             EXPECT_EQ(d.EntLine[0].x2, 5000.0);
             // Outside a curve group the number is 0. Group numbers start at 1, so 0 cannot be
             // mistaken for a group.
             EXPECT_EQ(d.EntLine[0].CrvNo, 0);
         }},
        {"not a number reads 0 and the entity stays", {u"ci x 2 y"}, [](TJGdata& d) {
             // The tokens x and y cannot be read as numbers, but the token count still fits a
             // circle. It is therefore stored with centre x 0 and radius 0 instead of being
             // dropped.
             ASSERT_EQ(d.EntCircN, 1);
             EXPECT_EQ(d.EntCirc[0].cx, 0.0);
             EXPECT_EQ(d.EntCirc[0].cr, 0.0);
         }},
    });
}

TEST(ReaderEntities, EveryTextWordGivesItsCode) {
    TJGdata d;
    // The code of a text is its word's place in kTextWords, so feeding the words in table order
    // must give codes 0 to 9 in the same order. Reordering the table would change the codes:
    // elsewhere ch is expected as 0 and cs as 2.
    for (std::u16string_view word : jww::kTextWords) I::ParseLine(d, std::u16string(word) + u" 1 2 3 4 \"t");
    ASSERT_EQ(d.EntTextN, 10);
    for (int code = 0; code < 10; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(d.EntText[code].no, code);
    }
}

TEST(ReaderEntities, TextTakesItsTypeSizesAndColour) {
    RunRows({
        {"type 3 takes the table whatever lc said", WithTypes({u"lc7", u"cn3", u"cc4", u"cn\"$<Gothic>",
                                                               u"ch 1 2 3 4 \"文字  列 \"x\""}),
         [](TJGdata& d) {
             ASSERT_EQ(d.EntTextN, 1);
             const TJwwEntText& t = d.EntText[0];
             EXPECT_EQ(t.no, 0);
             EXPECT_EQ(t.cn, 3);
             EXPECT_EQ(t.cc, 4);
             EXPECT_EQ(t.mw, 3.0);
             EXPECT_EQ(t.md, 0.5);
             // The colour is the third entry of hcc, 2. The lc7 given before has no say in a
             // text's colour.
             EXPECT_EQ(t.att.Col, 2);
             EXPECT_EQ(t.x1, 1.0);
             EXPECT_EQ(t.y2, 4.0);
             EXPECT_EQ(t.fo, u"<Gothic>");
             // Only the first quote is a mark. All that follows it belongs to the text, with the
             // double blank and the later quotes kept.
             EXPECT_EQ(t.st, u"文字  列 \"x\"");
         }},
        {"type 0 takes the cn0 sizes", WithTypes({u"lc7", u"cn0 3.5 3.6 0.25 9", u"cs 0 0 1 0 \"a"}),
         [](TJGdata& d) {
             const TJwwEntText& t = d.EntText[0];
             EXPECT_EQ(t.cn, 0);
             EXPECT_EQ(t.no, 2);
             EXPECT_EQ(t.mw, 3.5);
             EXPECT_EQ(t.mh, 3.6);
             EXPECT_EQ(t.md, 0.25);
             // For type 0 the colour is the fourth value of cn0, again not that of lc7.
             EXPECT_EQ(t.att.Col, 9);
         }},
        {"type 11 takes the type-0 sizes and keeps 11", WithTypes({u"cn0 5 6 0 4", u"cn11", u"ch 0 0 1 0 a"}),
         [](TJGdata& d) {
             const TJwwEntText& t = d.EntText[0];
             // The table ends at type 10, so type 11 borrows the sizes and colour of the cn0
             // before it, while the record still says 11.
             EXPECT_EQ(t.cn, 11);
             EXPECT_EQ(t.mw, 5.0);
             EXPECT_EQ(t.att.Col, 4);
         }},
        {"text before any cn is type 1 with defaults", {u"ch 0 0 1 0 a"}, [](TJGdata& d) {
             const TJwwEntText& t = d.EntText[0];
             // With no cn and no table the built-in values apply: width 3 and colour 2, where type
             // 1 of the table above would give 2 and 1.
             EXPECT_EQ(t.cn, 1);
             EXPECT_EQ(t.mw, 3.0);
             EXPECT_EQ(t.att.Col, 2);
             EXPECT_EQ(t.fo, u"<ＭＳ ゴシック>");
         }},
        {"unquoted text is its sixth token only", {u"ch 0 0 1 0 two words"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntText[0].st, u"two");
         }},
        {"text with five tokens is no text", {u"ch 0 0 1 0"}, [](TJGdata& d) { EXPECT_EQ(d.EntN, 0); }},
    });
}

TEST(ReaderEntities, DimensionIsAnnouncedLineThenText) {
    // After msg a bare line is held back instead of being stored, and the next cs joins it with
    // its text into one entity. The rows then show what may stand between the three, and what
    // becomes of the held line.
    RunRows({
        {"msg, line, cs make one dimension",
         WithTypes({u"lc4", u"lt2", u"msg", u"0 0 10 0", u"lc6", u"cn3", u"cs 5 1 6 1 \"10"}),
         [](TJGdata& d) {
             // Neither part may also appear on its own, or the same line and text would be there
             // twice.
             EXPECT_EQ(d.EntLineN, 0);
             EXPECT_EQ(d.EntTextN, 0);
             ASSERT_EQ(d.EntDimN, 1);
             ASSERT_EQ(d.EntN, 1);
             EXPECT_EQ(d.EntNo[0].yn, jww::kDim);
             const TJwwEntDim& dim = d.EntDim[0];
             // Three colours meet in one dimension: 6 from the lc in force at cs, 4 kept by the
             // line, and 2 from text type 3.
             EXPECT_EQ(dim.att.Col, 6);
             EXPECT_EQ(dim.lin.att.Col, 4);  // the state when the line was read
             EXPECT_EQ(dim.lin.att.Ltp, 2);
             EXPECT_EQ(dim.lin.x2, 10.0);
             EXPECT_EQ(dim.lin.CrvNo, 0);
             EXPECT_EQ(dim.txt.no, 2);
             EXPECT_EQ(dim.txt.cn, 3);
             EXPECT_EQ(dim.txt.att.Col, 2);  // the text type's colour
             EXPECT_EQ(dim.txt.x1, 5.0);
             EXPECT_EQ(dim.txt.st, u"10");
         }},
        {"a second bare line replaces the first", {u"msg", u"0 0 1 1", u"0 0 2 2", u"cs 0 0 1 0 a"},
         [](TJGdata& d) {
             ASSERT_EQ(d.EntDimN, 1);
             EXPECT_EQ(d.EntDim[0].lin.x2, 2.0);
             EXPECT_EQ(d.EntLineN, 0);
         }},
        {"without a bare line the initial segment", {u"lc5", u"msg", u"cs 0 0 1 0 a"}, [](TJGdata& d) {
             // The initial segment has its own colour and line type, both 1. The lc5 does not
             // reach it, because no line was read under that colour.
             ASSERT_EQ(d.EntDimN, 1);
             const TJwwEntLine& lin = d.EntDim[0].lin;
             EXPECT_EQ(lin.x1, 0.0);
             EXPECT_EQ(lin.x2, 1.0);
             EXPECT_EQ(lin.att.Col, 1);
             EXPECT_EQ(lin.att.Ltp, 1);
         }},
        {"a later dimension without line reuses the last one",
         {u"msg", u"0 0 7 0", u"cs 0 0 1 0 a", u"msg", u"cs 0 0 1 0 b"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntDimN, 2);
             // Finishing a dimension does not clear the held line, so the second one gets the
             // segment ending at 7, not the initial one ending at 1.
             EXPECT_EQ(d.EntDim[1].lin.x2, 7.0);
         }},
        {"another text word ends the dimension", {u"msg", u"0 0 1 1", u"ch 0 0 1 0 a", u"cs 0 0 1 0 b"},
         [](TJGdata& d) {
             EXPECT_EQ(d.EntDimN, 0);
             // The held line is dropped with the announcement; it does not turn into an ordinary
             // line. The cs that follows finds nothing announced and becomes a plain text.
             EXPECT_EQ(d.EntLineN, 0);
             ASSERT_EQ(d.EntTextN, 2);
             EXPECT_EQ(d.EntText[1].no, 2);
         }},
        {"cs without msg is a text", {u"cs 0 0 1 0 a"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntDimN, 0);
             ASSERT_EQ(d.EntTextN, 1);
             EXPECT_EQ(d.EntText[0].no, 2);
         }},
        {"pl ends the announcement", {u"msg", u"pl", u"0 0 1 1", u"cs 0 0 1 0 a"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntDimN, 0);
             // The announcement ended before the line was read, so this line is stored at once.
             EXPECT_EQ(d.EntLineN, 1);
         }},
        {"# ends the announcement", {u"msg", u"#", u"0 0 1 1", u"cs 0 0 1 0 a"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntDimN, 0);
             EXPECT_EQ(d.EntLineN, 1);
         }},
        {"another entity ends the announcement", {u"msg", u"ci 0 0 1", u"0 0 1 1", u"cs 0 0 1 0 a"},
         [](TJGdata& d) {
             EXPECT_EQ(d.EntDimN, 0);
             EXPECT_EQ(d.EntLineN, 1);
         }},
        {"an attribute command keeps it", {u"msg", u"0 0 1 1", u"lc3", u"cs 0 0 1 0 a"}, [](TJGdata& d) {
             // Here lc comes between line and text without harm, although the same command closes
             // a curve group.
             EXPECT_EQ(d.EntDimN, 1);
         }},
    });
}

TEST(ReaderEntities, CurveGroupsTiePolylineSegments) {
    RunRows({
        {"colour command closes the group",
         {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"lc2", u"0 1 0 0", u"5 5 6 6"}, [](TJGdata& d) {
             ASSERT_EQ(d.EntLineN, 5);
             // lc2 comes after the third segment, so the fourth has no group, even though it would
             // complete the square.
             const int expected[] = {1, 1, 1, 0, 0};
             for (int i = 0; i < 5; ++i) EXPECT_EQ(d.EntLine[i].CrvNo, expected[i]) << i;
         }},
        {"numbers keep rising", {u"pl", u"0 0 1 0", u"pl", u"1 0 1 1", u"#", u"pl", u"2 2 3 3"},
         [](TJGdata& d) {
             ASSERT_EQ(d.EntLineN, 3);
             // A pl inside an open group starts the next one without a # between, and closing a
             // group does not set the count back.
             EXPECT_EQ(d.EntLine[0].CrvNo, 1);
             EXPECT_EQ(d.EntLine[1].CrvNo, 2);
             EXPECT_EQ(d.EntLine[2].CrvNo, 3);
         }},
        {"# closes", {u"pl", u"0 0 1 0", u"#", u"1 0 1 1"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntLine[1].CrvNo, 0);
         }},
        {"msg closes", {u"pl", u"0 0 1 0", u"msg", u"#", u"1 0 1 1"}, [](TJGdata& d) {
             // The # is needed in this row: without it the line after msg would be held for a
             // dimension, and EntLine would have no second entry.
             EXPECT_EQ(d.EntLine[1].CrvNo, 0);
         }},
        {"another entity closes", {u"pl", u"0 0 1 0", u"pt 0 0", u"1 0 1 1"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntLine[1].CrvNo, 0);
         }},
        {"z bits and hhp keep it open", {u"pl", u"0 0 1 0", u"z2", u"hhp3", u"1 0 1 1"}, [](TJGdata& d) {
             EXPECT_EQ(d.EntLine[1].CrvNo, 1);
             // z2 sets the bit of value 2, just as z1, z3 and z5 give 1, 4 and 16.
             EXPECT_EQ(d.EntLine[1].att.Attr, 2);
             EXPECT_EQ(d.EntLine[1].att.IPNo, 3);
         }},
        {"every other attribute command closes",
         {u"pl", u"0 0 1 0", u"lg0", u"0 0 1 0", u"pl", u"ly0", u"0 0 1 0", u"pl", u"lt1", u"0 0 1 0", u"pl",
          u"lw1", u"0 0 1 0", u"pl", u"cn1", u"0 0 1 0", u"pl", u"cn$f", u"0 0 1 0", u"pl", u"cc1", u"0 0 1 0",
          u"pl", u"pn1", u"0 0 1 0"},
         [](TJGdata& d) {
             // Eight commands, each placed between a pl and a line. Segment 0 lies in the first
             // group and is left out of the loop; each later one follows a command that has just
             // closed its group.
             ASSERT_EQ(d.EntLineN, 9);
             for (int i = 1; i < 9; ++i) EXPECT_EQ(d.EntLine[i].CrvNo, 0) << i;
         }},
    });
}

// ---- Solids ---------------------------------------------------------------

namespace {

struct SolidCase {
    const char* name;
    std::u16string line;
    int kind;  // 0: no solid
    // x and y in turn, in the order the corners are stored; empty where no solid is expected.
    std::vector<double> points;
};

// Flattens the one stored solid, whose length then tells its size: 4, 6 or 8 numbers. It holds
// only for a reader with a single solid, which the test makes sure of first; with none it returns
// an empty list.
std::vector<double> StoredPoints(const TJGdata& d) {
    if (d.EntSld2N == 1) {
        const TJwwEntSld2& s = d.EntSld2[0];
        return {s.x1, s.y1, s.x2, s.y2};
    }
    if (d.EntSld3N == 1) {
        const TJwwEntSld3& s = d.EntSld3[0];
        return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    if (d.EntSld4N == 1) {
        const TJwwEntSld4& s = d.EntSld4[0];
        return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
    return {};
}

}  // namespace

TEST(ReaderSolids, RepeatedCornersMakeSmallerSolids) {
    // With three corners only neighbours merge, so P1 = P3 stays a triangle. With four, any equal
    // pair loses a corner. In "P1 = P3 and P2 = P4" dropping P4 leaves 0 0, 1 1, 0 0, which is
    // then kept as three. The limit for equal corners lies between 1e-13 and 1e-11, and the first
    // of two merged corners gives the stored value: 0 0, not 1e-13 -1e-13.
    const SolidCase cases[] = {
        {"two points", u"sl 1 2 3 4", jww::kSolid2, {1, 2, 3, 4}},
        {"three: P1 = P2", u"sl 0 0 0 0 5 6", jww::kSolid2, {0, 0, 5, 6}},
        {"three: P2 = P3", u"sl 0 0 1 2 1 2", jww::kSolid2, {0, 0, 1, 2}},
        {"three: P1 = P3 alone stays three", u"sl 0 0 1 2 0 0", jww::kSolid3, {0, 0, 1, 2, 0, 0}},
        {"three distinct", u"sl 0 0 1 0 1 1", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: all equal", u"sl 3 3 3 3 3 3 3 3", jww::kSolid2, {3, 3, 3, 3}},
        {"four: P1 = P2 = P3", u"sl 0 0 0 0 0 0 4 5", jww::kSolid2, {0, 0, 4, 5}},
        {"four: P2 = P3 = P4", u"sl 0 0 1 2 1 2 1 2", jww::kSolid2, {0, 0, 1, 2}},
        {"four: P1 = P2 and P3 = P4", u"sl 0 0 0 0 3 4 3 4", jww::kSolid2, {0, 0, 3, 4}},
        {"four: P4 = P1", u"sl 0 0 1 0 1 1 0 0", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: P4 = P2", u"sl 0 0 1 0 1 1 1 0", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: P4 = P3", u"sl 0 0 1 0 1 1 1 1", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: P1 = P3 and P2 = P4", u"sl 0 0 1 1 0 0 1 1", jww::kSolid3, {0, 0, 1, 1, 0, 0}},
        {"four: P3 = P1", u"sl 0 0 1 0 0 0 1 1", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: P3 = P2", u"sl 0 0 1 0 1 0 1 1", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four: P2 = P1 alone", u"sl 0 0 0 0 1 0 1 1", jww::kSolid3, {0, 0, 1, 0, 1, 1}},
        {"four distinct keep their order", u"sl 0 0 2 0 2 2 0 2", jww::kSolid4, {0, 0, 2, 0, 2, 2, 0, 2}},
        {"corners 1e-13 apart coincide", u"sl 0 0 1e-13 -1e-13 5 5", jww::kSolid2, {0, 0, 5, 5}},
        {"corners 1e-11 apart do not", u"sl 0 0 1e-11 0 5 5", jww::kSolid3, {0, 0, 1e-11, 0, 5, 5}},
        {"six tokens is no solid", u"sl 0 0 1 1 2", 0, {}},
        {"eight tokens is no solid", u"sl 0 0 1 1 2 2 3", 0, {}},
    };
    for (const SolidCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        // The lc3 after lc10 gives pen colour and solid colour different values, so the checks
        // below can tell them apart. Having no value of its own, it must leave 12345 standing.
        I::ParseLines(d, {u"lc10 12345", u"lc3"});
        I::ParseLine(d, c.line);
        if (c.kind == 0) {
            // The lists are empty in this case, so the loop moves on before anything is indexed.
            EXPECT_EQ(d.EntN, 0);
            continue;
        }
        ASSERT_EQ(d.EntN, 1);
        EXPECT_EQ(d.EntNo[0].yn, c.kind);
        // Compared exactly, without tolerance: merging may drop corners but must not shift those
        // that remain.
        EXPECT_EQ(StoredPoints(d), c.points);
        // Each kind of solid has its own list and record type, so the expected kind chooses where
        // to read the colour.
        const int colour = c.kind == jww::kSolid2   ? d.EntSld2[0].Color
                           : c.kind == jww::kSolid3 ? d.EntSld3[0].Color
                                                    : d.EntSld4[0].Color;
        EXPECT_EQ(colour, 12345);
        const int col = c.kind == jww::kSolid2   ? d.EntSld2[0].att.Col
                        : c.kind == jww::kSolid3 ? d.EntSld3[0].att.Col
                                                 : d.EntSld4[0].att.Col;
        EXPECT_EQ(col, 3);
    }
}
