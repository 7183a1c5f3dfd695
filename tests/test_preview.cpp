// The preview of OK: the census of a selection's arbitrary sizes, its counts
// against what OK then does, what the window says about them, and the list.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/BoundText.h"
#include "app/CountText.h"
#include "app/OkSequence.h"
#include "app/PreviewSummary.h"
#include "app/RangePresets.h"
#include "app/SizeCensus.h"
#include "app/SizeList.h"
#include "cli/ModelJson.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

// Text types 2 .. 10 wide, type 3: 3 x 3, spacing 0.5, colour 2.
const char* const kHeader =
    "hq\r\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 10\r\n"
    "hch 2 2.5 3 4 5 6 7 8 9 10\r\n"
    "hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1\r\n"
    "hcc 1 1 2 2 3 3 4 4 5 5\r\n";

// Near type 3: two texts of one size, one on type 3's own size, one in
// another colour; -0 and 0 as one size; a text of type 4; one far too big.
const char* const kTexts =
    "cn0 3.1 3.2 0.5 2\r\n"
    "ch 0 0 1 0 \"a\r\n"
    "ch 0 1 1 0 \"b\r\n"
    "cn0 3 3 0.5 2\r\n"
    "ch 0 2 1 0 \"c\r\n"
    "cn0 3.1 3.1 0.5 7\r\n"
    "ch 0 3 1 0 \"d\r\n"
    "cn0 -0 0 0 1\r\n"
    "ch 0 4 1 0 \"e\r\n"
    "cn0 0 -0 0 1\r\n"
    "ch 0 5 1 0 \"f\r\n"
    "cn4\r\n"
    "ch 0 6 1 0 \"typed\r\n"
    "cn0 50 50 0 1\r\n"
    "ch 0 7 1 0 \"g\r\n";

// Puts the text into a scratch file and loads it with OpenTempFile, so the tests work on a model
// that went through the real reader. The caller owns the model. A failed read is reported but a
// model is still returned, because gtest's ASSERT macros cannot be used in a function that returns
// a value.
std::unique_ptr<TJGdata> Read(const std::string& name, const std::string& text) {
    const std::u16string file = ScratchFolder("preview-" + name) + u"JWC_TEMP.TXT";
    WriteBytes(file, text);
    auto jg = std::make_unique<TJGdata>();
    EXPECT_TRUE(jg->OpenTempFile(file));
    return jg;
}

using SizeKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, int>;
// Raw doubles would not do as map keys: a NaN is neither less than nor equal to anything, which
// breaks the map's ordering. SizeOrderKey turns each into an integer that sorts, with -0 and 0
// alike.
SizeKey KeyOf(const TTextSize& s) {
    return {SizeOrderKey(s.mw), SizeOrderKey(s.mh), SizeOrderKey(s.md), s.col};
}

// The two inputs that the preview and OK share. A tick for type k is at JWCset[k - 1], and 1 there
// lets the type take texts of another colour. Everything starts at 0.
struct Choice {
    TRanges JWWset;
    int JWCset[10] = {};
};

