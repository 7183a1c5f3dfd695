// The list of sizes beside the main window: it follows the ranges, says why
// a size takes no type, assigns rows to a type from its menu, comes back
// where it was, and is reached and closed from the keyboard.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/SizeListState.h"
#include "common/MyFunc.h"
#include "tests/support/CliProcess.h"
#include "tests/support/HostHeader.h"
#include "tests/win32/support/WindowTesting.h"

namespace {

// A click on a column heading, as the mouse gives it.
void ClickHeading(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, column + 1, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int SortMark(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column + 1, reinterpret_cast<LPARAM>(&item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

int ColumnsWidth(HWND list) {
    int width = 0;
    for (int c = 0; c <= 7; ++c) width += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
    return width;
}

int ListClientWidth(HWND list) {
    RECT client{};
    GetClientRect(list, &client);
    return client.right;
}

void Choose(HWND list, const std::vector<int>& rows) {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
    item.state = LVIS_SELECTED;
    for (int row : rows) SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(&item));
}

// Opens the menu with open(), reads its items and presses key in it.
std::vector<std::u16string> PickFromMenu(const std::function<void()>& open, WPARAM key) {
    std::vector<std::u16string> items;
    WhileModal picking(
        [&] {
            HWND menu = FindThreadMenu();
            if (!menu) return false;
            items = MenuItems(menu);
            PostMessageW(menu, key == VK_ESCAPE ? WM_KEYDOWN : WM_CHAR, key, 1);
            return true;
        },
        [] { EndMenu(); });
    open();
    PumpPendingMessages();
    EXPECT_TRUE(picking.Done());
    return items;
}

void AltKey(WPARAM key) {
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, key, 0x20000001);
    PumpPendingMessages();
}

// The example with the midpoint ranges: a reason for each size no type
// takes, for the type that comes closest; a range (3 x 6) or the colour
// (3.1 x 3.1 in colour 6) alone, or both width and height.
const std::vector<std::string> exampleRows = {
    "0.5 0.5 0 1 1 － 横・縦が範囲外です（文字種１は横 1 以上 2.25 未満、縦 1 以上 2.25 未満）",
    "2.1 2.2 0 1 1 文字種１ ",
    "3 6 0 2 1 － 縦が範囲外です（文字種３は 2.75 以上 3.5 未満）",
    "3.1 3.1 0.5 6 1 － 色が違います（文字種３は色 2、この文字は色 6）",
    "3.1 3.2 0.5 2 1 文字種３ ",
    "4.2 4.1 0.5 2 1 文字種４ ",
    "5.3 5 0.5 3 1 文字種５ ",
    "7 7.2 1 4 1 文字種７ ",
    "50 50 0 1 1 － 横・縦が範囲外です（文字種２は横 2.25 以上 2.75 未満、縦 2.25 以上 2.75 未満）",
};

// The main window stays usable beside the list, and every bound typed
// there shows in the list's rows, their reasons and its totals at once.
TEST_F(MainWindow, ListStaysBesideTheUsableMainWindowAndFollowsEveryBound) {
    TK417Settings s = ExampleMidpoint(folder + exchangeName);
    s.MainLeft = 0, s.MainTop = 0, s.MainWidth = 520, s.MainHeight = 500;
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    Session w(folder);
    w.Click(L"Button5");
    ASSERT_TRUE(w.ListOpen());
    EXPECT_EQ(GetWindow(w.List(), GW_OWNER), w.form1.Handle());
    EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
    const RECT list = ScreenRect(w.List()), main = ScreenRect(w.form1.Handle());
    EXPECT_GE(list.left, main.right);
    EXPECT_TRUE(Inside(list, WorkArea()));

    EXPECT_EQ(ListRows(w.ListView()), exampleRows);
    EXPECT_EQ(w.ListText(L"LabelTotals"), u"サイズ 9 種類、計 9 個（うち 5 個を変換）");

    // Type 1 reaches down to 0.5, where the example has a small text.
    TypeInto(w.Control(EditName(41)), L"0.5");
    TypeInto(w.Control(EditName(61)), L"0.5");
    std::vector<std::string> rows = exampleRows;
    rows[0] = "0.5 0.5 0 1 1 文字種１ ";
    EXPECT_EQ(ListRows(w.ListView()), rows);
    EXPECT_EQ(w.ListText(L"LabelTotals"), u"サイズ 9 種類、計 9 個（うち 6 個を変換）");

    // While the main window asks a question, the list waits for the answer too.
    bool listWaited = false;
    {
        WhileModal asking(
            [&] {
                HWND box = FindThreadDialog();
                if (!box) return false;
                listWaited = !IsWindowEnabled(w.List());
                PostMessageW(box, WM_COMMAND, IDNO, 0);
                return true;
            },
            [] {
                if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
            });
        w.Click(L"Button3");
    }
    EXPECT_TRUE(listWaited);
    EXPECT_TRUE(IsWindowEnabled(w.List()));

    // While OK would refuse a bound, no type and no reason shows.
    w.SetEdit(46, u"1200");
    EXPECT_EQ(ListRows(w.ListView())[1], "2.1 2.2 0 1 1  ");
    EXPECT_EQ(w.ListText(L"LabelTotals"), u"サイズ 9 種類、計 9 個（範囲外の値があるため変換できません）");
    EXPECT_TRUE(w.Open());
}

// Two rows no type takes go to type 3 from the list's menu: type 3's
// ranges grow and its 全色置換 is ticked. What OK then writes is what the
// CLI makes of the same input with the settings file OK wrote.
TEST_F(MainWindow, AssigningFromTheMenuThenOkAnswersAsTheCliDoes) {
    const TK417Settings s = ExampleMidpoint(folder + exchangeName);
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    const std::u16string input = folder + u"input.txt";
    WriteBytes(input, ReadBytes(folder + exchangeName));
    {
        Session w(folder);
        w.Click(L"Button5");
        HWND list = w.ListView();
        Choose(list, {2, 3});  // 3 x 6 in colour 2, 3.1 x 3.1 in colour 6
        SetFocus(list);
        const std::vector<std::u16string> items = PickFromMenu([] { PostKey(GetFocus(), VK_APPS); }, L'3');
        ASSERT_EQ(items.size(), 10u);
        EXPECT_EQ(items[0], u"文字種１に割り当て(&1)");
        EXPECT_EQ(items[2], u"文字種３に割り当て(&3)");
        EXPECT_EQ(items[9], u"文字種10に割り当て(&0)");
        EXPECT_EQ(w.ListText(L"LabelNotice"),
                  u"選んだ 2 個が入るように文字種３の範囲を変え、全色置換にチェックを入れました");
        EXPECT_TRUE(w.form1.Checked(CheckBoxName(3)));
        const std::vector<std::string> rows = ListRows(list);
        EXPECT_EQ(rows[2], "3 6 0 2 1 文字種３ ");
        EXPECT_EQ(rows[3], "3.1 3.1 0.5 6 1 文字種３ ");
        EXPECT_EQ(w.Counts(), "1 0 3 1 1 0 1 0 0 0");
        w.Click(L"Button1");
        EXPECT_FALSE(w.Open());
        EXPECT_FALSE(IsWindow(w.List()));
    }
    const std::u16string expected = folder + u"expected.txt";
    const CliRun run = RunCli({u"convert", u"--settings", folder + settingsName, u"--output", expected, input},
                              "assigned");
    ASSERT_TRUE(run.exited && run.code == 0) << Shown(run);
    EXPECT_EQ(ReadBytes(folder + exchangeName), ReadBytes(expected));
}

// The list comes back at the next start where OK left it, as large, in the
// same order, open, while the main window keeps the focus. Cancel keeps the
// file as it was; a damaged one gives a list that is not open and opens
// beside the main window.
TEST_F(MainWindow, ListComesBackWhereOkLeftItWithItsSizeAndOrder) {
    WriteInputs(RangeSettings());
    RECT placed{};
    std::vector<std::string> rows;
    {
        Session w(folder);
        w.Click(L"Button5");
        SetWindowPos(w.List(), nullptr, 300, 200, 560, 360, SWP_NOZORDER);
        ClickHeading(w.ListView(), 3);  // 色
        ClickHeading(w.ListView(), 3);
        // 横 widened, as a drag of its divider leaves it: 理由 gives way.
        const int columnsWidth = ColumnsWidth(w.ListView());
        HDITEMW wider{};
        wider.mask = HDI_WIDTH;
        wider.cxy = 90;
        SendMessageW(ListView_GetHeader(w.ListView()), HDM_SETITEMW, 1, reinterpret_cast<LPARAM>(&wider));
        EXPECT_EQ(ColumnsWidth(w.ListView()), columnsWidth);
        placed = ScreenRect(w.List());
        rows = ListRows(w.ListView());
        w.Click(L"Button1");
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"5.2 5.1 0.5 7 1 文字種５ ", "3.1 3.2 0.5 2 1 文字種３ "}));
    const std::u16string stateFile = SizeListStateFile(folder + u"k417.exe");
    const std::string written = ReadBytes(stateFile);
    EXPECT_FALSE(written.empty());
    WriteBytes(folder + exchangeName, exchangeInput);  // OK answered it
    {
        Session w(folder);
        ASSERT_TRUE(w.ListOpen());
        EXPECT_EQ(GetFocus(), w.Control(EditName(41)));
        const RECT r = ScreenRect(w.List());
        EXPECT_EQ(r.left, placed.left);
        EXPECT_EQ(r.top, placed.top);
        EXPECT_EQ(r.right - r.left, placed.right - placed.left);
        EXPECT_EQ(r.bottom - r.top, placed.bottom - placed.top);
        EXPECT_EQ(ListRows(w.ListView()), rows);
        EXPECT_EQ(SortMark(w.ListView(), 3), HDF_SORTDOWN);
        EXPECT_EQ(SendMessageW(w.ListView(), LVM_GETCOLUMNWIDTH, 1, 0), 90);
        SetWindowPos(w.List(), nullptr, 10, 10, 500, 300, SWP_NOZORDER);
        w.Click(L"Button2");
    }
    EXPECT_EQ(ReadBytes(stateFile), written);

