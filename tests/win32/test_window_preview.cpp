// The preview in the main window: the counts and the summary as the ranges
// change.
#include <gtest/gtest.h>

#include <windows.h>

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

TEST_F(MainWindow, SummaryNamesABoundOkRefusesTakesAsZeroOrInverted) {
    WriteInputs(RangeSettings());
    Session w(folder);
    // While OK would refuse a bound it converts nothing, and no count says
    // otherwise; a text taken as 0 is counted as 0; an inverted range takes
    // nothing, which OK accepts.
    const std::string counts = "0 0 1 0 1 0 0 0 0 0", noCounts = "－ － － － － － － － － －";
    const std::string withoutType3 = "0 0 0 0 1 0 0 0 0 0";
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
        {45, u"４", u"文字種３の横の下限「４」が上限「3.5」より大きくなっています\n（このままでは文字種３に変換される文字はありません）", withoutType3},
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

}  // namespace