// The preview's counts against OK on a copy of the same model: the report,
// and the type of every text.
void ExpectPreviewIsWhatOkDoes(const TJGdata& jg, const Choice& choice) {
    // The whole model is compared as JSON, so a change to any part that the JSON holds shows, not
    // just one to the texts.
    const std::string before = ModelJson(jg);
    const TSizeCensus census = TakeCensus(jg);
    EXPECT_EQ(ModelJson(jg), before) << "the census changed the model";
    TCensusCount count;
    CountTypes(census, choice.JWWset, choice.JWCset, count);

    // OK changes the text types in place. Working on a copy keeps jg as the record of what each
    // text was before.
    TJGdata ok(jg);
    TextTypeReport report;
    // ASSERT leaves this helper, not the test that called it, so a caller's loop goes on with its
    // next choice.
    ASSERT_TRUE(RunOkSequence(ok, choice.JWWset, choice.JWCset, u"", false, report));
    EXPECT_EQ(count.report.textsRead, report.textsRead);
    EXPECT_EQ(count.report.converted, report.converted);
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(count.report.perType[k], report.perType[k]) << "type " << k;

    // Maps each size to its place in the census, which is also its place in count.typeOf. Two
    // entries with the same key would overwrite one another here.
    std::map<SizeKey, int> entries;
    for (std::size_t i = 0; i < census.sizes.size(); ++i) entries[KeyOf(census.sizes[i].size)] = static_cast<int>(i);
    int arbitrary = 0;
    for (int i = 0; i < jg.EntTextN; ++i) {
        const TJwwEntText& t = jg.EntText[i];
        // A text that already has a type is not a candidate: OK must leave its number as it was,
        // and it is not looked up in the census.
        if (t.cn != 0) {
            EXPECT_EQ(ok.EntText[i].cn, t.cn) << "a typed text changed";
            continue;
        }
        ++arbitrary;
        // The size comes from the model before OK, since that is what the census was taken from.
        const auto entry = entries.find(KeyOf({t.mw, t.mh, t.md, t.att.Col}));
        ASSERT_NE(entry, entries.end()) << "text " << i << " is in no census entry";
        // The check also covers texts that no type takes: typeOf is 0 for them, and cn stays 0.
        EXPECT_EQ(ok.EntText[i].cn, count.typeOf[entry->second]) << "text " << i;
    }
    // The totals are counted here from the texts themselves, so a text that the census dropped or
    // counted twice shows even if the types agree.
    EXPECT_EQ(census.arbitraryTexts, arbitrary);
    EXPECT_EQ(census.typedTexts, jg.EntTextN - arbitrary);
}

