// The preview in the main window: the counts and the summary as the ranges
// change, and the list of sizes.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/HostHeader.h"
#include "tests/win32/support/WindowTesting.h"

namespace {

TEST_F(MainWindow, TypingABoundUpdatesThatTypesCountAndTheSummary) {
    WriteInputs(RangeSettings());
    Session w(folder);
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");

    // Type 3's width range 3..3.1 leaves out the text of width 3.1.
    TypeInto(w.Control(EditName(46)), L"3.1");
    EXPECT_EQ(w.Text(EditName(46)), u"3.1");
    EXPECT_EQ(w.Counts(), "0 0 0 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち 1 個を変換します");
    TypeInto(w.Control(EditName(46)), L"3.2");
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
}

TEST_F(MainWindow, TickAndBothPresetsUpdateTheCounts) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    EXPECT_EQ(w.Counts(), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち、変換するものはありません");

    {
        WhileModal answering(
            [] {
                HWND box = FindThreadDialog();
                if (box) PostMessageW(box, WM_COMMAND, IDYES, 0);
                return box != nullptr;
            },
            [] {
                if (HWND box = FindThreadDialog()) PostMessageW(box, WM_COMMAND, IDNO, 0);
            });
        w.Click(L"Button3");
    }
    // The second text has type 5's sizes but not its colour.
    EXPECT_EQ(w.Counts(), "0 0 1 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち 1 個を変換します");

    w.Click(CheckBoxName(5));
    EXPECT_EQ(w.Counts(), "0 0 1 0 1 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");

    {
        WhileModal dialog(
            [&] {
                if (!w.form2.Showing()) return false;
                for (const wchar_t* e : {L"Edit1", L"Edit2", L"Edit3"})
                    SetWindowTextW(w.form2.FindControl(e), L"0.05");
                w.form2.Button1Click();
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_EQ(w.Counts(), "0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個のうち、変換するものはありません");
}

TEST_F(MainWindow, SummaryNamesABoundOkRefusesOrTakesAsZero) {
    WriteInputs(RangeSettings());
    Session w(folder);
    // While OK would refuse a bound it converts nothing, and no count says
    // otherwise; a text taken as 0 is counted as 0.
    const std::string counts = "0 0 1 0 1 0 0 0 0 0", noCounts = "－ － － － － － － － － －";
    struct Row {
        int edit;
        const char16_t* text;
        const char16_t* summary;
        const std::string& counts;
    };
    const Row rows[] = {
        {46, u"1200", u"文字種３の横の上限「1200」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）", noCounts},
        {85, u"1..2", u"文字種３の間隔の下限「1..2」は数値として読めません\n（OK では 0 として扱います）", counts},
        {100, u"-1001", u"文字種10の間隔の上限「-1001」は -1000～1000 の範囲外です\n（このままでは OK で変換できません）", noCounts},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edit);
        const std::u16string before = w.Text(EditName(row.edit));
        w.SetEdit(row.edit, row.text);
        EXPECT_EQ(w.Summary(), row.summary);
        EXPECT_EQ(w.Counts(), row.counts);
        w.SetEdit(row.edit, before);
        EXPECT_EQ(w.Summary(), u"任意サイズの文字 2 個をすべて変換します");
        EXPECT_EQ(w.Counts(), counts);
    }
    // OK still refuses the value beyond 1000 with a beep and the focus on it.
    w.SetEdit(46, u"1200");
    w.Click(L"Button1");
    EXPECT_TRUE(w.Open());
    EXPECT_EQ(GetFocus(), w.Control(EditName(46)));
}

const wchar_t* const listCaption = L"任意サイズ文字の一覧";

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
    bool opened = false;
    {
        WhileModal watching(
            [&] {
                if (HWND list = FindThreadWindow(listCaption)) {
                    opened = true;
                    PostMessageW(list, WM_CLOSE, 0, 0);
                }
                return opened;
            },
            [] {});
        w.Click(L"Button5");
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'L', 0x20000001);
        PumpPendingMessages();
        w.form1.Button5Click();
    }
    EXPECT_FALSE(opened);
}

HWND ListOf(HWND dialog) { return FindWindowExW(dialog, nullptr, WC_LISTVIEWW, nullptr); }

// Each row's cells joined by blanks.
std::vector<std::string> ListRows(HWND list) {
    std::vector<std::string> rows;
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < count; ++r) {
        std::string row;
        for (int c = 0; c < columns; ++c) {
            wchar_t text[64] = {};
            LVITEMW item{};
            item.iSubItem = c;
            item.pszText = text;
            item.cchTextMax = 64;
            SendMessageW(list, LVM_GETITEMTEXTW, r, reinterpret_cast<LPARAM>(&item));
            row += (c > 0 ? " " : "") + Utf8(TextOf(text));
        }
        rows.push_back(row);
    }
    return rows;
}

