// The header rules of the dispatch table, the order in which rules are
// tried, and the fall-through of four-token lines to a line segment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/ModelState.h"
#include "tests/support/ReaderRows.h"

using I = TJGdataInspector;

namespace {

// Value number k is the digit k % 10, so a check can tell from a stored digit which position it
// came from: a count of 8 gives the word followed by 1 2 3 4 5 6 7 8.
std::u16string Numbers(const char16_t* word, int count) {
    std::u16string line = word;
    for (int k = 1; k <= count; ++k) {
        line += u' ';
        line += std::u16string(1, static_cast<char16_t>(u'0' + k % 10));
    }
    return line;
}

}  // namespace

TEST(ReaderHeader, EachHeaderRuleSetsItsField) {
    RunRows({
        {"file= keeps blanks of the path", {u"file=C:\\jww\\My plan.jww"},
         [](const TJGdata& d) { EXPECT_EQ(d.ZumenFile, u"C:\\jww\\My plan.jww"); }},
        {"file= may be empty", {u"file="}, [](const TJGdata& d) { EXPECT_EQ(d.ZumenFile, u""); }},
        {"hk takes its first value", {u"hk 1.5 9"}, [](const TJGdata& d) { EXPECT_EQ(d.Jikukaku, 1.5); }},
        {"hk without value changes nothing", {u"hk"}, [](const TJGdata& d) { EXPECT_EQ(d.Jikukaku, 0.0); }},
        {"hs sets sixteen scales",
         {u"hs 100 2 3 4 5 6 7 8 9 10 11 12 13 14 15 1e+06"},
         [](const TJGdata& d) {
             // The first slot, one in the middle and the last are checked, and 1e+06 shows that
             // exponent notation is read as a number.
             EXPECT_EQ(d.LGrpScale[0], 100.0);
             EXPECT_EQ(d.LGrpScale[7], 8.0);
             EXPECT_EQ(d.LGrpScale[15], 1e6);
         }},
        {"hs with fifteen values changes no scale", {u"hs 2 2 2 2 2 2 2 2 2 2 2 2 2 2 2"},
         [](const TJGdata& d) {
             // One value short of sixteen refuses the whole line: the scales stay at their initial
             // 1.0 instead of being filled in part.
             for (double scale : d.LGrpScale) EXPECT_EQ(scale, 1.0);
         }},
        {"hzs sets the sheet", {u"hzs 420 297"},
         [](const TJGdata& d) {
             EXPECT_EQ(d.ZumenXsize, 420.0);
             EXPECT_EQ(d.ZumenYsize, 297.0);
         }},
        {"hcw hch hcd hcc fill text types 1 to 10",
         {u"hcw 2 2.5 3 4 5 6 7 8 1.5 10", u"hch 2 2.5 3 4 5 6 7 8 9 10.5",
          u"hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1", u"hcc      1      1      2      x      3      3      4      4      5      5"},
         [](const TJGdata& d) {
             // The first value lands in slot 1, not 0, so the index is the number of the text type
             // and the tenth value goes to Mojisyu[10].
             EXPECT_EQ(d.Mojisyu[1].mw, 2.0);
             EXPECT_EQ(d.Mojisyu[9].mw, 1.5);
             EXPECT_EQ(d.Mojisyu[10].mh, 10.5);
             EXPECT_EQ(d.Mojisyu[3].md, 0.5);
             // A run of blanks counts as one separator, so the third value is the 2 despite the
             // six blanks between the columns.
             EXPECT_EQ(d.Mojisyu[3].mc, 2);
             EXPECT_EQ(d.Mojisyu[4].mc, 0);  // not a number
             EXPECT_EQ(d.Mojisyu[10].mc, 5);
         }},
        {"hcw with nine values is short", {u"hcw 5 5 5 5 5 5 5 5 5"},
         [](const TJGdata& d) { EXPECT_EQ(d.Mojisyu[1].mw, 3.0); }},
        {"bz", {u"bz"}, [](const TJGdata& d) { EXPECT_TRUE(d.Zusun); }},
        {"hn sets the area", {u"hn 7306.10278372591 -2989.07922912206 1 2"},
         [](const TJGdata& d) {
             EXPECT_EQ(d.AreaX1, 7306.10278372591);
             EXPECT_EQ(d.AreaY1, -2989.07922912206);
             EXPECT_EQ(d.AreaX2, 1.0);
             EXPECT_EQ(d.AreaY2, 2.0);
         }},
        {"hrgb stores every value", {Numbers(u"hrgb", 8)},
         [](const TJGdata& d) {
             EXPECT_EQ(d.RGB[1], 1);
             EXPECT_EQ(d.RGB[8], 8);
             // A ninth slot that is still 0 shows that nothing is stored beyond the last value
             // given.
             EXPECT_EQ(d.RGB[9], 0);
         }},
        {"hrgb with seven values is short", {Numbers(u"hrgb", 7)},
         [](const TJGdata& d) { EXPECT_EQ(d.RGB[1], 0); }},
        {"hrgb stops at 356 values", {Numbers(u"hrgb", 380)},
         [](const TJGdata& d) {
             // Slot 355 holds 355 % 10 = 5 and slot 356 holds 6; the other 24 of the 380 values
             // have no slot to go to.
             EXPECT_EQ(d.RGB[355], 5);
             EXPECT_EQ(d.RGB[356], 6);
         }},
        {"lgn names the group of the last lg", {u"lg3", u"lgnWalls  and doors"},
         [](const TJGdata& d) {
             // The double blank in the line comes out as a single one in the name.
             EXPECT_EQ(d.LGrpName[3], u"Walls and doors");
             EXPECT_EQ(d.LGrpName[0], u"");
         }},
        {"lgn before any lg names group 0", {u"lgn基準"},
         [](const TJGdata& d) { EXPECT_EQ(d.LGrpName[0], u"基準"); }},
        {"bare lgn gives an empty name", {u"lg3", u"lgnOld", u"lgn"},
         [](const TJGdata& d) { EXPECT_EQ(d.LGrpName[3], u""); }},
        {"lyn names the layer of the last lg and ly", {u"lg2", u"ly5", u"lyn1F plan"},
         [](const TJGdata& d) { EXPECT_EQ(d.LayName[2 * 16 + 5], u"1F plan"); }},
        {"hp with mark ln", {u"hp3ln 10 20"},
         [](const TJGdata& d) {
             EXPECT_TRUE(d.IPoints[3].flg);
             EXPECT_EQ(d.IPoints[3].x, 10.0);
             EXPECT_EQ(d.IPoints[3].y, 20.0);
             EXPECT_EQ(d.IPoints[3].sta, 2);
             EXPECT_EQ(d.IPointN, 1);
         }},
        {"hp marks and plain numbers",
         {u"hp10-  -90984.2577738658 21250.5480255399", u"hp2   36090.3 1", u"hp7ci 1 2", u"hp8ch 1 2"},
         [](const TJGdata& d) {
             // The mark after the number selects sta: none gives 0, - gives 1, ci gives 3 and ch
             // gives 4, next to the 2 for ln in the row above.
             EXPECT_EQ(d.IPoints[10].sta, 1);
             EXPECT_EQ(d.IPoints[10].x, -90984.2577738658);
             EXPECT_EQ(d.IPoints[2].sta, 0);
             EXPECT_EQ(d.IPoints[2].x, 36090.3);
             EXPECT_EQ(d.IPoints[7].sta, 3);
             EXPECT_EQ(d.IPoints[8].sta, 4);
             EXPECT_EQ(d.IPointN, 4);
         }},
        {"hp numbers 0 and 100 are ignored", {u"hp0 1 2", u"hp100 1 2", u"hp99 1 2"},
         [](const TJGdata& d) {
             // Slots 1 to 99 are usable. Of the three lines just hp99 counts, so a refused number
             // must leave IPointN alone as well as the slot.
             EXPECT_FALSE(d.IPoints[0].flg);
             EXPECT_TRUE(d.IPoints[99].flg);
             EXPECT_EQ(d.IPointN, 1);
         }},
        {"hp with one value is ignored", {u"hp3 10"},
         [](const TJGdata& d) {
             EXPECT_FALSE(d.IPoints[3].flg);
             EXPECT_EQ(d.IPointN, 0);
         }},
        {"hp again overwrites and still counts", {u"hp4 1 2", u"hp4- 5 6"},
         [](const TJGdata& d) {
             EXPECT_EQ(d.IPoints[4].x, 5.0);
             EXPECT_EQ(d.IPoints[4].sta, 1);
             // IPointN counts accepted lines, not distinct slots: slot 4 is written twice, so the
             // count is 2.
             EXPECT_EQ(d.IPointN, 2);
         }},
    });
}