TEST(Preview, CountsAreWhatOkDoesWithTheSameRangesAndTicks) {
    const auto jg = Read("cases", std::string(kHeader) + kTexts);
    // The number in converted is a count of texts, not of sizes. It is written out because
    // comparing the preview with OK would also pass if both were wrong in the same way.
    struct Row {
        const char* name;
        std::function<void(Choice&)> choose;
        int converted;
    };
    // Seven of the texts have no type: a to g. With all ranges 0 even the texts of size 0 stay,
    // because a width must be below its upper bound and 0 is not below 0.
    const Row rows[] = {
        {"every range 0", [](Choice&) {}, 0},
        {"type 3 in its colour", [](Choice& c) { SetRangesAround(c.JWWset, 3, 3); }, 3},
        {"type 3 with any colour",
         [](Choice& c) {
             SetRangesAround(c.JWWset, 3, 3);
             // The tick lets in text d, whose colour 7 is not type 3's colour 2, and raises the
             // count from 3 to 4.
             c.JWCset[3 - 1] = 1;
         },
         4},
        {"width's upper bound is out",
         [](Choice& c) {
             SetRangesAround(c.JWWset, 3, 3);
             // Texts a and b are exactly 3.1 wide and drop out; c, at 3, is left.
             c.JWWset.Set(RangeKind::Width, 3, {3, 3.1});
         },
         1},
        {"width's lower bound is in",
         [](Choice& c) {
             SetRangesAround(c.JWWset, 3, 3);
             // Now 3.1 is the lower bound, so a and b are in while c, at 3, is below it. Text d is
             // 3.1 wide too but still fails by colour.
             c.JWWset.Set(RangeKind::Width, 3, {3.1, 3.5});
         },
         2},
        {"spacing's upper bound is in",
         [](Choice& c) {
             SetRangesAround(c.JWWset, 3, 3);
             // The spacing of a, b and c is exactly 0.5. Unlike width and height, spacing takes
             // its upper bound in, so all three stay.
             c.JWWset.Set(RangeKind::Spacing, 3, {0, 0.5});
         },
         3},
        {"first match wins",
         [](Choice& c) {
             // Both types match all seven texts, and the wider type number is set first. Each text
             // must be counted once, and the comparison with OK checks which of the two types it
             // gets.
             for (int k : {5, 2}) {
                 for (RangeKind kind : {RangeKind::Width, RangeKind::Height, RangeKind::Spacing})
                     c.JWWset.Set(kind, k, {-100, 100});
                 c.JWCset[k - 1] = 1;
             }
         },
         7},
        {"-0 and 0 are one size",
         [](Choice& c) {
             // Takes e and f, whose widths and heights are 0 or -0. The spacing range is left at 0
             // to 0, which still takes a spacing of 0 because both of its ends are in.
             c.JWWset.Set(RangeKind::Width, 1, {0, 0.1});
             c.JWWset.Set(RangeKind::Height, 1, {0, 0.1});
         },
         2},
        {"midpoint preset", [&](Choice& c) { ReadRangeTexts(MidpointPreset(*jg), c.JWWset); }, 3},
        {"tolerance preset with type 3 ticked",
         [&](Choice& c) {
             // Type 3 gets width 2.8 to 3.2, height 2.7 to 3.3 and spacing 0.5 to 0.5. A tolerance
             // of 0 works for spacing alone: for width or height it would leave an empty range.
             // The tick adds d to a, b and c.
             ReadRangeTexts(TolerancePreset(*jg, {0.2, 0.3, 0}), c.JWWset);
             c.JWCset[3 - 1] = 1;
         },
         4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Choice choice;
        row.choose(choice);
        ExpectPreviewIsWhatOkDoes(*jg, choice);
        TCensusCount count;
        // Counted again because the helper keeps its count to itself and compares it with OK only.
        CountTypes(TakeCensus(*jg), choice.JWWset, choice.JWCset, count);
        EXPECT_EQ(count.report.converted, row.converted);
    }
}

// Many sizes: some on a type's own size, some near, some far, some repeated,
// in every colour, with typed texts among them.
std::string ManySizes() {
    std::string text = kHeader;
    // A fixed start value gives the same file on each run, so a failure can be repeated.
    unsigned state = 417;
    auto next = [&state](unsigned n) {
        // Unsigned arithmetic wraps by definition, so overflow is harmless here. The result uses
        // the upper bits because the low bits of such a generator repeat after a few steps.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        if (next(10) == 0) {
            text += "cn" + std::to_string(1 + next(10)) + "\r\n";
        } else {
            const int k = 1 + static_cast<int>(next(10));
            // About one width in three is a whole number from 3 to 12, and 3 to 10 are widths of
            // types in the header. The rest are tenths from 0 to 13.9, which fall on, near and
            // between the bounds.
            const double w = next(3) == 0 ? 2 + k : 0.1 * next(140);
            const double h = next(3) == 0 ? w : 0.1 * next(140);
            const double d = 0.5 * next(3);
            // Colours run from 1 to 9 while the header's types use 1 to 5, so some texts can be
            // taken only by a type whose tick is set.
            text += "cn0 " + Utf8(FloatToText(w)) + " " + Utf8(FloatToText(h)) + " " +
                    Utf8(FloatToText(d)) + " " + std::to_string(1 + next(9)) + "\r\n";
        }
        text += "ch " + std::to_string(i) + " 0 1 0 \"t\r\n";
    }
    return text;
}

TEST(Preview, CountsAreWhatOkDoesOnAFileOfManySizes) {
    const auto jg = Read("many", ManySizes());
    const TSizeCensus census = TakeCensus(*jg);
    // These three checks guard the test data: many different sizes, at least one shared by several
    // texts, and enough typed texts. Without them a change to ManySizes could leave the comparison
    // with little to compare.
    EXPECT_GT(census.sizes.size(), 1000u);
    EXPECT_LT(census.sizes.size(), static_cast<std::size_t>(census.arbitraryTexts));
    EXPECT_GT(census.typedTexts, 100);

    Choice midpoint;
    ReadRangeTexts(MidpointPreset(*jg), midpoint.JWWset);
    // Has the same ranges as midpoint and differs in the ticks alone.
    Choice allColours = midpoint;
    for (int& tick : allColours.JWCset) tick = 1;
    Choice tolerance;
    ReadRangeTexts(TolerancePreset(*jg, {0.5, 0.5, 0.5}), tolerance.JWWset);
    // Ticks types 1, 5 and 10, so types that ignore colour and types that go by it compete in one
    // run.
    tolerance.JWCset[0] = tolerance.JWCset[4] = tolerance.JWCset[9] = 1;
    for (const Choice* choice : {&midpoint, &allColours, &tolerance}) {
        SCOPED_TRACE(choice == &midpoint ? "midpoint" : choice == &allColours ? "all colours" : "tolerance");
        ExpectPreviewIsWhatOkDoes(*jg, *choice);
    }
}

