// Assigning sizes from the list to a text type: the tightest bounds a box
// can show, the new ranges and ticks, and what OK then does with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/BoundText.h"
#include "app/OkSequence.h"
#include "app/SizeAssignment.h"
#include "common/MyFunc.h"
#include "tests/support/TestSupport.h"

namespace {

TEST(TightBounds, TheNearestTextsABoxShowsOnEitherSide) {
    struct Row {
        double v;
        // A width or height must lie below its upper bound, while a spacing may equal it. An empty
        // text means that no bound a box accepts, from -1000 to 1000, would do.
        const char16_t *lower, *upperOpen, *upperClosed;
    };
    // A text has at most six characters, which sets the step: 3.1 can go up to 3.1001, 50 only to
    // 50.001, and -0.12345 has just three decimals left beside its sign. At 1000 the open upper
    // bound is empty, because it would have to be above 1000, while the closed one is still 1000.
    const Row rows[] = {
        {3.1, u"3.1", u"3.1001", u"3.1"},
        {0.0, u"0", u"0.0001", u"0"},
        {-0.0, u"0", u"0.0001", u"0"},
        {50, u"50", u"50.001", u"50"},
        {3.14159, u"3.1415", u"3.1416", u"3.1416"},
        {0.1 + 0.2, u"0.3", u"0.3001", u"0.3001"},  // just above 0.3
        {123.456789, u"123.45", u"123.46", u"123.46"},
        {12.34567, u"12.345", u"12.346", u"12.346"},
        {-0.12345, u"-0.124", u"-0.123", u"-0.123"},  // the sign costs a digit
        {-1e-5, u"-0.001", u"0", u"0"},
        {1e-5, u"0", u"0.0001", u"0.0001"},
        {999.99, u"999.99", u"1000", u"999.99"},
        {999.999, u"999.99", u"1000", u"1000"},
        {1000, u"1000", u"", u"1000"},
        {-1000, u"-1000", u"-999.9", u"-1000"},
        {1000.5, u"1000", u"", u""},
        {-1000.5, u"", u"-1000", u"-1000"},
        {2e9, u"1000", u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.v);
        const std::u16string lower = TightLowerBoundText(row.v);
        // Height stands for the open upper bound and Spacing for the closed one.
        const std::u16string upperOpen = TightUpperBoundText(RangeKind::Height, row.v);
        const std::u16string upperClosed = TightUpperBoundText(RangeKind::Spacing, row.v);
        EXPECT_EQ(Utf8(lower), Utf8(row.lower));
        EXPECT_EQ(Utf8(upperOpen), Utf8(row.upperOpen));
        EXPECT_EQ(Utf8(upperClosed), Utf8(row.upperClosed));
        // As a box shows them, and reading back to a value that takes v.
        for (const std::u16string& text : {lower, upperOpen, upperClosed}) {
            if (!text.empty()) {
                // Reading the text and formatting it again must give the same characters, so the
                // box will not show the bound differently later.
                EXPECT_EQ(FloatToText(TextToFloat(text)), text);
            }
        }
        if (!lower.empty()) {
            EXPECT_LE(TextToFloat(lower), row.v);
        }
        if (!upperOpen.empty()) {
            // Strictly greater, because the open bound itself is not taken; the closed one below
            // may equal v.
            EXPECT_GT(TextToFloat(upperOpen), row.v);
        }
        if (!upperClosed.empty()) {
            EXPECT_GE(TextToFloat(upperClosed), row.v);
        }
    }
}

// A selection in a model: the types, the texts, the census, and what OK
// does with given ranges and ticks.
struct Selection {
    TJGdata jg;
    // Adding texts does not update the census. It has to be taken after the last AddTexts, or
    // Entry will not find the newer sizes.
    TSizeCensus census;

