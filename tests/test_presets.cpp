// The midpoint and tolerance presets, and how OK reads the range texts back.
#include <gtest/gtest.h>

#include <string>

#include "app/BoundText.h"
#include "app/RangePresets.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

// Joins the lower and upper text of one range in that order, so an inverted range shows as it
// stands, such as "1..-1", instead of being put right by the helper.
std::string Range(const RangeTexts& texts, RangeKind kind, int k) {
    return Utf8(texts[BoundIndex({kind, k, false})]) + ".." +
           Utf8(texts[BoundIndex({kind, k, true})]);
}

// Edit41 + index and line 10 + index of the settings file hold bound index.
TEST(Ranges, BoundsLieInTheOrderOfTheEditsAndTheSettingsFile) {
    // Types count from 1 while the flat index counts from 0. Each kind takes 20 places and each
    // type two, lower before upper: height, type 3, upper is 20 + 2 * 2 + 1 = 25.
    struct Row {
        RangeKind kind;
        int type;
        bool upper;
        int index;
    };
    const Row rows[] = {
        {RangeKind::Width, 1, false, 0},   {RangeKind::Width, 1, true, 1},
        {RangeKind::Width, 10, true, 19},  {RangeKind::Height, 1, false, 20},
        {RangeKind::Height, 3, true, 25},  {RangeKind::Spacing, 1, false, 40},
        {RangeKind::Spacing, 10, true, 59},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(BoundIndex({row.kind, row.type, row.upper}), row.index);
        const TBoundPlace place = BoundPlaceOf(row.index);
        EXPECT_EQ(place.kind, row.kind);
        EXPECT_EQ(place.type, row.type);
        EXPECT_EQ(place.upper, row.upper);
    }
    // The rows above check seven places; this round trip covers the whole index range and shows
    // that no two indexes share a place.
    for (int i = 0; i < TRanges::Count; ++i) EXPECT_EQ(BoundIndex(BoundPlaceOf(i)), i);

    TRanges ranges;
    // Set fills two neighbouring slots, 24 and 25. The width of type 3 must still be 0 afterwards,
    // which shows both the starting value and that kinds do not overlap.
    ranges.Set(RangeKind::Height, 3, {1.5, 2.5});
    EXPECT_EQ(ranges[24], 1.5);
    EXPECT_EQ(ranges[25], 2.5);
    EXPECT_EQ(ranges.Of(RangeKind::Height, 3).upper, 2.5);
    EXPECT_EQ(ranges.Of(RangeKind::Width, 3).upper, 0.0);
}

// The arrays count from 0 and Mojisyu from 1, hence k - 1. A list shorter than ten, even {}, is
// filled up with zeros by the language, so a test can leave out what it does not look at.
TJGdata TypesOf(const double (&widths)[10], const double (&heights)[10],
                const double (&spacings)[10]) {
    TJGdata jg;
    for (int k = 1; k <= 10; ++k)
        jg.Mojisyu[k] = {widths[k - 1], heights[k - 1], spacings[k - 1], 1};
    return jg;
}

TEST(MidpointPreset, RangesReachHalfwayToTheNeighbours) {
    // Uneven gaps between the widths make a wrong neighbour show. Type 5 is 7 wide, so its range
    // runs from (5 + 7) / 2 = 6 to (7 + 10) / 2 = 8.5. Type 1 has no smaller neighbour and starts
    // at half its own size, 2 / 2 = 1. Type 10 ends at (30 + 2 * 25) / 2 = 40.
    const TJGdata jg = TypesOf({2, 3, 4, 5, 7, 10, 14, 20, 25, 30}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                               {0, 0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1});
    const RangeTexts texts = MidpointPreset(jg);
    // Type 10 reaches halfway to twice type 9's size, not its own.
    const char* const widths[] = {"1..2.5",  "2.5..3.5", "3.5..4.5", "4.5..6",     "6..8.5",
                                  "8.5..12", "12..17",   "17..22.5", "22.5..27.5", "27.5..40"};
    const char* const heights[] = {"0.5..1.5", "1.5..2.5", "2.5..3.5", "3.5..4.5", "4.5..5.5",
                                   "5.5..6.5", "6.5..7.5", "7.5..8.5", "8.5..9.5", "9.5..14"};
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE("type " + std::to_string(k));
        EXPECT_EQ(Range(texts, RangeKind::Width, k), widths[k - 1]);
        EXPECT_EQ(Range(texts, RangeKind::Height, k), heights[k - 1]);
    }
}