// Sizes from the builders may be anything a double holds.
TEST(SizeCensus, SortsEveryDoubleWithMinusZeroAsZero) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TJGdata jg;
    // Ten widths but eight sizes: nan comes twice, and -0.0 and 0.0 count as one. 5e-324 is the
    // smallest double above 0 and must not be merged with it.
    for (double w : {nan, 1.0, -0.0, inf, -1.0, 0.0, nan, -inf, 5e-324, -nan}) {
        // A_Mjs sets the size that the following A_Text takes, so the order of the two calls
        // matters.
        jg.A_Mjs(0, w, 2.0, 0.0, 3, 0);
        jg.A_Text(0, 0, 0, 1, 0, u"t");
    }
    const TSizeCensus census = TakeCensus(jg);
    ASSERT_EQ(census.sizes.size(), 8u);
    EXPECT_EQ(census.arbitraryTexts, 10);
    // NaNs have fixed places by their sign, one before -inf and the other after inf, so the order
    // is total even though < cannot place them.
    const double widths[] = {-nan, -inf, -1.0, 0.0, 5e-324, 1.0, inf, nan};
    const int texts[] = {1, 1, 1, 2, 1, 1, 1, 2};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        const double w = census.sizes[i].size.mw;
        EXPECT_EQ(std::isnan(w), std::isnan(widths[i]));
        if (!std::isnan(w)) {
            EXPECT_EQ(w, widths[i]);
        }
        // Comparing with == cannot tell -0 from 0 or one NaN from another; the sign bit can. It
        // also shows that the merged zero is listed as +0 although -0.0 was added first.
        EXPECT_EQ(std::signbit(w), std::signbit(widths[i]));
        EXPECT_EQ(census.sizes[i].texts, texts[i]);
    }

    // Nothing takes a NaN, in the preview as in OK.
    Choice all;
    for (int k = 1; k <= 10; ++k)
        for (RangeKind kind : {RangeKind::Width, RangeKind::Height, RangeKind::Spacing})
            all.JWWset.Set(kind, k, {-1000, 1000});
    ExpectPreviewIsWhatOkDoes(jg, all);
}

TEST(SizeCensus, SizesGoByWidthHeightSpacingThenColour) {
    TJGdata jg;
    // The list is out of order and has ties at each level: three sizes share width 1 and height 2,
    // and two of those differ by colour alone. The first and last are the same size.
    const TTextSize sizes[] = {{2, 1, 0, 5}, {1, 3, 0, 1}, {1, 2, 1, 1}, {1, 2, 0, 9}, {1, 2, 0, 4}, {2, 1, 0, 5}};
    for (const TTextSize& s : sizes) {
        jg.A_Mjs(0, s.mw, s.mh, s.md, s.col, 0);
        jg.A_Text(0, 0, 0, 1, 0, u"t");
    }
    // This text has the measures and colour of an expected entry but type 3, so it must count as
    // typed and add nothing to that entry.
    jg.A_Mjs(3, 1, 2, 0, 4, 0);
    jg.A_Text(0, 0, 0, 1, 0, u"typed");
    const TSizeCensus census = TakeCensus(jg);
    ASSERT_EQ(census.sizes.size(), 5u);
    const SizeKey expected[] = {KeyOf({1, 2, 0, 4}), KeyOf({1, 2, 0, 9}), KeyOf({1, 2, 1, 1}), KeyOf({1, 3, 0, 1}),
                                KeyOf({2, 1, 0, 5})};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(KeyOf(census.sizes[i].size), expected[i]) << i;
    EXPECT_EQ(census.sizes[4].texts, 2);
    EXPECT_EQ(census.typedTexts, 1);
}

