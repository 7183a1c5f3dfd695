// Where a window placed from the settings file ends up: left alone while its
// title bar can be grabbed on some monitor, moved onto one otherwise.
#include <gtest/gtest.h>

#include <vector>

#include "app/WindowPlace.h"

namespace {

const TScreenRect laptop{0, 0, 1366, 728};           // work area above the task bar
const TScreenRect leftMonitor{-1920, 0, 0, 1040};  // a second monitor left of it
const int grab = 100;
const int title = 30;

TScreenRect TitleBarOf(const TScreenRect& window) {
    return {window.left, window.top, window.right, window.top + title};
}

TEST(WindowPlace, TitleBarMustBeGrabbableOnOneWorkArea) {
    struct Row {
        const char* name;
        TScreenRect window;
        std::vector<TScreenRect> areas;
        bool reachable;
    };
    const Row rows[] = {
        {"inside", {50, 50, 818, 516}, {laptop}, true},
        {"on the second monitor", {-1500, 200, -700, 700}, {laptop, leftMonitor}, true},
        {"where the second monitor was", {-1500, 200, -700, 700}, {laptop}, false},
        {"beyond the right edge", {5000, 5000, 5600, 5420}, {laptop}, false},
        {"title bar above the top, body on screen", {50, -20, 818, 446}, {laptop}, false},
        {"title bar under the task bar", {50, 710, 818, 1176}, {laptop}, false},
        {"grab width left on the right edge", {1266, 50, 2034, 516}, {laptop}, true},
        {"less than the grab width left", {1290, 50, 2058, 516}, {laptop}, false},
        {"narrower than the grab width, whole", {10, 10, 80, 80}, {laptop}, true},
        {"size 0", {50, 50, 50, 50}, {laptop}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TitleBarReachable(TitleBarOf(row.window), grab, row.areas), row.reachable);
    }
}

TEST(WindowPlace, MovedIntoAWorkAreaKeepsTheSizeWhereItFits) {
    struct Row {
        const char* name;
        TScreenRect window, moved;
    };
    const Row rows[] = {
        {"from the right", {5000, 300, 5600, 720}, {766, 300, 1366, 720}},
        {"from the left and above", {-1500, -900, -900, -480}, {0, 0, 600, 420}},
        {"from below", {100, 900, 700, 1320}, {100, 308, 700, 728}},
        {"already inside", {100, 100, 700, 520}, {100, 100, 700, 520}},
        {"wider and taller than the area", {-3000, 100, 1000, 1900}, {0, 0, 1366, 728}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TScreenRect moved = MovedInto(row.window, laptop);
        EXPECT_EQ(moved.left, row.moved.left);
        EXPECT_EQ(moved.top, row.moved.top);
        EXPECT_EQ(moved.right, row.moved.right);
        EXPECT_EQ(moved.bottom, row.moved.bottom);
    }
}

}  // namespace
