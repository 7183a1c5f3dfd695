// Where a window opens: on the work area of its monitor, as large as saved
// where that fits, never smaller than it can be used, never out of reach.
#include <gtest/gtest.h>

#include <climits>

#include "app/WindowPlace.h"

namespace {

// Edges count so that right minus left is the width, here 1366 by 728. This area is wide but low,
// so in the tables below height runs out before width does.
const TScreenRect laptop{0, 0, 1366, 728};  // work area above the task bar
const TScreenSize least{499, 222};

// Compares edge by edge without stopping, so one failure shows each edge that is off.
void ExpectRect(const TScreenRect& got, const TScreenRect& want) {
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

// A window first gets its size, cut to the area but not below the least size, and is then moved
// just far enough to lie inside. From 5000..5600 the width 600 is kept and the right edge comes to
// 1366, so left is 766. In a 400 by 200 area the least size wins: 499 by 222 stays at the area's
// corner and hangs over.
TEST(WindowPlace, FittedIntoKeepsWhatFitsShrinksWhatDoesNotAndMovesTheLeast) {
    struct Row {
        const char* name;
        TScreenRect window, area, fitted;
    };
    const Row rows[] = {
        {"inside", {50, 50, 818, 516}, laptop, {50, 50, 818, 516}},
        {"from the right", {5000, 300, 5600, 720}, laptop, {766, 300, 1366, 720}},
        {"from the left and above", {-1500, -900, -900, -480}, laptop, {0, 0, 600, 420}},
        {"from below", {100, 900, 700, 1320}, laptop, {100, 308, 700, 728}},
        {"partly off the left edge", {-300, 100, 300, 520}, laptop, {0, 100, 600, 520}},
        {"1400 x 900 from a larger screen", {300, 200, 1700, 1100}, laptop, {0, 0, 1366, 728}},
        {"10000 x 8000", {30, 30, 10030, 8030}, laptop, {0, 0, 1366, 728}},
        {"maximised on a 1920 x 1080 screen", {-4, -4, 1924, 1084}, laptop, {0, 0, 1366, 728}},
        {"wider only", {100, 100, 2100, 500}, laptop, {0, 100, 1366, 500}},
        {"on a second monitor left of it", {-1500, 200, -700, 700}, {-1920, 0, 0, 1040},
         {-1500, 200, -700, 700}},
        {"area smaller than the least size", {300, 300, 900, 700}, {0, 0, 400, 200},
         {0, 0, 499, 222}},
        {"far beyond the ints", {INT_MAX - 600, INT_MIN + 10, INT_MAX, INT_MIN + 500}, laptop,
         {766, 0, 1366, 490}},
    };
    for (const Row& row : rows) {
        // The checks sit in a shared helper, so only this name tells which row failed.
        SCOPED_TRACE(row.name);
        ExpectRect(FittedInto(row.window, row.area, least), row.fitted);
    }
}

// A side longer than the area gets a scroll bar, which takes 34 from the other side. Width 1700
// exceeds 1366, so height 600 becomes 634, while 710 + 34 = 744 is cut to 728. With both sides too
// long, both additions are cut back to the area.
TEST(WindowPlace, AShrunkSideMakesRoomForItsScrollBarAcross) {
    struct Row {
        const char* name;
        TScreenSize whole;
        TScreenRect area;
        TScreenSize size;
    };
    const TScreenSize bars{34, 34};
    const Row rows[] = {
        {"fits", {1000, 600}, laptop, {1000, 600}},
        {"too wide: taller by the bar", {1700, 600}, laptop, {1700, 634}},
        {"too wide, the bar's room cut by the area", {1700, 710}, laptop, {1700, 728}},
        {"too tall: wider by the bar", {1000, 900}, laptop, {1034, 900}},
        {"too wide and too tall", {1700, 900}, laptop, {1366, 728}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TScreenSize size = WithRoomForScrollBars(row.whole, row.area, bars);
        EXPECT_EQ(size.width, row.size.width);
        EXPECT_EQ(size.height, row.size.height);
    }
}

// The list of sizes opens beside the main window, on the side with room.
TEST(WindowPlace, BesideTheOwnerOnTheFirstSideWithRoom) {
    // The sides are tried in the order right, left, below, above at full size. Failing those, the
    // width may shrink to no less than 416: right of 900 there is room for 466. If even that is
    // missing, the list covers the owner's right part from 1366 - 416 = 950.
    const TScreenSize size{656, 440}, listLeast{416, 280};
    const TScreenRect tall{0, 0, 1280, 1024};
    struct Row {
        const char* name;
        TScreenRect owner, area, placed;
    };
    const Row rows[] = {
        {"right", {50, 50, 600, 530}, tall, {600, 50, 1256, 490}},
        {"left", {700, 50, 1250, 530}, tall, {44, 50, 700, 490}},
        {"below", {50, 50, 860, 530}, tall, {50, 530, 706, 970}},
        {"above", {50, 560, 860, 1000}, tall, {50, 120, 706, 560}},
        {"narrowed on the laptop's right", {50, 50, 900, 540}, laptop, {900, 50, 1366, 490}},
        {"over the owner's right part, narrow", {0, 0, 1366, 728}, laptop, {950, 0, 1366, 440}},
        {"top kept on the area", {50, 500, 700, 720}, laptop, {700, 288, 1356, 728}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRect(BesideOf(row.owner, size, row.area, listLeast), row.placed);
    }
}

}  // namespace