    void AddTexts(const TTextSize& size, int texts) {
        for (int i = 0; i < texts; ++i) {
            // Type 0 marks the text as having a free size; these are the ones OK may convert. The
            // size is set before each text that is to carry it.
            jg.A_Mjs(0, size.mw, size.mh, size.md, size.col, 0);
            jg.A_Text(0, 0, 0, 1, 0, u"t");
        }
    }
    int Entry(const TTextSize& size) const {
        for (std::size_t i = 0; i < census.sizes.size(); ++i) {
            const TTextSize& s = census.sizes[i].size;
            // The numbers are compared exactly, so a caller must pass the same literals that were
            // given to AddTexts.
            if (s.mw == size.mw && s.mh == size.mh && s.md == size.md && s.col == size.col)
                return static_cast<int>(i);
        }
        // The failure is recorded and the search still returns an index, so the test goes on but
        // cannot pass.
        ADD_FAILURE() << "no such size";
        return 0;
    }
};

// What must hold for every assignment: only type k's bounds and tick move,
// every new bound is as a box shows it, and OK gives each selected size type
// k unless an earlier type takes it; what type k took it keeps.
void ExpectAssignmentHolds(const Selection& s, const RangeTexts& texts, const int (&JWCset)[10],
                           const std::vector<int>& entries, int k, const TAssignment& a) {
    // A fatal failure ends only this helper, not the test that called it.
    ASSERT_TRUE(a.refusal.empty()) << Utf8(a.refusal);
    for (int i = 0; i < TRanges::Count; ++i) {
        SCOPED_TRACE(i);
        // Bounds of other types must be untouched. A bound of type k that did not move is exempt
        // from the format checks below, because it stays as typed, even in full-width digits.
        if (BoundPlaceOf(i).type != k || a.texts[i] == texts[i]) {
            EXPECT_EQ(a.texts[i], texts[i]);
            continue;
        }
        EXPECT_LE(a.texts[i].size(), 6u);
        EXPECT_EQ(FloatToText(TextToFloat(a.texts[i])), a.texts[i]);
    }
    for (int j = 0; j < 10; ++j)
        if (j != k - 1) {
            EXPECT_EQ(a.JWCset[j], JWCset[j]);
        }

    // The same census is counted with the old and the new settings, so each difference comes from
    // the assignment.
    TCensusCount was, will;
    CountTypes(s.census, RangesAsRead(texts), JWCset, was);
    CountTypes(s.census, RangesAsRead(a.texts), a.JWCset, will);
    int earlier[11] = {};
    // The set drops repeated entries, which the random rounds do produce. Counted twice, they
    // would make the expected numbers of texts too high.
    for (int entry : std::set<int>(entries.begin(), entries.end())) {
        const int type = will.typeOf[entry];
        EXPECT_GE(type, 1);
        // The lowest type whose range fits wins, so a selected size can end up in type k or an
        // earlier one, but never in a later one.
        EXPECT_LE(type, k);
        if (type != k) {
            // Only the settings of type k changed, so an earlier type that takes the size now must
            // have taken it before.
            EXPECT_EQ(was.typeOf[entry], type) << "an earlier type took it before";
            earlier[type] += s.census.sizes[entry].texts;
        }
    }
    // The numbers are texts, not sizes. The slots for type 0, for k and for the types after k must
    // all be 0.
    for (int j = 0; j <= 10; ++j) EXPECT_EQ(a.takenEarlier[j], earlier[j]) << "type " << j;
    for (std::size_t i = 0; i < s.census.sizes.size(); ++i)
        if (was.typeOf[i] == k) {
            // Ranges may grow but not move away: a size that went to type k before must still go
            // there, even if it was not selected.
            EXPECT_EQ(will.typeOf[i], k) << "entry " << i << " left type " << k;
        }

    // OK on the model with the texts and ticks as the window will hold them.
    TRanges JWWset;
    ASSERT_EQ(ReadRangeTexts(a.texts, JWWset), -1);
    // OK runs on a copy, because the original sizes in s.jg are needed below to look up the census
    // entries.
    TJGdata ok(s.jg);
    TextTypeReport report;
    ASSERT_TRUE(RunOkSequence(ok, JWWset, a.JWCset, u"", false, report));
    EXPECT_EQ(report.converted, will.report.converted);
    for (int i = 0; i < s.jg.EntTextN; ++i) {
        const TJwwEntText& t = s.jg.EntText[i];
        // A text that already has a type is passed over; the predictions cover those with a free
        // size.
        if (t.cn != 0) continue;
        // The entry is found by the size before the conversion and the type is read from the copy
        // after it. This relies on the texts keeping their order.
        const int entry = s.Entry({t.mw, t.mh, t.md, t.att.Col});
        EXPECT_EQ(ok.EntText[i].cn, will.typeOf[entry]) << "text " << i;
    }
}

// Types k of size k + 1 in colour 2; type 5 in colour 3.
Selection Example() {
    Selection s;
    // Type 3, the target in most rows, thus has size 4 and colour 2.
    for (int k = 1; k <= 10; ++k) s.jg.Mojisyu[k] = {k + 1.0, k + 1.0, 0.5, k == 5 ? 3 : 2};
    s.AddTexts({2.1, 2.1, 0.5, 2}, 3);
    s.AddTexts({3.1, 3.1, 0.5, 2}, 2);
    // Same size as the line before but in colour 6. Type 3 has colour 2, so it takes this text
    // only when its box for all colours is ticked.
    s.AddTexts({3.1, 3.1, 0.5, 6}, 1);
    // Lies between 3.1 and 3.5 without being selected in the rows below: these two texts are the
    // ones that come along or are lost by type 5.
    s.AddTexts({3.3, 3.2, 0.5, 2}, 2);
    s.AddTexts({3.5, 3.5, 0, 2}, 4);
    s.AddTexts({4, 4.2, 0.5, 2}, 1);
    s.AddTexts({50, 50, 0, 1}, 1);
    // The width is beyond the limit of 1000, so no range can take this size.
    s.AddTexts({1500, 2, 0, 2}, 1);
    // This text already has type 4, so the check of the converted model skips it.
    s.jg.A_Mjs(4, 0, 0, 0, 0, 0);
    s.jg.A_Text(0, 0, 0, 1, 0, u"typed");
    s.census = TakeCensus(s.jg);
    return s;
}

void SetRange(RangeTexts& texts, RangeKind kind, int k, const char16_t* lower, const char16_t* upper) {
    // In the triple the type counts from 1, and the last member is false for the lower bound and
    // true for the upper.
    texts[BoundIndex({kind, k, false})] = lower;
    texts[BoundIndex({kind, k, true})] = upper;
}

// Type 3 from 2.75 up to 3.5 in width and height, spacing 0..1.
void Type3(RangeTexts& texts, int (&)[10]) {
    // The upper bounds of width and height are open, so a text of exactly 3.5 stays outside.
    // Taking it needs 3.5001, while the lower bound of 2.75 can stay.
    SetRange(texts, RangeKind::Width, 3, u"2.75", u"3.5");
    SetRange(texts, RangeKind::Height, 3, u"2.75", u"3.5");
    SetRange(texts, RangeKind::Spacing, 3, u"0", u"1");
}

TEST(AssignSizes, TypeKsRangesTakeTheSizesAndTheWindowIsToldWhatOkWillDo) {
    struct Row {
        const char* name;
        std::vector<TTextSize> selected;
        int k;
        std::function<void(RangeTexts&, int (&)[10])> before;
        std::vector<const char16_t*> bounds;  // type k's six, width lower first
        const char16_t* notice;
    };
    // In the row with the earlier type, three texts are selected and type 2 keeps the two of size
    // 3.1. The range up to 4.0001 also covers widths 3.3 and 3.5, but spacing 0.5 to 0.5 shuts out
    // the four texts of size 3.5, whose spacing is 0. So only the two of 3.3 by 3.2 come along.
    const Row rows[] = {
        {"first start: the tightest ranges",
         {{3.1, 3.1, 0.5, 2}},
         3,
         [](RangeTexts&, int (&)[10]) {},
         {u"3.1", u"3.1001", u"3.1", u"3.1001", u"0.5", u"0.5"},
         u"選んだ 2 個が入るように文字種３の範囲を変えました"},
        {"another colour ticks 全色置換",
         {{3.1, 3.1, 0.5, 2}, {3.1, 3.1, 0.5, 6}},
         3,
         [](RangeTexts&, int (&)[10]) {},
         {u"3.1", u"3.1001", u"3.1", u"3.1001", u"0.5", u"0.5"},
         u"選んだ 3 個が入るように文字種３の範囲を変え、全色置換にチェックを入れました"},
        {"sizes between the selected ones come along",
         {{3.1, 3.1, 0.5, 2}, {3.5, 3.5, 0, 2}},
         3,
         [](RangeTexts&, int (&)[10]) {},
         {u"3.1", u"3.5001", u"3.1", u"3.5001", u"0", u"0.5"},
         u"選んだ 6 個が入るように文字種３の範囲を変えました\n"
         u"ほかに、変換先のなかった 2 個も文字種３になります"},
        {"a type that takes something grows only where it must",
         {{3.5, 3.5, 0, 2}},
         3,
         Type3,
         {u"2.75", u"3.5001", u"2.75", u"3.5001", u"0", u"1"},
         u"選んだ 4 個が入るように文字種３の範囲を変えました"},
        {"sizes the type takes already",
         {{3.1, 3.1, 0.5, 2}, {3.3, 3.2, 0.5, 2}},
         3,
         Type3,
         {u"2.75", u"3.5", u"2.75", u"3.5", u"0", u"1"},
         u"選んだ 4 個は、いまの範囲のままで文字種３に入ります"},
        {"bounds as typed stay as typed",
         {{3.1, 3.1, 0.5, 6}},
         3,
         [](RangeTexts& t, int (&c)[10]) {
             Type3(t, c);
             // Full-width digits read as 2.75. The selected size already fits the ranges and only
             // its colour does not, so the tick changes and the bound must come back exactly as
             // typed.
             SetRange(t, RangeKind::Width, 3, u"２．７５", u"3.5");
         },
         {u"２．７５", u"3.5", u"2.75", u"3.5", u"0", u"1"},
         u"選んだ 1 個が入るように文字種３の全色置換にチェックを入れました"},
        {"an earlier type keeps what it takes",
         {{3.1, 3.1, 0.5, 2}, {4, 4.2, 0.5, 2}},
         3,
         [](RangeTexts& t, int (&)[10]) { SetRange(t, RangeKind::Width, 2, u"3", u"3.2"),
                                          SetRange(t, RangeKind::Height, 2, u"3", u"3.2"),
                                          SetRange(t, RangeKind::Spacing, 2, u"0", u"1"); },
         {u"3.1", u"4.0001", u"3.1", u"4.2001", u"0.5", u"0.5"},
         u"選んだ 3 個が入るように文字種３の範囲を変えました\n"
         u"2 個は文字種２の範囲にも入るため、文字種２になります\n"
         u"ほかに、変換先のなかった 2 個も文字種３になります"},
        {"a later type loses what the new ranges take",
         {{3.1, 3.1, 0.5, 2}, {3.5, 3.5, 0, 2}},
         3,
         [](RangeTexts& t, int (&c)[10]) {
             SetRange(t, RangeKind::Width, 5, u"3.2", u"3.4");
             SetRange(t, RangeKind::Height, 5, u"3.2", u"3.4");
             SetRange(t, RangeKind::Spacing, 5, u"0", u"1");
             // Type 5 has colour 3 and the texts between 3.2 and 3.4 have colour 2, so it takes
             // them only with its tick. The new range of type 3 then wins, because type 3 comes
             // first.
             c[5 - 1] = 1;
         },
         {u"3.1", u"3.5001", u"3.1", u"3.5001", u"0", u"0.5"},
         u"選んだ 6 個が入るように文字種３の範囲を変えました\n文字種５だった 2 個も文字種３になります"},
        {"a lower bound above its upper one starts afresh",
         {{50, 50, 0, 1}},
         10,
         [](RangeTexts& t, int (&)[10]) {
             // With 60 above 40 the type can take nothing, so there is no range worth growing. The
             // height, valid by itself, is also replaced by the tightest bounds instead of keeping
             // 40 to 60.
             SetRange(t, RangeKind::Width, 10, u"60", u"40");
             SetRange(t, RangeKind::Height, 10, u"40", u"60");
             SetRange(t, RangeKind::Spacing, 10, u"0", u"1");
         },
         {u"50", u"50.001", u"50", u"50.001", u"0", u"0"},
         u"選んだ 1 個が入るように文字種10の範囲を変え、全色置換にチェックを入れました"},
        {"a bound OK refuses starts afresh",
         {{50, 50, 0, 1}},
         10,
         [](RangeTexts& t, int (&)[10]) {
             // One bound beyond 1000 is enough to discard all six, the valid height and spacing
             // included.
             SetRange(t, RangeKind::Width, 10, u"40", u"2000");
             SetRange(t, RangeKind::Height, 10, u"40", u"60");
             SetRange(t, RangeKind::Spacing, 10, u"0", u"1");
         },
         {u"50", u"50.001", u"50", u"50.001", u"0", u"0"},
         u"選んだ 1 個が入るように文字種10の範囲を変え、全色置換にチェックを入れました"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Selection s = Example();
        RangeTexts texts;
        // A range from 0 to 0 takes nothing in width or height, since the upper bound is open. The
        // first assignment therefore sets the tightest bounds and does not stretch the range down
        // to 0.
        texts.fill(u"0");
        int JWCset[10] = {};
        row.before(texts, JWCset);
        std::vector<int> entries;
        for (const TTextSize& size : row.selected) entries.push_back(s.Entry(size));

        const TAssignment a = AssignSizes(s.census, texts, JWCset, entries, row.k);
        // The general rules are checked first, OK on a copy of the model included; the exact
        // bounds and the notice of the row follow.
        ExpectAssignmentHolds(s, texts, JWCset, entries, row.k, a);
        std::vector<std::string> bounds, expected;
        // The order is width, height, spacing with the lower bound first, the same as in the
        // bounds of a row.
        for (RangeKind kind : {RangeKind::Width, RangeKind::Height, RangeKind::Spacing})
            for (bool upper : {false, true}) bounds.push_back(Utf8(a.texts[BoundIndex({kind, row.k, upper})]));
        for (const char16_t* b : row.bounds) expected.push_back(Utf8(b));
        EXPECT_EQ(bounds, expected);
        EXPECT_EQ(Utf8(AssignmentNoticeText(a)), Utf8(row.notice));
    }
}

TEST(AssignSizes, RefusesWhatNoBoundCanTakeAndChangesNothing) {
    struct Row {
        const char* name;
        std::vector<TTextSize> selected;
        const char16_t* refusal;
    };
    // In the second row the size of 3.1 could be assigned, but one impossible size makes the whole
    // request fail. Half an assignment would not match what was selected.
    const Row rows[] = {
        {"nothing selected", {}, u"割り当てるサイズを一覧で選んでください"},
        {"beyond 1000", {{3.1, 3.1, 0.5, 2}, {1500, 2, 0, 2}},
         u"横が 1500 の文字は文字種３に割り当てられません（横の範囲に入れられるのは -1000 以上 1000 未満です）"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Selection s = Example();
        RangeTexts texts;
        // Filled with 1 instead of 0, so that a refusal which cleared the ranges would be noticed.
        texts.fill(u"1");
        int JWCset[10] = {};
        std::vector<int> entries;
        for (const TTextSize& size : row.selected) entries.push_back(s.Entry(size));
        const TAssignment a = AssignSizes(s.census, texts, JWCset, entries, 3);
        EXPECT_EQ(Utf8(a.refusal), Utf8(row.refusal));
        // After a refusal the notice is the refusal itself, so a caller can show the one text in
        // either case.
        EXPECT_EQ(AssignmentNoticeText(a), a.refusal);
        EXPECT_EQ(a.texts, texts);
        EXPECT_FALSE(a.rangesChanged || a.ticked);
    }
}

// Many random selections, ranges and ticks over a selection of many sizes.
TEST(AssignSizes, EverySelectedSizeTakesTheTypeUnlessAnEarlierOneTakesIt) {
    unsigned state = 2117;
    auto next = [&state](unsigned n) {
        // A linear congruential generator with a fixed seed, so the same sequence of numbers comes
        // in every run. The unsigned product wraps by definition, and the low 16 bits are dropped
        // because they vary the least.
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    Selection s;
    // The types differ in all four values: type 4, for example, has width 5, height 6, spacing 0.5
    // and colour 1.
    for (int k = 1; k <= 10; ++k) s.jg.Mojisyu[k] = {k + 1.0, k * 1.5, 0.5 * (k % 3), 1 + k % 4};
    for (int i = 0; i < 300; ++i) {
        const int near = 1 + static_cast<int>(next(10));
        const TJwwMojisyu& type = s.jg.Mojisyu[near];
        // One time in three the width is exactly that of the type, which puts sizes right on the
        // bounds; otherwise it is 0.7 to 1.299 times as large.
        const double w = next(3) == 0 ? type.mw : type.mw * (0.7 + 0.001 * next(600));
        // The other heights run from -1 to 18.99 and the spacings below from -2 to 2.875, so
        // negative values are covered too.
        const double h = next(3) == 0 ? type.mh : 0.01 * next(2000) - 1;
        const double d = next(2) == 0 ? type.md : 0.125 * next(40) - 2;
        // Colours run from 1 to 5, but the types use only 1 to 4. A text in colour 5 can be
        // converted only by a ticked type.
        s.AddTexts({w, h, d, 1 + static_cast<int>(next(5))}, 1 + static_cast<int>(next(3)));
    }
    s.census = TakeCensus(s.jg);
    const RangeTexts midpoint = MidpointPreset(s.jg);
    int earlierRounds = 0, passingRounds = 0, tickedRounds = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        RangeTexts texts;
        texts.fill(u"0");
        // Every third round starts with all bounds at 0, as on a first start, and the others with
        // ranges that already share out the sizes.
        if (round % 3 != 0) texts = midpoint;
        int JWCset[10] = {};
        for (int& tick : JWCset) tick = next(4) == 0 ? 1 : 0;
        std::vector<int> entries;
        // Even rounds draw up to 3 entries and odd ones up to 12. Many scattered sizes make wide
        // ranges, which reach into the other types more often.
        const int count = 1 + static_cast<int>(next(round % 2 == 0 ? 3 : 12));
        for (int i = 0; i < count; ++i) entries.push_back(static_cast<int>(next(s.census.sizes.size())));
        const int k = 1 + static_cast<int>(next(10));
        const TAssignment a = AssignSizes(s.census, texts, JWCset, entries, k);
        ExpectAssignmentHolds(s, texts, JWCset, entries, k, a);
        // The comparison gives 0 or 1, so a round counts once however many types are involved.
        earlierRounds += std::count_if(a.takenEarlier, a.takenEarlier + 11, [](int n) { return n > 0; }) > 0;
        passingRounds += std::count_if(a.passingFrom, a.passingFrom + 11, [](int n) { return n > 0; }) > 0;
        tickedRounds += a.ticked;
    }
    // The rounds reach every kind of outcome.
    EXPECT_GT(earlierRounds, 20);
    // Without these minimums a change to the seed or the sizes could leave an outcome untested
    // while the test still passed.
    EXPECT_GT(passingRounds, 20);
    EXPECT_GT(tickedRounds, 20);
}

}  // namespace