TEST(MidpointPreset, InvertedBoundsAreExchanged) {
    // Type 1 is larger than type 2, so halfway down from type 2 is (5 + 3) / 2 = 4 and halfway up
    // is (3 + 4) / 2 = 3.5. The two are swapped to give 3.5..4.
    const TJGdata jg = TypesOf({5, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {5, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                               {});
    const RangeTexts texts = MidpointPreset(jg);
    EXPECT_EQ(Range(texts, RangeKind::Width, 2), "3.5..4");
    EXPECT_EQ(Range(texts, RangeKind::Height, 2), "3.5..4");
    // Type 1's bounds, 5 / 2 = 2.5 and 4, are already in order and stay. The range covers all of
    // type 2's, so the preset does not keep ranges apart.
    EXPECT_EQ(Range(texts, RangeKind::Width, 1), "2.5..4");
}

// The margin is the type's own width, and an inverted range stays inverted.
TEST(MidpointPreset, SpacingIsTheTypesSpacingPlusMinusItsWidth) {
    // The heights are all zero, so a margin taken from the height would give empty ranges. Type 3
    // gives 9 - 4 = 5 and 9 + 4 = 13. The width of -1 for type 4 turns the bounds round: 0 - (-1)
    // = 1 is the lower and 0 + (-1) = -1 the upper.
    const TJGdata jg =
        TypesOf({2, 3, 4, -1, 6, 7, 8, 9, 10, 11}, {}, {0, 0.5, 9, 0, 0, 0, 0, 0, 0, 0});
    const RangeTexts texts = MidpointPreset(jg);
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 1), "-2..2");
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 2), "-2.5..3.5");
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 3), "5..13");
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 4), "1..-1");
}

TEST(TolerancePreset, EachValuePlusMinusItsOwnTolerance) {
    const TJGdata jg =
        TypesOf({2.5, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {2.5, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                {0, 0.5, 0.5, 0.5, 0.5, 1, 1, 1, 1, 1});
    // Three different tolerances, in the order width, height, spacing, so that a mix-up shows:
    // type 1 is 2.5 both ways, yet its width moves by 0.01 and its height by 0.2.
    const RangeTexts texts = TolerancePreset(jg, {0.01, 0.2, 0.3});
    EXPECT_EQ(Range(texts, RangeKind::Width, 1), "2.49..2.51");
    EXPECT_EQ(Range(texts, RangeKind::Height, 1), "2.3..2.7");
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 1), "-0.3..0.3");
    EXPECT_EQ(Range(texts, RangeKind::Width, 10), "10.99..11.01");
    EXPECT_EQ(Range(texts, RangeKind::Spacing, 10), "0.7..1.3");
}