// Every text is 1.5 but those a row gives, so lower and upper bounds are
// equal, which is no trouble: every bound is 0 at the first start.
TEST(CheckRangeTexts, RefusedBoundsComeBeforeTextsThatAreNotNumbersBeforeInvertedRanges) {
    // The texts replace the default at the bound indexes given; index is the bound to be pointed
    // out, or -1 when there is none.
    struct Row {
        const char* name;
        std::vector<std::pair<int, std::u16string>> texts;
        BoundTrouble trouble;
        int index;
    };
    // The order of checks matters in the "word" row: "abc" reads as 0, below its lower bound 1.5,
    // yet it is reported as not a number. A blank text also reads as 0 but is left out of the
    // inversion check. An inverted pair is named by its lower bound, so changing 59 reports 58.
    // Among equal troubles the lowest index wins, whatever the order in the row.
    const Row rows[] = {
        {"all numbers", {}, BoundTrouble::None, -1},
        {"empty", {{5, u""}}, BoundTrouble::None, -1},
        {"blanks", {{5, u"  "}}, BoundTrouble::None, -1},
        {"ideographic blank", {{5, u"　"}}, BoundTrouble::None, -1},
        {"word", {{5, u"abc"}}, BoundTrouble::NotANumber, 5},
        {"full-width digits", {{5, u"１２"}}, BoundTrouble::None, -1},
        {"full-width minus and point", {{4, u"－１．５"}}, BoundTrouble::None, -1},
        {"beyond any double", {{7, u"1e400"}}, BoundTrouble::NotANumber, 7},
        {"first of two words", {{9, u"x"}, {5, u"y"}}, BoundTrouble::NotANumber, 5},
        {"below -1000", {{3, u"-1000.5"}}, BoundTrouble::Refused, 3},
        {"full-width beyond 1000", {{3, u"１２００"}}, BoundTrouble::Refused, 3},
        {"refusal after a word", {{5, u"abc"}, {9, u"2000"}}, BoundTrouble::Refused, 9},
        {"1000 itself", {{9, u"1000"}}, BoundTrouble::None, -1},
        {"lower above upper", {{24, u"2"}}, BoundTrouble::Inverted, 24},
        {"upper below lower", {{59, u"-1"}}, BoundTrouble::Inverted, 58},
        {"an empty bound is being typed", {{24, u"2"}, {25, u""}}, BoundTrouble::None, -1},
        {"first of two inverted", {{40, u"-1"}, {45, u"1"}, {24, u"2"}}, BoundTrouble::Inverted, 24},
        {"word before inverted", {{24, u"2"}, {30, u"x"}}, BoundTrouble::NotANumber, 30},
        {"refusal before inverted", {{24, u"2"}, {30, u"2000"}}, BoundTrouble::Refused, 30},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RangeTexts texts;
        texts.fill(u"1.5");
        for (const auto& [index, text] : row.texts) texts[index] = text;
        const TBoundCheck check = CheckRangeTexts(texts);
        EXPECT_EQ(check.trouble, row.trouble);
        EXPECT_EQ(check.index, row.index);
        // The preview counts with what OK reads, refused values included.
        const TRanges read = RangesAsRead(texts);
        // RangesAsRead fills all bounds, while ReadRangeTexts stops at the first one outside the
        // limits. The preview can thus go on with a value that OK would refuse.
        for (int i = 0; i < TRanges::Count; ++i) EXPECT_EQ(read[i], BoundValue(texts[i])) << i;
    }
}

