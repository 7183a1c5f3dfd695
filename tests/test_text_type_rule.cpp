// Which arbitrary-size texts take a text type, and the cut of 255-unit texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TextTypeRule.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs AssignTextTypes on a small drawing built in memory and checks which texts took a type, what
// changed in them and what the report counted. A test sets the types in jg.Mojisyu, their ranges
// through SetRanges and the any-colour ticks in JWCset, adds texts with AddText and then calls
// Assign. Types are numbered from 1, but JWCset counts from 0, so type k has its tick at k - 1. A
// range that is not set stays 0 to 0, and such a type takes no text.
struct RuleFixture : testing::Test {
    TJGdata jg;
    TRanges JWWset;
    int JWCset[10] = {};

    RuleFixture() {
        // Every type gets values of its own, type 3 for instance 13, 23, 0.3 and colour 3, so a
        // result shows which type it came from.
        for (int k = 1; k <= 10; ++k) jg.Mojisyu[k] = {10.0 + k, 20.0 + k, 0.1 * k, k};
    }

    void SetRanges(int k, double wLow, double wHigh, double hLow, double hHigh, double dLow,
                   double dHigh) {
        JWWset.Set(RangeKind::Width, k, {wLow, wHigh});
        JWWset.Set(RangeKind::Height, k, {hLow, hHigh});
        JWWset.Set(RangeKind::Spacing, k, {dLow, dHigh});
    }

    TJwwEntText& AddText(int cn, double mw, double mh, double md, int col,
                         const std::u16string& st = u"abc") {
        TJwwEntText t;
        t.cn = cn;
        t.mw = mw;
        t.mh = mh;
        t.md = md;
        t.att.Col = col;
        // Layer, position and font are fixed values that an assignment has to leave as they are.
        t.att.Lay = 5;
        t.x1 = 100.0;
        t.y1 = 200.0;
        t.fo = u"<font>";
        t.st = st;
        // EntTextN, not the size of the list, says how many texts count. Tests set it back to 0 to
        // use slot 0 again, so the list grows only when the slot is not there yet.
        if (static_cast<int>(jg.EntText.size()) <= jg.EntTextN) jg.EntText.resize(jg.EntTextN + 1);
        jg.EntText[jg.EntTextN] = t;
        // A later call may resize the list, so don't keep this reference across calls.
        return jg.EntText[jg.EntTextN++];
    }

    TextTypeReport Assign() { return AssignTextTypes(jg, JWWset, JWCset); }
};

TEST_F(RuleFixture, MatchingTextTakesTypeSizesAndColourAndKeepsTheRest) {
    jg.Mojisyu[3] = {3.0, 3.0, 0.5, 2};
    // A spacing range of 0 to 0 still takes a spacing of exactly 0, because both its bounds are
    // in. The text then gets the type's own spacing of 0.5, though that lies outside the range.
    SetRanges(3, 3.0, 4.0, 3.0, 4.0, 0.0, 0.0);
    AddText(0, 3.5, 3.5, 0.0, 2, u"内容");
    const TextTypeReport report = Assign();

    const TJwwEntText& t = jg.EntText[0];
    EXPECT_EQ(t.cn, 3);
    EXPECT_EQ(t.mw, 3.0);
    EXPECT_EQ(t.mh, 3.0);
    EXPECT_EQ(t.md, 0.5);
    EXPECT_EQ(t.att.Col, 2);
    EXPECT_EQ(t.att.Lay, 5);
    EXPECT_EQ(t.x1, 100.0);
    EXPECT_EQ(t.y1, 200.0);
    EXPECT_EQ(t.fo, u"<font>");
    EXPECT_EQ(t.st, u"内容");
    EXPECT_EQ(report.converted, 1);
    EXPECT_EQ(report.perType[3], 1);
    EXPECT_EQ(report.textsRead, 1);
}

