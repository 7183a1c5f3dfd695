// What the range boxes hold: undo and redo of every change, step by step
// back to how the window opened; bounds typed in full width; a bound longer
// than its box.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "tests/win32/support/WindowTesting.h"

namespace {

// The 60 bounds, the ticks and the counts, as the window shows them.
std::vector<std::u16string> Shown(const Session& w) {
    std::vector<std::u16string> shown = w.RangeEdits();
    for (int k = 1; k <= 10; ++k) shown.push_back(w.form1.Checked(CheckBoxName(k)) ? u"✓" : u"");
    shown.push_back(U(w.Counts()));
    return shown;
}

void AnswerYes(Session& w, const wchar_t* button) {
    WhileModal answering(
        [] {
            HWND box = FindThreadDialog();
            if (box) PostMessageW(box, WM_COMMAND, IDYES, 0);
            return box != nullptr;
        },
        [] {
            if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
        });
    w.Click(button);
}

// Ctrl+Z takes back a preset, a typed bound, a tick and an assignment one
// by one, down to how the window opened and no further; Ctrl+Y brings them
// back. From a range box, whose own undo it replaces (keys, WM_UNDO,
// its menu), and from the list.
TEST_F(MainWindow, UndoTakesBackEveryChangeStepByStepAndRedoBringsItBack) {
    ExampleMidpoint(folder + exchangeName);  // the example's input; every range 0
    Session w(folder);
    std::vector<std::vector<std::u16string>> steps = {Shown(w)};
    AnswerYes(w, L"Button3");  // 中間指定
    steps.push_back(Shown(w));
    TypeInto(w.Control(EditName(41)), L"0.5");
    steps.push_back(Shown(w));
    TypeInto(w.Control(EditName(61)), L"0.5");
    steps.push_back(Shown(w));
    w.Click(CheckBoxName(6));
    steps.push_back(Shown(w));
    w.Click(L"Button5");
    LVITEMW chosen{};
    chosen.stateMask = chosen.state = LVIS_SELECTED;
    SendMessageW(w.ListView(), LVM_SETITEMSTATE, 2, reinterpret_cast<LPARAM>(&chosen));
    w.form1.AssignSizesToType(w.form1.SizeList()->SelectedEntries(), 3);
    steps.push_back(Shown(w));
    for (size_t i = 1; i < steps.size(); ++i) ASSERT_NE(steps[i], steps[i - 1]) << i;
    EXPECT_EQ(w.RangeEdits()[0], u"0.5");

    struct Way {
        const char* name;
        void (*undo)(Session&);
    };
    const Way ways[] = {
        {"Ctrl+Z in a range box",
         [](Session& w) {
             SetFocus(w.Control(EditName(50)));
             PostUndo();
         }},
        {"WM_UNDO, as Alt+Backspace sends it",
         [](Session& w) {
             SendMessageW(w.Control(EditName(50)), WM_UNDO, 0, 0);
             PumpPendingMessages();
         }},
        {"元に戻す in the box's menu",
         [](Session& w) {
             SetFocus(w.Control(EditName(50)));
             WhileModal choosing(
                 [] {
                     HWND menu = FindThreadMenu();
                     if (menu) PostMessageW(menu, WM_CHAR, L'u', 1);
                     return menu != nullptr;
                 },
                 [] { EndMenu(); });
             PostKey(GetFocus(), VK_APPS);
             PumpPendingMessages();
         }},
        {"Ctrl+Z in the list",
         [](Session& w) {
             w.form1.SizeList()->Activate();
             SetFocus(w.ListView());
             PostUndo();
             w.form1.Activate();
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        for (size_t i = steps.size() - 1; i > 0; --i) {
            EXPECT_EQ(SendMessageW(w.Control(EditName(50)), EM_CANUNDO, 0, 0), TRUE);
            way.undo(w);
            EXPECT_EQ(Shown(w), steps[i - 1]) << "back to step " << i - 1;
        }
        EXPECT_EQ(SendMessageW(w.Control(EditName(50)), EM_CANUNDO, 0, 0), FALSE);
        way.undo(w);
        EXPECT_EQ(Shown(w), steps[0]);
        SetFocus(w.Control(EditName(50)));
        for (size_t i = 1; i < steps.size(); ++i) {
            PostRedo();
            EXPECT_EQ(Shown(w), steps[i]) << "forward to step " << i;
        }
    }
}

// With the input method on, ０–９ and ． arrive in full width: the counts
// take their value while the box holds them, the box shows them in
// half-width once the user leaves it, and OK saves half-width text. Typing
// and leaving the box are one step to undo.
TEST_F(MainWindow, FullWidthDigitsCountAsTheirValueAndShowInHalfWidthOnLeaving) {
    WriteInputs(RangeSettings());
    Session w(folder);
    const std::vector<std::u16string> opened = w.RangeEdits();
    TypeInto(w.Control(EditName(46)), L"３．１");  // type 3's width up to 3.1 leaves 3.1 out
    EXPECT_EQ(w.Text(EditName(46)), u"３．１");
    EXPECT_EQ(w.Counts(), "0 0 0 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち 1 個を変換します");
    SetFocus(w.Control(EditName(47)));
    PumpPendingMessages();
    EXPECT_EQ(w.Text(EditName(46)), u"3.1");
    EXPECT_EQ(w.Counts(), "0 0 0 0 1 0 0 0 0 0");

    PostUndo();
    EXPECT_EQ(w.RangeEdits(), opened);
    PostRedo();
    EXPECT_EQ(w.Text(EditName(46)), u"3.1");
    TypeInto(w.Control(EditName(46)), L"３．２");
    w.Click(L"Button1");
    const std::vector<std::u16string> lines = Lines(ReadBytes(folder + settingsName));
    ASSERT_EQ(lines.size(), 79u);
    EXPECT_EQ(lines[9 + 5], u"3.2");
}

// A preset or a damaged settings file may give a bound more characters than
// its box shows: the summary names it whole, and so does its box's tip.
TEST_F(MainWindow, ABoundLongerThanItsBoxIsShownWholeInTheSummaryAndItsTip) {
    TK417Settings s = RangeSettings();
    s.JWWset[5] = 3.59375;  // type 3's width upper bound
    WriteInputs(s);
    Session w(folder);
    EXPECT_EQ(w.Text(EditName(46)), u"3.59375");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します\n"
                           u"文字種３の横の上限は 3.59375 です（欄に入りきらない桁があります）");
    HWND tips = TipsOf(w.form1.Handle());
    ASSERT_NE(tips, nullptr);
    auto tipOf = [&](int edit) {
        wchar_t text[80] = {};
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = w.form1.Handle();
        tool.uId = reinterpret_cast<UINT_PTR>(w.Control(EditName(edit)));
        tool.lpszText = text;
        SendMessageW(tips, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&tool));
        return TextOf(text);
    };
    EXPECT_EQ(tipOf(46), u"3.59375");
    EXPECT_EQ(tipOf(45), u"");
    w.SetEdit(46, u"3.5");
    EXPECT_EQ(tipOf(46), u"");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");
}

}  // namespace