TEST(PreviewSummary, SaysWhatOkWillConvertAndWhatStays) {
    struct Row {
        int arbitrary, typed, converted;
        const char16_t* text;
    };
    // The first line depends on whether none, some or all of the arbitrary texts are converted.
    // The second appears when there are typed texts, and a selection with no text at all has a
    // message of its own.
    const Row rows[] = {
        {0, 0, 0, u"選択範囲に文字はありません"},
        {0, 15, 0, u"任意サイズの文字はありません\n（文字種付きの文字 15 個はそのまま）"},
        {25, 0, 12, u"任意サイズの文字 25 個のうち 12 個を変換します"},
        {25, 15, 12, u"任意サイズの文字 25 個のうち 12 個を変換します\n（文字種付きの文字 15 個はそのまま）"},
        {25, 0, 0, u"任意サイズの文字 25 個のうち、変換するものはありません"},
        {25, 3, 25, u"任意サイズの文字 25 個をすべて変換します\n（文字種付きの文字 3 個はそのまま）"},
        {250000, 1200, 200000,
         u"任意サイズの文字 250,000 個のうち 200,000 個を変換します\n（文字種付きの文字 1,200 個はそのまま）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.text));
        TSizeCensus census;
        // The totals are set by hand and sizes stays empty, so the summary must work from the
        // totals and not from the list.
        census.arbitraryTexts = row.arbitrary;
        census.typedTexts = row.typed;
        TextTypeReport report;
        report.converted = row.converted;
        EXPECT_EQ(PreviewSummaryText(census, report), row.text);
    }
}

TEST(CountText, ThousandsInGroupsOfThree) {
    // The sign must not count as a digit, or -999 would get a comma. The lowest int is written as
    // a subtraction because 2147483648 does not fit an int, and turning its sign round inside int
    // would overflow.
    const std::pair<int, const char16_t*> rows[] = {
        {0, u"0"},           {999, u"999"},           {1000, u"1,000"},
        {200000, u"200,000"}, {1234567, u"1,234,567"}, {-1000, u"-1,000"},
        {-999, u"-999"},     {2147483647, u"2,147,483,647"}, {-2147483647 - 1, u"-2,147,483,648"},
    };
    for (const auto& [n, text] : rows) EXPECT_EQ(CountText(n), text) << n;
}

TEST(PreviewSummary, NamesTheBoundByTypeKindAndEndWithTheTextAsTyped) {
    RangeTexts texts;
    texts.fill(u"0");
    const int widthUpper3 = BoundIndex({RangeKind::Width, 3, true});
    const int spacingLower10 = BoundIndex({RangeKind::Spacing, 10, false});
    const int heightLower1 = BoundIndex({RangeKind::Height, 1, false});
    texts[widthUpper3] = u"1200";
    texts[spacingLower10] = u"1..2";
    texts[heightLower1] = u"-2000";
    // The message quotes the text from the table, not the value read from it. Type numbers of one
    // digit are written full-width, while 10 is half-width.
    EXPECT_EQ(BoundTroubleText({BoundTrouble::Refused, widthUpper3}, texts),
              u"文字種３の横の上限「1200」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）");
    EXPECT_EQ(BoundTroubleText({BoundTrouble::Refused, heightLower1}, texts),
              u"文字種１の縦の下限「-2000」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）");
    EXPECT_EQ(BoundTroubleText({BoundTrouble::NotANumber, spacingLower10}, texts),
              u"文字種10の間隔の下限「1..2」は数値として読めません\n（OK では 0 として扱います）");
    // A lower bound comes directly before its upper, so one index is enough for the message to
    // quote both texts. The full-width digit is quoted unchanged.
    texts[widthUpper3 - 1] = u"４";
    texts[widthUpper3] = u"3";
    EXPECT_EQ(BoundTroubleText({BoundTrouble::Inverted, widthUpper3 - 1}, texts),
              u"文字種３の横の下限「４」が上限「3」より大きくなっています\n（このままでは文字種３に変換される文字はありません）");
    // A default check means no trouble and gives an empty text, not a message.
    EXPECT_EQ(BoundTroubleText({}, texts), u"");
}

// A bound its box cuts (a preset wrote 1.59375) is named whole, in place of
// the line about typed texts; a bound to point out still comes first.
TEST(PreviewSummary, NamesABoundItsBoxCutsWithItsWholeText) {
    const int widthUpper3 = BoundIndex({RangeKind::Width, 3, true});
    const int spacingLower10 = BoundIndex({RangeKind::Spacing, 10, false});
    TSizeCensus census;
    census.arbitraryTexts = 9;
    census.typedTexts = 10;
    TextTypeReport report;
    report.converted = 5;
    struct Row {
        const char* name;
        std::vector<std::pair<int, const char16_t*>> bounds;
        bool read;
        const char16_t* summary;
    };
    // The limit lies between six and seven characters, the point included. With several cut bounds
    // the lowest index is named, here 5 before 59 although it is listed second, and the message
    // counts the others. "-1000.5" is also seven long, but being refused comes before being cut.
    const Row rows[] = {
        {"six characters show whole", {{widthUpper3, u"2.4375"}}, true,
         u"任意サイズの文字 9 個のうち 5 個を変換します\n（文字種付きの文字 10 個はそのまま）"},
        {"seven are cut", {{widthUpper3, u"1.59375"}}, true,
         u"任意サイズの文字 9 個のうち 5 個を変換します\n文字種３の横の上限は 1.59375 です（欄に入りきらない桁があります）"},
        {"the first of several", {{spacingLower10 + 1, u"123.249"}, {widthUpper3, u"1.59375"}}, true,
         u"任意サイズの文字 9 個のうち 5 個を変換します\n文字種３の横の上限は 1.59375 です（ほかにも欄に入りきらない値が 1 つあります）"},
        {"nothing read", {{widthUpper3, u"1.59375"}}, false,
         u"文字種３の横の上限は 1.59375 です（欄に入りきらない桁があります）"},
        {"a bound OK refuses first", {{widthUpper3, u"1.59375"}, {spacingLower10, u"-1000.5"}}, true,
         u"文字種10の間隔の下限「-1000.5」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RangeTexts texts;
        texts.fill(u"0");
        for (const auto& [index, text] : row.bounds) texts[index] = text;
        // A null report stands for nothing read: the line with the counts is left out and the cut
        // bound is still named.
        EXPECT_EQ(SummaryText(CheckRangeTexts(texts), texts, census, row.read ? &report : nullptr),
                  row.summary);
    }
}

TEST(SizeList, SortsByAnyColumnBothWaysWithTiesInCensusOrder) {
    TJGdata jg;
    // Type k is k by k with spacing 0 and colour 1, so it is plain which condition a size fails.
    for (int k = 1; k <= 10; ++k) jg.Mojisyu[k] = {double(k), double(k), 0, 1};
    // Census order: widths 1, 2, 2, 3 (colours 7 and 1 for width 2).
    const TTextSize sizes[] = {{3, 3, 0, 1}, {2, 9, 0.5, 7}, {1, 1, 0, 1}, {2, 9, 0.5, 1}, {2, 9, 0.5, 1}};
    for (const TTextSize& s : sizes) {
        jg.A_Mjs(0, s.mw, s.mh, s.md, s.col, 0);
        jg.A_Text(0, 0, 0, 1, 0, u"t");
    }
    const TSizeCensus census = TakeCensus(jg);
    ASSERT_EQ(census.sizes.size(), 4u);
    Choice choice;  // type 3 takes width 3, type 1 width 1; the others none
    // Type 1 takes widths from 0.5 up to 1.5 and type 3 from 2.5 up to 3.5, so width 2 falls
    // between them. The spacing ranges stay 0 to 0, which the two sizes with spacing 0.5 fail as
    // well.
    for (int k : {1, 3}) {
        choice.JWWset.Set(RangeKind::Width, k, {k - 0.5, k + 0.5});
        choice.JWWset.Set(RangeKind::Height, k, {0, 10});
    }
    TCensusCount count;
    // This has to run before the list is ordered or shown, because the type and reason columns use
    // its result.
    CountTypes(census, choice.JWWset, choice.JWCset, count);

    struct Row {
        SizeColumn column;
        bool descending;
        std::vector<int> order;
    };
    // The orders are census entry numbers from top to bottom. Descending is not the ascending list
    // reversed: by texts, entry 1 with two comes first and 0, 2 and 3, with one each, keep census
    // order. By type, sizes that no type takes count as the highest, so they are last ascending
    // and first descending.
    const Row rows[] = {
        {SizeColumn::Width, false, {0, 1, 2, 3}},   {SizeColumn::Width, true, {3, 1, 2, 0}},
        {SizeColumn::Height, false, {0, 3, 1, 2}},  {SizeColumn::Spacing, true, {1, 2, 0, 3}},
        {SizeColumn::Colour, false, {0, 1, 3, 2}},  {SizeColumn::Colour, true, {2, 0, 1, 3}},
        {SizeColumn::Texts, true, {1, 0, 2, 3}},    {SizeColumn::Type, false, {0, 3, 1, 2}},
        {SizeColumn::Type, true, {1, 2, 3, 0}},
        // Sizes a type takes first, then by what fails.
        {SizeColumn::Reason, false, {0, 3, 1, 2}},  {SizeColumn::Reason, true, {2, 1, 0, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.column)) + (row.descending ? " descending" : ""));
        EXPECT_EQ(SizeListOrder(census, count, row.column, row.descending), row.order);
    }

    // A reason names only the conditions that fail: height 9 lies within 0 to 10 and is not
    // mentioned. The wording follows the range rule, with the upper width bound out and the upper
    // spacing bound in. A size that is taken has an empty reason.
    const char16_t* const cells[][kSizeColumns] = {
        {u"1", u"1", u"0", u"1", u"1", u"文字種１", u""},
        {u"2", u"9", u"0.5", u"1", u"2", u"－", u"横・間隔が範囲外です（文字種１は横 0.5 以上 1.5 未満、間隔 0 以上 0 以下）"},
        {u"2", u"9", u"0.5", u"7", u"1", u"－",
         u"横・間隔が範囲外で、色も違います（文字種１は横 0.5 以上 1.5 未満、間隔 0 以上 0 以下、色 1、この文字は色 7）"},
        {u"3", u"3", u"0", u"1", u"1", u"文字種３", u""}};
    for (int entry = 0; entry < 4; ++entry)
        for (int column = 0; column < kSizeColumns; ++column)
            EXPECT_EQ(Utf8(SizeCellText(census, count, entry, static_cast<SizeColumn>(column))),
                      Utf8(cells[entry][column]))
                << entry << ", " << column;
    // Sizes and texts are counted apart: four sizes hold five texts, and entries 0 and 3 bring one
    // converted text each.
    EXPECT_EQ(SizeTotalsText(census, count), u"サイズ 4 種類、計 5 個（うち 2 個を変換）");
    EXPECT_EQ(SizeTotalsText(TSizeCensus{}, TCensusCount{}), u"任意サイズの文字はありません");
    EXPECT_EQ(SizeTotalsWithoutTypesText(census), u"サイズ 4 種類、計 5 個（範囲外の値があるため変換できません）");

    TSizeCensus many;
    // 1200 sizes of 208 texts make the 249600 set below. The total is a field of its own and does
    // not follow from the list.
    many.sizes.resize(1200, {{1, 1, 0, 1}, 208});
    many.arbitraryTexts = 249600;
    count.report.converted = 200000;
    EXPECT_EQ(SizeTotalsText(many, count), u"サイズ 1,200 種類、計 249,600 個（うち 200,000 個を変換）");
    // The count still describes the four sizes from before. It needs one type per entry to match
    // the longer list, and 0 means no type.
    count.typeOf.assign(1200, 0);
    EXPECT_EQ(SizeCellText(many, count, 0, SizeColumn::Texts), u"208");
    // The total is now out of step with the list, which does not matter because the cell reads its
    // own entry.
    many.sizes[0].texts = 12345;
    EXPECT_EQ(SizeCellText(many, count, 0, SizeColumn::Texts), u"12,345");
}

}  // namespace
