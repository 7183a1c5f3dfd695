// Where the windows open on the screen: the first start's size on the
// screens and scalings users have, saved sizes and places that cannot be
// used, the size OK keeps, and the least size the window takes.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/win32/support/WindowTesting.h"

namespace {

// A first start shows every control whole, without scroll bars, on the
// work area, at the scalings users have on the screens they have; the
// first OK keeps that size.
class FirstStart : public MainWindowOn {};

TEST_P(FirstStart, ShowsTheWholeWindowWithoutScrollBars) {
    if (!RunsOn(GetParam())) return;
    WriteBytes(folder + exchangeName, exchangeInput);
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0);
    const RECT client = ScreenClientRect(w.form1.Handle()), view = ScreenClientRect(box);
    const std::vector<HWND> children = ChildrenOf(w.form1.Handle());
    EXPECT_GT(children.size(), 150u);
    for (HWND child : children) {
        SCOPED_TRACE(Utf8(WindowText(child)) + " " + std::to_string(GetDlgCtrlID(child)));
        EXPECT_TRUE(IsWindowVisible(child));
        EXPECT_TRUE(Inside(ScreenRect(child), IsChild(box, child) ? view : client));
    }
    // 50 pixels in from the work area's top left, or moved in as little as
    // the screen asks.
    const RECT main = w.form1.Bounds(), dialog = w.form2.Bounds(), area = WorkArea();
    EXPECT_TRUE(Inside(main, area));
    EXPECT_TRUE(main.left == area.left + 50 || main.right == area.right) << main.left;
    EXPECT_EQ(main.top, area.top + 50);
    EXPECT_EQ(dialog.left, 80);
    EXPECT_EQ(dialog.top, 80);
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(60, u"0"));
    EXPECT_FALSE(w.form1.Checked(L"CheckBox1"));
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P1, 0.01);

    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    const int dpi = GetParam().dpi;
    EXPECT_EQ(saved.MainWidth, MulDiv(main.right - main.left, 96, dpi));
    EXPECT_EQ(saved.MainHeight, MulDiv(main.bottom - main.top, 96, dpi));
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStart,
                         testing::Values(TestScreen{1280, 1024, 96}, TestScreen{1280, 1024, 120},
                                         TestScreen{1280, 1024, 144}, TestScreen{1366, 768, 96}));

// At 200 % the window is wider than the screen: it takes the screen's width
// and, below it, the height of the scroll bar that brings, so that only
// that one bar shows and every row stays in sight.
class FirstStartBeyondTheScreen : public MainWindowOn {};

TEST_P(FirstStartBeyondTheScreen, UsesTheScreensHeightBeforeASecondScrollBar) {
    if (!RunsOn(GetParam())) return;
    WriteBytes(folder + exchangeName, exchangeInput);
    Session w(folder);
    const RECT main = w.form1.Bounds(), area = WorkArea();
    EXPECT_TRUE(Inside(main, area));
    EXPECT_EQ(main.right - main.left, area.right - area.left);
    HWND box = w.Control(L"ScrollBox1");
    EXPECT_EQ(GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), WS_HSCROLL);
    // The last row is in sight from top to bottom, and so are the buttons.
    const RECT view = ScreenClientRect(box), client = ScreenClientRect(w.form1.Handle());
    for (const wchar_t* name : {L"LabelType10", L"Edit37", L"Edit59"})
        EXPECT_LE(ScreenRect(w.Control(name)).bottom, view.bottom) << Utf8(TextOf(name));
    for (const wchar_t* name : {L"Button1", L"Button2", L"Button5"})
        EXPECT_TRUE(Inside(ScreenRect(w.Control(name)), client)) << Utf8(TextOf(name));
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstStartBeyondTheScreen,
                         testing::Values(TestScreen{1280, 1024, 192}, TestScreen{1024, 768, 144}));

// A size read as 0 from junk lines, or too small to use, must not come back
// on every start: it gives the first start's size, which OK then keeps.
TEST_F(MainWindow, UnusableSavedSizeGivesTheFirstStartSize) {
    struct Row {
        const char* name;
        std::string lines;
        bool widthKept;  // the saved width was usable
    };
    const Row rows[] = {
        {"junk lines", "\xEF\xBB\xBF" "abc\r\n#\r\nx\r\n\r\n", false},
        {"a 113 x 28 stub", "40\r\n40\r\n113\r\n28\r\n", false},
        {"only the height too small", "40\r\n40\r\n700\r\n100\r\n", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteBytes(folder + exchangeName, exchangeInput);
        WriteBytes(folder + settingsName, row.lines);
        Session w(folder);
        const SIZE first = w.form1.DesignSize(), least = w.form1.MinimumSize();
        EXPECT_GT(first.cx, least.cx);
        EXPECT_GT(first.cy, least.cy);
        const RECT main = w.form1.Bounds();
        EXPECT_EQ(main.right - main.left, row.widthKept ? 700 : first.cx);
        EXPECT_EQ(main.bottom - main.top, first.cy);
        EXPECT_TRUE(Inside(main, WorkArea()));
        w.Click(L"Button1");
        TK417Settings saved;
        ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
        EXPECT_EQ(saved.MainHeight, first.cy);
    }
}

// Made as small as it goes, the window still shows its title bar, every
// button, the headings and a row.
TEST_F(MainWindow, ResizingStopsAtASizeThatStillWorks) {
    WriteInputs(RangeSettings());
    Session w(folder);
    w.form1.SetBounds(100, 100, 120, 40);
    const RECT main = w.form1.Bounds();
    const SIZE least = w.form1.MinimumSize();
    EXPECT_EQ(main.right - main.left, least.cx);
    EXPECT_EQ(main.bottom - main.top, least.cy);
    const RECT client = ScreenClientRect(w.form1.Handle());
    for (const wchar_t* name : {L"Button1", L"Button2", L"Button3", L"Button4", L"Button5", L"LabelM"}) {
        SCOPED_TRACE(Utf8(TextOf(name)));
        EXPECT_TRUE(Inside(ScreenRect(w.Control(name)), client));
    }
    const RECT view = ScreenClientRect(w.Control(L"ScrollBox1"));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"LabelType1")), view));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"Edit41")), RowsView(w)));
    EXPECT_EQ(ScreenRect(w.Control(L"PanelHeadings")).top, view.top);
}

