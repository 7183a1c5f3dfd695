// The main window's scroll box: its bars, the content they move, the
// headings and row captions that stay, and a focused edit brought into view.
#include <gtest/gtest.h>

#include <windows.h>

#include "tests/win32/support/WindowTesting.h"

namespace {

TEST_F(MainWindow, FocusedEditScrollsIntoViewAndScrollBarsMoveTheContent) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    HWND panel = w.Control(L"Panel1");
    auto visible = [&](HWND control) { return Inside(ScreenRect(control), RowsView(w)); };
    EXPECT_FALSE(visible(w.Control(L"Edit100")));
    SetFocus(w.Control(L"Edit100"));
    PumpPendingMessages();
    EXPECT_TRUE(visible(w.Control(L"Edit100")));

    auto position = [box] {
        SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
        GetScrollInfo(box, SB_VERT, &si);
        return si.nPos;
    };
    SendMessageW(box, WM_VSCROLL, SB_TOP, 0);
    RECT before{};
    GetWindowRect(panel, &before);
    SendMessageW(box, WM_VSCROLL, SB_LINEDOWN, 0);
    RECT after{};
    GetWindowRect(panel, &after);
    EXPECT_EQ(position(), 24);  // one row
    EXPECT_EQ(after.top, before.top - 24);
    // Clamped at the end: the content's bottom edge meets the view's.
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    RECT view{}, content{};
    GetClientRect(box, &view);
    MapWindowPoints(box, nullptr, reinterpret_cast<POINT*>(&view), 2);
    GetWindowRect(panel, &content);
    EXPECT_EQ(content.bottom, view.bottom);
}

// Bars shown at a small size go when the window grows to just hold the
// content, though each bar alone would hide part of it.
TEST_F(MainWindow, ScrollBarsGoWhenTheContentFitsAgain) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    auto bars = [box] { return GetWindowLongW(box, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL); };
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);

    w.form1.SetBounds(0, 0, 1000, 700);
    EXPECT_EQ(bars(), 0);
    RECT content{}, view{}, outer = w.form1.Bounds();
    GetWindowRect(w.Control(L"Panel1"), &content);
    GetClientRect(box, &view);
    const int spareWidth = view.right - (content.right - content.left);
    const int spareHeight = view.bottom - (content.bottom - content.top);
    w.form1.SetBounds(0, 0, 500, 300);
    EXPECT_EQ(bars(), WS_HSCROLL | WS_VSCROLL);
    w.form1.SetBounds(0, 0, outer.right - outer.left - spareWidth + 4,
                      outer.bottom - outer.top - spareHeight + 4);
    EXPECT_EQ(bars(), 0);
}

// A real drag through the input queue: the scroll bar tracks it in its own
// loop, where the thread timer looks at the content before the release.
TEST_F(MainWindow, DraggingTheThumbMovesTheContentBeforeTheRelease) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    HWND panel = w.Control(L"Panel1");
    SendMessageW(box, WM_HSCROLL, SB_LEFT, 0);
    SCROLLBARINFO bar{};
    bar.cbSize = sizeof bar;
    ASSERT_TRUE(GetScrollBarInfo(box, OBJID_HSCROLL, &bar));
    const int x = bar.rcScrollBar.left + (bar.xyThumbTop + bar.xyThumbBottom) / 2;
    const int y = (bar.rcScrollBar.top + bar.rcScrollBar.bottom) / 2;
    auto mouse = [](int px, int py, DWORD button) {
        INPUT in{};
        in.type = INPUT_MOUSE;
        in.mi.dx = MulDiv(px, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
        in.mi.dy = MulDiv(py, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
        in.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button;
        SendInput(1, &in, sizeof in);
    };
    RECT start{};
    GetWindowRect(panel, &start);
    LONG leftWhileHeld = start.left;
    int positionWhileHeld = 0;
    {
        int tick = 0;
        WhileModal drag(
            [&] {
                if (++tick == 2) mouse(x + 60, y, 0);
                if (tick < 6) return false;
                RECT r{};
                GetWindowRect(panel, &r);
                leftWhileHeld = r.left;
                SCROLLINFO si{sizeof si, SIF_POS, 0, 0, 0, 0, 0};
                GetScrollInfo(box, SB_HORZ, &si);
                positionWhileHeld = si.nPos;
                mouse(x + 60, y, MOUSEEVENTF_LEFTUP);
                return true;
            },
            [&] { mouse(x, y, MOUSEEVENTF_LEFTUP); });
        mouse(x, y, MOUSEEVENTF_LEFTDOWN);
        for (int i = 0; i < 100 && !drag.Done(); ++i) {
            PumpPendingMessages();
            Sleep(10);
        }
        EXPECT_TRUE(drag.Done());
    }
    PumpPendingMessages();
    EXPECT_GT(positionWhileHeld, 0);
    EXPECT_EQ(leftWhileHeld, start.left - positionWhileHeld);
}

// Scrolled to the far corner, each row still shows its caption beside it
// and each group its caption above: the captions stay, the rows move.
TEST_F(MainWindow, RowCaptionsAndHeadingsStayWhileTheRowsScroll) {
    WriteInputs(SmallWindow());
    Session w(folder);
    HWND box = w.Control(L"ScrollBox1");
    const RECT view = ScreenClientRect(box);
    const RECT captionBefore = ScreenRect(w.Control(L"LabelType10"));
    const RECT headingBefore = ScreenRect(w.Control(L"GroupBox4"));
    const RECT editBefore = ScreenRect(w.Control(L"Edit100"));
    SendMessageW(box, WM_HSCROLL, SB_RIGHT, 0);
    SendMessageW(box, WM_VSCROLL, SB_BOTTOM, 0);
    PumpPendingMessages();
    const RECT edit = ScreenRect(w.Control(L"Edit100"));
    EXPECT_LT(edit.left, editBefore.left);
    EXPECT_LT(edit.top, editBefore.top);
    EXPECT_TRUE(Inside(edit, RowsView(w)));

    // Type 10's caption moved up with its row, not sideways.
    const RECT caption = ScreenRect(w.Control(L"LabelType10"));
    EXPECT_EQ(caption.left, captionBefore.left);
    EXPECT_EQ(caption.top - edit.top, captionBefore.top - editBefore.top);
    EXPECT_TRUE(Inside(caption, view));
    // The spacing group's caption moved sideways with its column, not up.
    const RECT heading = ScreenRect(w.Control(L"GroupBox4"));
    EXPECT_EQ(heading.top, headingBefore.top);
    EXPECT_EQ(heading.left - edit.left, headingBefore.left - editBefore.left);
    EXPECT_EQ(ScreenRect(w.Control(L"PanelHeadings")).top, view.top);
    // What the mouse finds over the captions is the frozen caption, not a
    // row that scrolled under it.
    HWND captions = w.Control(L"PanelCaptions");
    HWND found = WindowFromPoint({(caption.left + caption.right) / 2, (caption.top + caption.bottom) / 2});
    EXPECT_TRUE(found == captions || GetParent(found) == captions);

    // Tab from the first range edit, left under the bands, scrolls the
    // next one out from under them.
    ASSERT_EQ(GetFocus(), w.Control(L"Edit41"));
    w.Key(VK_TAB);
    ASSERT_EQ(GetFocus(), w.Control(L"Edit42"));
    EXPECT_TRUE(Inside(ScreenRect(w.Control(L"Edit42")), RowsView(w)));
}

}  // namespace