    WriteBytes(stateFile, "\xEF\xBB\xBF" "x\r\n\r\n-5\r\nabc\r\n9\r\n2\r\n7\r\n");
    Session w(folder);
    EXPECT_FALSE(w.ListOpen());
    w.Click(L"Button5");
    ASSERT_TRUE(w.ListOpen());
    EXPECT_EQ(ListRows(w.ListView()), (std::vector<std::string>{"3.1 3.2 0.5 2 1 文字種３ ", "5.2 5.1 0.5 7 1 文字種５ "}));
    EXPECT_TRUE(Inside(ScreenRect(w.List()), WorkArea()));
}

// Alt+L opens the list with the focus on its rows, Alt+F6 goes from one
// window to the other, the Application key opens the menu, Escape closes
// the list alone; closing the main window in any way closes the list too.
TEST_F(MainWindow, ListFromTheKeyboardAndClosedWithTheMainWindow) {
    WriteInputs(RangeSettings());
    {
        Session w(folder);
        AltKey('L');
        ASSERT_TRUE(w.ListOpen());
        EXPECT_EQ(GetFocus(), w.ListView());
        EXPECT_EQ(SendMessageW(w.ListView(), LVM_GETNEXTITEM, -1, LVNI_FOCUSED), 0);
        AltKey(VK_F6);
        EXPECT_EQ(GetActiveWindow(), w.form1.Handle());
        SetFocus(w.Control(EditName(45)));
        AltKey(VK_F6);
        EXPECT_EQ(GetFocus(), w.ListView());
        AltKey(VK_F6);
        EXPECT_EQ(GetFocus(), w.Control(EditName(45)));
        AltKey(VK_F6);
        EXPECT_EQ(GetFocus(), w.ListView());
        EXPECT_EQ(PickFromMenu([] { PostKey(GetFocus(), VK_APPS); }, VK_ESCAPE).size(), 10u);
        EXPECT_EQ(PickFromMenu([] { PostKey(GetFocus(), VK_RETURN); }, VK_ESCAPE).size(), 10u);
        EXPECT_TRUE(w.ListOpen());
        w.Key(VK_ESCAPE);
        EXPECT_FALSE(w.ListOpen());
        EXPECT_TRUE(w.Open());
        EXPECT_EQ(GetActiveWindow(), w.form1.Handle());
    }
    for (const CloseWay& row : closeWays) {
        SCOPED_TRACE(row.name);
        WriteInputs(RangeSettings());
        Session w(folder);
        w.Click(L"Button5");
        w.form1.Activate();
        SetFocus(w.Control(EditName(41)));
        row.close(w);
        EXPECT_FALSE(w.Open());
        EXPECT_FALSE(IsWindow(w.List()));
    }
}