// A place saved beside a monitor that is gone, or with the title bar off
// the screen, brings both windows onto the screen at their saved sizes.
TEST_F(MainWindow, WindowsSavedOffTheScreenComeOntoIt) {
    struct Row {
        const char* name;
        int left, top;
    };
    const Row rows[] = {
        {"far beyond the right and the bottom", 5000, 5000},
        {"left of the screen, where a monitor was", -3000, 200},
        {"title bar above the screen", 200, -300},
        {"title bar below the screen", 200, 760},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TK417Settings s = RangeSettings();
        s.MainLeft = s.DialogLeft = row.left;
        s.MainTop = s.DialogTop = row.top;
        WriteInputs(s);
        Session w(folder);
        const RECT main = w.form1.Bounds();
        EXPECT_TRUE(Inside(main, WorkArea()));
        EXPECT_EQ(main.right - main.left, s.MainWidth);
        EXPECT_EQ(main.bottom - main.top, s.MainHeight);
        RECT dialog{};
        {
            WhileModal looking(
                [&] {
                    if (!w.form2.Showing()) return false;
                    dialog = w.form2.Bounds();
                    w.form2.Button2Click();
                    return true;
                },
                [&] { w.form2.Button2Click(); });
            w.Click(L"Button4");
        }
        EXPECT_TRUE(Inside(dialog, WorkArea()));
        w.Click(L"Button2");
    }
    // Partly off the left edge, where the OK button would be out of sight:
    // moved in as little as that takes.
    TK417Settings s = RangeSettings();
    s.MainLeft = -300;
    WriteInputs(s);
    Session w(folder);
    const RECT main = w.form1.Bounds();
    EXPECT_EQ(main.left, WorkArea().left);
    EXPECT_EQ(main.top, s.MainTop);
    EXPECT_EQ(main.right - main.left, s.MainWidth);
}

// A size saved on a larger screen, or read from a damaged file, opens on
// the work area, with OK, Cancel and the close box in reach; so does the
// list of sizes next to a main window in a corner.
TEST_F(MainWindow, OversizedSavedPlacesFitTheWorkArea) {
    struct Row {
        const char* name;
        int left, top, width, height;
    };
    const Row rows[] = {
        {"1400 x 900 from a larger screen", 300, 200, 1400, 900},
        {"10000 x 8000", 30, 30, 10000, 8000},
        {"maximised on a 1920 x 1080 screen", -4, -4, 1928, 1088},
        {"wider only", 200, 100, 3000, 400},
    };
    const RECT area = WorkArea();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TK417Settings s = RangeSettings();
        s.MainLeft = row.left, s.MainTop = row.top, s.MainWidth = row.width, s.MainHeight = row.height;
        WriteInputs(s);
        Session w(folder);
        const RECT main = w.form1.Bounds();
        EXPECT_TRUE(Inside(main, area));
        EXPECT_EQ(main.right - main.left, std::min<LONG>(row.width, area.right - area.left));
        EXPECT_EQ(main.bottom - main.top, std::min<LONG>(row.height, area.bottom - area.top));
        for (const wchar_t* name : {L"Button1", L"Button2"})
            EXPECT_TRUE(Inside(ScreenRect(w.Control(name)), area));
    }

    TK417Settings s = RangeSettings();
    s.MainLeft = area.right - 520, s.MainTop = area.bottom - 310;
    s.MainWidth = 520, s.MainHeight = 310;
    WriteInputs(s);
    Session w(folder);
    w.Click(L"Button5");
    const RECT list = ScreenRect(w.List());
    EXPECT_TRUE(Inside(list, area));
    EXPECT_GT(list.right - list.left, 400);
}

// OK on a maximised window keeps the size it comes back to, not the
// maximised one, which would open as a normal window larger than the screen.
TEST_F(MainWindow, OkOnAMaximisedWindowSavesItsRestoredRectangle) {
    TK417Settings s = RangeSettings();
    WriteInputs(s);
    Session w(folder);
    ShowWindow(w.form1.Handle(), SW_MAXIMIZE);
    PumpPendingMessages();
    ASSERT_TRUE(IsZoomed(w.form1.Handle()));
    EXPECT_NE(w.form1.Bounds().right - w.form1.Bounds().left, s.MainWidth);
    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.MainLeft, s.MainLeft);
    EXPECT_EQ(saved.MainTop, s.MainTop);
    EXPECT_EQ(saved.MainWidth, s.MainWidth);
    EXPECT_EQ(saved.MainHeight, s.MainHeight);
}

}  // namespace