// A click on a column heading, as the mouse gives it.
void ClickHeading(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    RECT r{};
    SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(&r));
    const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(header, WM_LBUTTONUP, 0, at);
}

int SortMark(HWND list, int column) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
    HDITEMW item{};
    item.mask = HDI_FORMAT;
    SendMessageW(header, HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
    return item.fmt & (HDF_SORTUP | HDF_SORTDOWN);
}

TEST_F(MainWindow, ListShowsTheExampleSizesAndSortsByAClickedHeading) {
    TK417Settings s = ExampleMidpoint(folder + exchangeName);
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    Session w(folder);
    const std::vector<std::u16string> rangesBefore = w.RangeEdits();
    std::vector<std::string> shown, byColour, byColourDown;
    std::u16string totals;
    bool ownerDisabled = false;
    int marks[3] = {-1, -1, -1};
    {
        WhileModal looking(
            [&] {
                HWND dialog = FindThreadWindow(listCaption);
                if (!dialog) return false;
                ownerDisabled = GetWindow(dialog, GW_OWNER) == w.form1.Handle() &&
                                !IsWindowEnabled(w.form1.Handle());
                HWND list = ListOf(dialog);
                shown = ListRows(list);
                marks[0] = SortMark(list, 3);
                ClickHeading(list, 3);  // 色
                byColour = ListRows(list);
                marks[1] = SortMark(list, 3);
                ClickHeading(list, 3);
                byColourDown = ListRows(list);
                marks[2] = SortMark(list, 3);
                wchar_t text[64] = {};
                GetWindowTextW(FindWindowExW(dialog, nullptr, L"Static", nullptr), text, 64);
                totals = TextOf(text);
                PostKey(GetFocus(), VK_ESCAPE);
                return true;
            },
            [] {
                if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
        // Alt+L, the button's mnemonic, opens it from any edit.
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, 'L', 0x20000001);
        PumpPendingMessages();
        EXPECT_TRUE(looking.Done());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "0.5 0.5 0 1 1 －", "2.1 2.2 0 1 1 文字種１", "3 6 0 2 1 －",
                         "3.1 3.1 0.5 6 1 －", "3.1 3.2 0.5 2 1 文字種３", "4.2 4.1 0.5 2 1 文字種４",
                         "5.3 5 0.5 3 1 文字種５", "7 7.2 1 4 1 文字種７", "50 50 0 1 1 －"}));
    auto widths = [](const std::vector<std::string>& rows) {
        std::string out;
        for (const std::string& row : rows) out += row.substr(0, row.find(' ')) + ",";
        return out;
    };
    EXPECT_EQ(widths(byColour), "0.5,2.1,50,3,3.1,4.2,5.3,7,3.1,");
    EXPECT_EQ(widths(byColourDown), "3.1,7,5.3,3,3.1,4.2,0.5,2.1,50,");
    EXPECT_EQ(marks[0], 0);
    EXPECT_EQ(marks[1], HDF_SORTUP);
    EXPECT_EQ(marks[2], HDF_SORTDOWN);
    EXPECT_EQ(totals, u"サイズ 9 種類、計 9 個（うち 5 個を変換）");
    EXPECT_TRUE(ownerDisabled);
    EXPECT_FALSE(FindThreadWindow(listCaption));
    EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
    EXPECT_EQ(w.RangeEdits(), rangesBefore);
    EXPECT_TRUE(w.Open());
}

