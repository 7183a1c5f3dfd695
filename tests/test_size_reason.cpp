// Why a size stays without a type: the closest type and what of it fails.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "app/SizeReason.h"
#include "common/MyFunc.h"
#include "tests/support/TestSupport.h"

namespace {

// Type 3: 3 x 3 in colour 2, type 5: 5 x 5 in colour 3, type 7: 7 x 7 in
// colour 2; each of them width and height half a unit either way of its
// size, spacing 0..1. The others keep 0～0.
struct Types {
    TJwwMojisyu Mojisyu[11];
    TRanges JWWset;
    int JWCset[10] = {};

    Types() {
        for (auto [k, size, colour] : {std::tuple{3, 3.0, 2}, {5, 5.0, 3}, {7, 7.0, 2}}) {
            Mojisyu[k] = {size, size, 0.5, colour};
            JWWset.Set(RangeKind::Width, k, {size - 0.25, size + 0.5});
            JWWset.Set(RangeKind::Height, k, {size - 0.25, size + 0.5});
            JWWset.Set(RangeKind::Spacing, k, {0, 1});
        }
    }
    TTypeTests Tests() const { return TypeTestsOf(Mojisyu, JWWset, JWCset); }
};

TEST(SizeReason, NamesWhatFailsForTheClosestType) {
    struct Row {
        const char* name;
        TTextSize size;
        const char16_t* reason;
        std::function<void(Types&)> change = [](Types&) {};
    };
    const Row rows[] = {
        {"taken", {3.1, 3.1, 0.5, 2}, u""},
        {"colour", {3.1, 3.1, 0.5, 6}, u"色が違います（文字種３は色 2、この文字は色 6）"},
        {"any colour ticked takes it", {3.1, 3.1, 0.5, 6}, u"", [](Types& t) { t.JWCset[2] = 1; }},
        {"height", {3.1, 4, 0.5, 2}, u"縦が範囲外です（文字種３は 2.75 以上 3.5 未満）"},
        {"spacing up to and with its upper bound", {3.1, 3.1, 1.25, 2},
         u"間隔が範囲外です（文字種３は 0 以上 1 以下）"},
        {"on the upper bounds, which width and height leave out", {3.5, 3.5, 1, 2},
         u"横・縦が範囲外です（文字種３は横 2.75 以上 3.5 未満、縦 2.75 以上 3.5 未満）"},
        {"range and colour", {3.6, 3.1, 0.5, 6},
         u"横が範囲外で、色も違います（文字種３は横 2.75 以上 3.5 未満、色 2、この文字は色 6）"},
        // Type 5 fails three, types 3 and 7 two each; type 7 lies nearer.
        {"fewest failing, then nearest", {5.9, 5.9, 0.5, 2},
         u"横・縦が範囲外です（文字種７は横 6.75 以上 7.5 未満、縦 6.75 以上 7.5 未満）"},
        {"fewest failing before nearest", {5.4, 5.4, 0.5, 2}, u"色が違います（文字種５は色 3、この文字は色 2）"},
        {"a tie goes to the lowest number", {3.1, 3.1, 0.5, 6}, u"色が違います（文字種２は色 2、この文字は色 6）",
         [](Types& t) {
             t.Mojisyu[2].mc = 2;
             for (RangeKind kind : {RangeKind::Width, RangeKind::Height, RangeKind::Spacing})
                 t.JWWset.Set(kind, 2, t.JWWset.Of(kind, 3));
         }},
        {"everything fails", {50, 50, 5, 9},
         u"横・縦・間隔が範囲外で、色も違います（文字種７は横 6.75 以上 7.5 未満、縦 6.75 以上 7.5 未満、"
         u"間隔 0 以上 1 以下、色 2、この文字は色 9）"},
        {"a lower bound above its upper one", {3.1, 3.1, 0.5, 2}, u"横が範囲外です（文字種３は 4 以上 3 未満）",
         [](Types& t) { t.JWWset.Set(RangeKind::Width, 3, {4, 3}); }},
        {"a type with a spacing range only takes part", {0, 0, 0, 0},
         u"横・縦が範囲外です（文字種１は横 0 以上 0 未満、縦 0 以上 0 未満）",
         [](Types& t) {
             t.JWWset = TRanges{};
             t.JWWset.Set(RangeKind::Spacing, 1, {-1, 1});
         }},
        {"no type has a range", {3, 3, 0.5, 2}, u"どの文字種にも範囲が入っていません",
         [](Types& t) { t.JWWset = TRanges{}; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Types types;
        row.change(types);
        EXPECT_EQ(Utf8(SizeReasonText(types.Tests(), row.size)), Utf8(row.reason));
    }
}

// The reason is empty exactly where the rule gives a type, and the closest
// type of a size the rule takes is the one it takes.
TEST(SizeReason, EmptyExactlyWhereTheRuleGivesAType) {
    Types types;
    types.JWCset[4] = 1;
    types.JWWset.Set(RangeKind::Width, 4, {3.5, 6});  // overlaps types 3 and 5
    types.JWWset.Set(RangeKind::Height, 4, {0, 10});
    types.JWWset.Set(RangeKind::Spacing, 4, {0.5, 0.5});
    const TTypeTests tests = types.Tests();
    unsigned state = 21;
    auto next = [&state](unsigned n) {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % n;
    };
    int taken = 0;
    for (int i = 0; i < 5000; ++i) {
        const double w = 2 + 0.25 * next(24);
        const TTextSize size{w, next(2) ? w : 2 + 0.25 * next(24), 0.25 * next(6),
                             1 + static_cast<int>(next(3))};
        SCOPED_TRACE(Utf8(FloatToText(size.mw) + u" " + FloatToText(size.mh) + u" " + FloatToText(size.md)));
        const int k = FirstMatchingType(tests, size);
        const TNearestType nearest = NearestType(tests, size);
        EXPECT_EQ(SizeReasonText(tests, size).empty(), k != 0);
        EXPECT_EQ(nearest.failing == 0, k != 0);
        if (k != 0) {
            EXPECT_EQ(nearest.type, k);
            ++taken;
        }
    }
    EXPECT_GT(taken, 500);
    EXPECT_LT(taken, 4500);
}

}  // namespace