// Width and height: lower bound in, upper bound out; spacing: both in.
TEST_F(RuleFixture, BoundsOfEachRange) {
    struct Row {
        const char* name;
        double mw, mh, md;
        bool converts;
    };
    const Row rows[] = {
        {"inside", 3.5, 3.5, 0.2, true},
        {"width at lower bound", 3.0, 3.5, 0.2, true},
        {"width just below lower bound", 2.9999999999, 3.5, 0.2, false},
        {"width at upper bound", 4.0, 3.5, 0.2, false},
        {"width just below upper bound", 3.9999999999, 3.5, 0.2, true},
        {"height at lower bound", 3.5, 3.0, 0.2, true},
        {"height at upper bound", 3.5, 4.0, 0.2, false},
        {"height just below lower bound", 3.5, 2.9999999999, 0.2, false},
        {"spacing at lower bound", 3.5, 3.5, 0.1, true},
        {"spacing at upper bound", 3.5, 3.5, 0.3, true},
        {"spacing below lower bound", 3.5, 3.5, 0.0999999999, false},
        {"spacing above upper bound", 3.5, 3.5, 0.3000000001, false},
    };
    jg.Mojisyu[3] = {3.0, 3.0, 0.5, 2};
    SetRanges(3, 3.0, 4.0, 3.0, 4.0, 0.1, 0.3);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jg.EntTextN = 0;
        AddText(0, row.mw, row.mh, row.md, 2);
        Assign();
        EXPECT_EQ(jg.EntText[0].cn, row.converts ? 3 : 0);
        // A text that isn't taken must keep its own size, not just its type 0.
        if (!row.converts) {
            EXPECT_EQ(jg.EntText[0].mw, row.mw);
        }
    }
}

TEST_F(RuleFixture, ColourMustMatchUnlessAnyColourIsTicked) {
    jg.Mojisyu[3] = {3.0, 3.0, 0.5, 2};
    SetRanges(3, 3.0, 4.0, 3.0, 4.0, 0.0, 1.0);
    AddText(0, 3.5, 3.5, 0.5, 7);
    Assign();
    EXPECT_EQ(jg.EntText[0].cn, 0);
    EXPECT_EQ(jg.EntText[0].att.Col, 7);

    // Index 2 is the tick of type 3. The first run left the text at type 0, so the second can
    // still take it, and its colour then changes from 7 to the type's 2.
    JWCset[2] = 1;
    Assign();
    EXPECT_EQ(jg.EntText[0].cn, 3);
    EXPECT_EQ(jg.EntText[0].att.Col, 2);
}

TEST_F(RuleFixture, LowestMatchingTypeWins) {
    for (int k : {2, 5}) {
        jg.Mojisyu[k].mc = 4;
        SetRanges(k, 0.0, 100.0, 0.0, 100.0, 0.0, 100.0);
    }
    // Type 1 fits by size but not by colour; the search goes on to type 2.
    jg.Mojisyu[1].mc = 9;
    SetRanges(1, 0.0, 100.0, 0.0, 100.0, 0.0, 100.0);
    AddText(0, 3.0, 3.0, 1.0, 4);
    const TextTypeReport report = Assign();
    EXPECT_EQ(jg.EntText[0].cn, 2);
    EXPECT_EQ(jg.EntText[0].mw, jg.Mojisyu[2].mw);
    EXPECT_EQ(report.perType[2], 1);
    EXPECT_EQ(report.perType[5], 0);
}

TEST_F(RuleFixture, TextsWithATypeAreNeverRetyped) {
    for (int k = 1; k <= 10; ++k) SetRanges(k, 0.0, 100.0, 0.0, 100.0, 0.0, 100.0);
    // With type 1 open to any colour and all ranges wide, only the type they already have keeps
    // these two texts from being taken. They still count as read.
    JWCset[0] = 1;
    AddText(4, 3.0, 3.0, 1.0, 4);
    AddText(11, 3.0, 3.0, 1.0, 4);
    const TextTypeReport report = Assign();
    EXPECT_EQ(jg.EntText[0].cn, 4);
    EXPECT_EQ(jg.EntText[0].mw, 3.0);
    EXPECT_EQ(jg.EntText[1].cn, 11);
    EXPECT_EQ(report.converted, 0);
    EXPECT_EQ(report.textsRead, 2);
}

TEST_F(RuleFixture, ZeroRangesConvertNothing) {
    // Size and colour equal those of type 1, so only the range can refuse: 0 is not below the
    // upper bound 0.
    AddText(0, 0.0, 0.0, 0.0, 1);
    jg.Mojisyu[1] = {0.0, 0.0, 0.0, 1};
    const TextTypeReport report = Assign();
    EXPECT_EQ(jg.EntText[0].cn, 0);
    EXPECT_EQ(report.converted, 0);
}

