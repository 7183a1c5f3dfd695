// Where the windows open on the screen: the first start's size, saved sizes
// and places that cannot be used, and the least size the window keeps.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/support/WindowTesting.h"

namespace {

// A first start shows every control whole, without scroll bars, on the
// work area; the first OK keeps that size.
TEST_F(MainWindow, FirstStartShowsTheWholeWindowWithoutScrollBars) {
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
    const RECT main = w.form1.Bounds(), dialog = w.form2.Bounds();
    EXPECT_TRUE(Inside(main, WorkArea()));
    EXPECT_EQ(main.left, WorkArea().left + 50);
    EXPECT_EQ(main.top, WorkArea().top + 50);
    EXPECT_EQ(dialog.left, 80);
    EXPECT_EQ(dialog.top, 80);
    EXPECT_EQ(w.RangeEdits(), std::vector<std::u16string>(60, u"0"));
    EXPECT_FALSE(w.form1.Checked(L"CheckBox1"));
    EXPECT_EQ(w.form1.Settings.Tolerances.S_P1, 0.01);

    w.Click(L"Button1");
    TK417Settings saved;
    ASSERT_TRUE(ReadSettingsFile(folder + settingsName, saved));
    EXPECT_EQ(saved.MainWidth, main.right - main.left);
    EXPECT_EQ(saved.MainHeight, main.bottom - main.top);
}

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
    // Partly off, but with enough of the title bar to drag: left as saved.
    TK417Settings s = RangeSettings();
    s.MainLeft = -300;
    WriteInputs(s);
    Session w(folder);
    EXPECT_EQ(w.form1.Bounds().left, -300);
}

}  // namespace