TEST_F(MainWindow, ListClosesWithItsButtonEscapeAndTheCloseBox) {
    WriteInputs(RangeSettings());
    Session w(folder);
    struct Row {
        const char* name;
        std::function<void(HWND)> close;
    };
    const Row rows[] = {
        {"閉じる", [](HWND d) { SendMessageW(FindWindowExW(d, nullptr, L"Button", nullptr), BM_CLICK, 0, 0); }},
        {"Escape", [](HWND) { PostKey(GetFocus(), VK_ESCAPE); }},
        {"close box", [](HWND d) { PostMessageW(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            WhileModal closing(
                [&] {
                    HWND dialog = FindThreadWindow(listCaption);
                    if (dialog) row.close(dialog);
                    return dialog != nullptr;
                },
                [] {
                    if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
                });
            w.Click(L"Button5");
            EXPECT_TRUE(closing.Done());
        }
        EXPECT_FALSE(FindThreadWindow(listCaption));
        EXPECT_TRUE(IsWindowEnabled(w.form1.Handle()));
        EXPECT_TRUE(w.Open());
    }
}

// What the counts say before OK is what OK writes: per type, the texts that
// had no type in the input and have that type in the answer.
TEST_F(MainWindow, CountsShownBeforeOkAreWhatOkWrites) {
    TK417Settings s = ExampleMidpoint(folder + exchangeName);
    s.JWCset[3 - 1] = s.JWCset[6 - 1] = 1;
    ASSERT_TRUE(WriteSettingsFile(folder + settingsName, s));
    TJGdata input;
    ASSERT_TRUE(input.OpenTempFile(folder + exchangeName));
    std::string shown;
    {
        Session w(folder);
        // Type 1 reaches down to 0.5, where the example has a small text.
        w.SetEdit(41, u"0.5");
        w.SetEdit(61, u"0.5");
        shown = w.Counts();
        w.Click(L"Button1");
        EXPECT_FALSE(w.Open());
    }
    TJGdata answer;
    ASSERT_TRUE(answer.OpenTempFile(folder + exchangeName));
    ASSERT_EQ(answer.EntTextN, input.EntTextN);
    int converted[11] = {};
    for (int i = 0; i < input.EntTextN; ++i)
        if (input.EntText[i].cn == 0) ++converted[answer.EntText[i].cn];
    std::string written;
    for (int k = 1; k <= 10; ++k) written += (k > 1 ? " " : "") + std::to_string(converted[k]);
    EXPECT_EQ(shown, written);
    EXPECT_EQ(written, "2 0 2 1 1 0 1 0 0 0");
}

// While OK would refuse a bound the list shows no type either, and its
// last line says why; sorting by the empty column does nothing.
TEST_F(MainWindow, ListShowsNoTypeWhileOkWouldRefuseABound) {
    WriteInputs(RangeSettings());
    Session w(folder);
    w.SetEdit(46, u"1200");
    std::vector<std::string> shown;
    std::u16string totals;
    int mark = -1;
    {
        WhileModal looking(
            [&] {
                HWND dialog = FindThreadWindow(listCaption);
                if (!dialog) return false;
                HWND list = ListOf(dialog);
                ClickHeading(list, 5);  // 変換先
                shown = ListRows(list);
                mark = SortMark(list, 5);
                totals = WindowText(FindWindowExW(dialog, nullptr, L"Static", nullptr));
                PostMessageW(dialog, WM_CLOSE, 0, 0);
                return true;
            },
            [] {
                if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
        w.Click(L"Button5");
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3.1 3.2 0.5 2 1 ", "5.2 5.1 0.5 7 1 "}));
    EXPECT_EQ(mark, 0);
    EXPECT_EQ(totals, u"サイズ 2 種類、計 2 個（範囲外の値があるため変換できません）");
}

// With more sizes than it shows at once, the list has a vertical bar; its
// columns share the width beside it, so no horizontal bar comes and the
// last column is not cut.
TEST_F(MainWindow, ListColumnsFitBesideTheVerticalBar) {
    std::string input = "\xEF\xBB\xBF" + HostHeader();
    for (int i = 1; i <= 40; ++i)
        input += "cn0 " + std::to_string(i) + " " + std::to_string(i) + " 0.5 2\r\nch 0 " +
                 std::to_string(i * 10) + " 1 0 \"x\r\n";
    WriteBytes(folder + exchangeName, input);
    Session w(folder);
    LONG style = 0;
    int columnsWidth = 0;
    RECT client{};
    {
        WhileModal looking(
            [&] {
                HWND dialog = FindThreadWindow(listCaption);
                if (!dialog) return false;
                HWND list = ListOf(dialog);
                style = GetWindowLongW(list, GWL_STYLE);
                GetClientRect(list, &client);
                for (int c = 0; c < 6; ++c)
                    columnsWidth += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
                PostMessageW(dialog, WM_CLOSE, 0, 0);
                return true;
            },
            [] {
                if (HWND dialog = FindThreadWindow(listCaption)) PostMessageW(dialog, WM_CLOSE, 0, 0);
            });
        w.Click(L"Button5");
    }
    EXPECT_TRUE(style & WS_VSCROLL);
    EXPECT_FALSE(style & WS_HSCROLL);
    EXPECT_EQ(columnsWidth, client.right);
}

}  // namespace