TEST_F(RuleFixture, DimensionTextsAreLeftAlone) {
    SetRanges(1, 0.0, 100.0, 0.0, 100.0, 0.0, 100.0);
    JWCset[0] = 1;
    TJwwEntDim dim;
    dim.txt.cn = 0;
    dim.txt.mw = 3.0;
    dim.txt.mh = 3.0;
    // This text would meet type 1's range and has the length that gets cut, so it shows that a
    // dimension's text is spared both steps and isn't counted either.
    dim.txt.st = std::u16string(255, u'寸');
    jg.EntDim.resize(1);
    jg.EntDim[0] = dim;
    jg.EntDimN = 1;
    const TextTypeReport report = Assign();
    EXPECT_EQ(jg.EntDim[0].txt.cn, 0);
    EXPECT_EQ(jg.EntDim[0].txt.st.size(), 255u);
    EXPECT_EQ(report.textsRead, 0);
}

TEST_F(RuleFixture, ReportCountsEachType) {
    for (int k : {1, 3}) {
        // Type 1 takes widths from 10 up to 20 and type 3 from 30 up to 40. Of the widths below,
        // 12 goes to type 1, 35 and 31 to type 3, and 99 to none. The last text fits type 1 but
        // already has type 2, so it is read and not converted.
        SetRanges(k, 10.0 * k, 10.0 * k + 10.0, 0.0, 100.0, 0.0, 100.0);
        JWCset[k - 1] = 1;
    }
    AddText(0, 12.0, 1.0, 0.0, 1);
    AddText(0, 35.0, 1.0, 0.0, 1);
    AddText(0, 31.0, 1.0, 0.0, 1);
    AddText(0, 99.0, 1.0, 0.0, 1);
    AddText(2, 12.0, 1.0, 0.0, 1);
    const TextTypeReport report = Assign();
    EXPECT_EQ(report.textsRead, 5);
    EXPECT_EQ(report.converted, 3);
    EXPECT_EQ(report.perType[1], 1);
    EXPECT_EQ(report.perType[3], 2);
}

// Only contents of exactly 255 units are cut, to at most 255 bytes, whatever
// the text's type; half a surrogate pair never survives the cut.
TEST_F(RuleFixture, ContentOfExactly255UnitsIsCutTo255Bytes) {
    const std::u16string pair = u"\U0001F600";
    struct Row {
        const char* name;
        int cn;
        std::u16string content;
        std::u16string expected;
    };
    // A full-width character takes two bytes, so 127 of them make 254 and one more would make 256.
    // Each half of a surrogate pair counts two bytes as well: after 126 wide characters, at 252,
    // only the first half would fit, so the whole pair goes. After 125 the pair ends at 254 and
    // leaves room for one a. The cut ends the text there; narrower characters further on are not
    // pulled forward.
    const Row rows[] = {
        {"255 full-width", 0, std::u16string(255, u'字'), std::u16string(127, u'字')},
        {"255 full-width in a typed text", 4, std::u16string(255, u'字'),
         std::u16string(127, u'字')},
        {"255 half-width", 0, std::u16string(255, u'a'), std::u16string(255, u'a')},
        {"255 half-width katakana", 0, std::u16string(255, u'\uFF71'),
         std::u16string(255, u'\uFF71')},
        {"256 full-width", 0, std::u16string(256, u'字'), std::u16string(256, u'字')},
        {"254 full-width", 0, std::u16string(254, u'字'), std::u16string(254, u'字')},
        {"mixed: a wide character past the budget stops the run", 0,
         std::u16string(254, u'a') + u'字', std::u16string(254, u'a')},
        {"surrogate pair split by the budget", 0,
         std::u16string(126, u'字') + pair + std::u16string(127, u'a'),
         std::u16string(126, u'字')},
        {"surrogate pair just inside the budget", 0,
         std::u16string(125, u'字') + pair + std::u16string(128, u'a'),
         std::u16string(125, u'字') + pair + u'a'},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        jg.EntTextN = 0;
        // No ranges are set here, so the cut is seen to work without any type being assigned.
        AddText(row.cn, 1.0, 1.0, 0.0, 1, row.content);
        Assign();
        EXPECT_EQ(jg.EntText[0].st, row.expected);
    }
}

TEST_F(RuleFixture, EmptyTextListIsFine) {
    const TextTypeReport report = Assign();
    EXPECT_EQ(report.textsRead, 0);
    EXPECT_EQ(report.converted, 0);
}

}  // namespace