// Nothing was read, so nothing is counted, and the list, which would say
// there is no text of arbitrary size, does not open.
TEST_F(MainWindow, WithoutTheExchangeFileCountsStayEmptyAndTheListIsOff) {
    DeleteFileQuiet(folder + exchangeName);
    Session w(folder);
    EXPECT_EQ(w.Counts(), "         ");
    EXPECT_EQ(w.Summary(), u"");
    EXPECT_EQ(w.Text(L"LabelM"), u"JWC_TEMP.TXT を読み込めません。OK では設定だけを保存します。");
    w.SetEdit(41, u"2000");
    EXPECT_EQ(w.Summary(), u"文字種１の横の下限「2000」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）");

    EXPECT_FALSE(IsWindowEnabled(w.Control(L"Button5")));
    w.Click(L"Button5");
    AltKey('L');
    w.form1.Button5Click();
    EXPECT_EQ(w.form1.SizeList(), nullptr);
}

// With more sizes than it shows at once, the list has a vertical bar; its
// columns share the width beside it, so no horizontal bar comes and the
// last column is not cut. Numbers are aligned right, words left.
TEST_F(MainWindow, ListColumnsFitBesideTheVerticalBarNumbersRight) {
    std::string input = "\xEF\xBB\xBF" + HostHeader();
    for (int i = 1; i <= 40; ++i)
        input += "cn0 " + std::to_string(i) + " " + std::to_string(i) + " 0.5 2\r\nch 0 " +
                 std::to_string(i * 10) + " 1 0 \"x\r\n";
    WriteBytes(folder + exchangeName, input);
    Session w(folder);
    w.Click(L"Button5");
    HWND list = w.ListView();
    std::string alignments;
    for (int c = 0; c <= 7; ++c) {
        LVCOLUMNW column{};
        column.mask = LVCF_FMT;
        SendMessageW(list, LVM_GETCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
        alignments += (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT ? 'R' : 'L';
    }
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL);
    EXPECT_EQ(ColumnsWidth(list), ListClientWidth(list));
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), 0);
    EXPECT_EQ(alignments, "LRRRRRLL");
}

}  // namespace