TEST(ReadRangeTexts, AcceptsMinusToPlusThousandAndStopsAtTheFirstOutside) {
    // A refused of -1 means the text under test is accepted and stored has its value; otherwise
    // refused is its index and stored is the value the slot had before the call.
    struct Row {
        const char* name;
        std::u16string text;
        int refused;
        double stored;
    };
    // Text that is not a number is not refused: it counts as 0, which lies inside the limits.
    // "1,5" gives 0 as well, not the 1 before the comma.
    const Row rows[] = {
        {"1000 itself", u"1000", -1, 1000.0},
        {"-1000 itself", u"-1000", -1, -1000.0},
        {"not a number", u"abc", -1, 0.0},
        {"empty", u"", -1, 0.0},
        {"comma", u"1,5", -1, 0.0},
        {"exponent", u"1e3", -1, 1000.0},
        {"full-width digits and point", u"１．５", -1, 1.5},
        {"full-width minus", u"－２", -1, -2.0},
        {"full-width beyond 1000", u"１００１", 7, -5.0},
        {"just above", u"1000.001", 7, -5.0},
        {"just below", u"-1000.001", 7, -5.0},
        {"far above", u"1e300", 7, -5.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RangeTexts texts;
        // Index 7 holds the text under test between a good neighbour at 6 and one at 8 that is
        // outside in all rows, so the call has a known place to stop even when 7 is accepted.
        texts.fill(u"2");
        texts[7] = row.text;
        texts[8] = u"5000";
        TRanges JWWset;
        // No row reads as -5, so a slot that still holds it was not written.
        for (double& v : JWWset) v = -5.0;
        const int refused = ReadRangeTexts(texts, JWWset);
        if (row.refused < 0) {
            EXPECT_EQ(refused, 8);  // the next outside value still counts
        } else {
            EXPECT_EQ(refused, row.refused);
        }
        EXPECT_EQ(JWWset[6], 2.0);  // earlier ones are stored
        EXPECT_EQ(JWWset[7], row.stored);
        // Text 9 is a valid "2"; its slot keeps -5 because reading ended at 7 or 8.
        EXPECT_EQ(JWWset[9], -5.0);  // later ones are not
    }
}

// The input method's digits, point, signs and blank read as half-width;
// nothing else changes, so what is not a number stays so.
TEST(BoundText, FullWidthNumberCharactersReadAsHalfWidth) {
    struct Row {
        const char16_t* typed;
        const char16_t* shown;
        double value;
    };
    // Conversion goes character by character and the whole text must then be a number. In the row
    // with the full-width e the digits change but the letter stays, so the value is 0 and not 1 or
    // 1000.
    const Row rows[] = {
        {u"１２３．４５", u"123.45", 123.45},
        {u"－０．５", u"-0.5", -0.5},
        {u"＋１", u"+1", 1.0},
        {u"　１", u" 1", 1.0},
        {u"1．5", u"1.5", 1.5},
        {u"１，５", u"1，5", 0.0},  // a comma is no separator
        {u"ー１", u"ー1", 0.0},      // the long vowel mark is no minus
        {u"１ｅ３", u"1ｅ3", 0.0},
        {u"abc", u"abc", 0.0},
        {u"", u"", 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.typed));
        EXPECT_EQ(Utf8(HalfWidthBoundText(row.typed)), Utf8(row.shown));
        // BoundValue gets the text as typed, so callers need not convert it first.
        EXPECT_EQ(BoundValue(row.typed), row.value);
    }
}

TEST(ReadRangeTexts, AllInsideGivesMinusOne) {
    RangeTexts texts;
    // Success is -1 because 0 is itself the index of a bound.
    texts.fill(u"0");
    TRanges JWWset;
    EXPECT_EQ(ReadRangeTexts(texts, JWWset), -1);
}

// A bound takes the window's road: 15 digits as text, then read back.
TEST(RangeTextsOf, BoundsGoThroughFifteenDigits) {
    // Indexes 0 and 59 are the two ends of the table, and one third has no exact decimal text, so
    // the way through text must change it.
    TRanges JWWset;
    JWWset[0] = 1.0 / 3.0;
    JWWset[59] = -2.5;
    const RangeTexts texts = RangeTextsOf(JWWset);
    EXPECT_EQ(Utf8(texts[0]), "0.333333333333333");
    EXPECT_EQ(Utf8(texts[1]), "0");
    EXPECT_EQ(Utf8(texts[59]), "-2.5");
    TRanges back;
    EXPECT_EQ(ReadRangeTexts(texts, back), -1);
    // The value read back is the 15-digit one and no longer equals the double that went in. A
    // comparison with a bound can therefore differ between the stored value and the one read from
    // the window.
    EXPECT_EQ(back[0], 0.333333333333333);
    EXPECT_NE(back[0], 1.0 / 3.0);
}

}  // namespace