TEST(ReaderHeader, FourTokenLineWithKnownWordBecomesLine) {
    // The word's own rule wants another count, so the line reaches rule 42;
    // the word itself reads as 0.
    for (const char16_t* word : {u"hs", u"hcw", u"hn", u"hrgb", u"ch", u"cs", u"pt", u"sl", u"sc",
                                 u"so", u"hq", u"bogus"}) {
        SCOPED_TRACE(std::u16string(word).size());
        // A fresh model for each word keeps the count at 1 and the segment at index 0.
        TJGdata d;
        I::ParseLine(d, std::u16string(word) + u" 1 2 3");
        ASSERT_EQ(d.EntLineN, 1);
        // The four tokens are read as x1 y1 x2 y2, so "hs 1 2 3" becomes the segment from 0,1 to
        // 2,3.
        EXPECT_EQ(d.EntLine[0].x1, 0.0);
        EXPECT_EQ(d.EntLine[0].y1, 1.0);
        EXPECT_EQ(d.EntLine[0].y2, 3.0);
    }
}

// The counterpart of the case above: these words have rules that accept the values given, so the
// line is used up before the line-segment rule is tried. hzs takes 4 as the width and does not
// mind the extra value, and lg1 still selects group 1 with three values behind it.
TEST(ReaderHeader, FourTokenLineWhoseWordRuleFitsIsNoLine) {
    TJGdata d;
    I::ParseLines(d, {u"hk 1 2 3", u"hzs 4 5 6", u"hp3 1 2 3", u"BL 1 2 blk", u"lg1 2 3 4", u"ci 1 2 3"});
    EXPECT_EQ(d.EntLineN, 0);
    EXPECT_EQ(d.Jikukaku, 1.0);
    EXPECT_EQ(d.ZumenXsize, 4.0);
    EXPECT_TRUE(d.IPoints[3].flg);
    EXPECT_EQ(d.EntBlkN, 1);
    EXPECT_EQ(d.CurLGrp, 1);
    EXPECT_EQ(d.EntCircN, 1);
}

// These lines miss every rule by their number of values, by letter case or by a trailing blank: ci
// is refused with four or six values, sl with five or seven, and HK is not hk. Such a line must be
// passed over without storing an entity.
TEST(ReaderHeader, LinesNoRuleTakesChangeNothing) {
    TJGdata d;
    I::ParseLines(d, {u"hq", u"", u"    ", u"hd", u"ci 1 2 3 4", u"ci 1 2 3 4 5 6", u"ci 1 2 3 ",
                      u"sl 1 2 3 4 5", u"sl 1 2 3 4 5 6 7", u"pt 1 2 3 4", u"HK 1", u"one two three four five"});
    EXPECT_EQ(d.EntN, 0);
    EXPECT_EQ(d.Jikukaku, 0.0);
}

// lgn, lyn and cn$ begin with the shorter commands lg, ly and cn. If lg were tried before lgn,
// lgnName would be taken as a group command and the name would be lost.
TEST(ReaderHeader, LongerWordsWinOverTheirPrefixes) {
    TJGdata d;
    I::ParseLines(d, {u"lgnName", u"lynLayer", u"cn$Font", u"hhp5"});
    EXPECT_EQ(d.LGrpName[0], u"Name");
    EXPECT_EQ(d.LayName[0], u"Layer");
    // The group is 0 by default too, so this value alone proves little; the given flags show that
    // no group command was seen.
    EXPECT_EQ(d.CurLGrp, 0);
    EXPECT_FALSE(I::Reading(d).given.LGrp);  // "lgn" is not a layer-group command
    EXPECT_FALSE(I::Reading(d).given.Lay);
    EXPECT_EQ(I::Font(d), u"Font");
    EXPECT_FALSE(I::Reading(d).given.Mjs);  // "cn$" is not a text-type command
    EXPECT_EQ(I::IPNo(d), 5);
}

// What is stored is the line without its first five characters, the length of "file=", wherever
// the word stands in the token. For "xfile=abc def" that cuts "xfile" and leaves the equals sign
// in the path.
TEST(ReaderHeader, FileWordAnywhereInTheFirstTokenTakesTheLine) {
    TJGdata d;
    I::ParseLine(d, u"xfile=abc def");
    EXPECT_EQ(d.ZumenFile, u"=abc def");
}

// pl opens curve 1 and # closes it. If a header line in between ended the group, the second
// segment would no longer carry curve number 1.
TEST(ReaderHeader, HeaderLinesDoNotCloseACurveGroup) {
    TJGdata d;
    I::ParseLines(d, {u"pl", u"0 0 1 0", u"hk 0", u"lgnX", u"lynY", u"hp1 2 3", u"hcw 1 2 3 4 5 6 7 8 9 10",
                      u"bz", u"file=a", u"1 0 1 1", u"#"});
    ASSERT_EQ(d.EntLineN, 2);
    EXPECT_EQ(d.EntLine[0].CrvNo, 1);
    EXPECT_EQ(d.EntLine[1].CrvNo, 1);
}
