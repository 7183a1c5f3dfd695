// The windows from the keyboard, through the program's message loop: Tab
// order, the groups' mnemonics, and the arrow keys.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/win32/support/WindowTesting.h"

namespace {

TEST_F(MainWindow, TabGoesThroughRangesThenColourFlagsThenButtons) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    std::vector<std::wstring> expected;
    for (int n = 41; n <= 100; ++n) expected.push_back(EditName(n));
    for (int k = 1; k <= 10; ++k) expected.push_back(CheckBoxName(k));
    for (int b : {5, 1, 2, 3, 4}) expected.push_back(L"Button" + std::to_wstring(b));

    HWND at = GetFocus();
    ASSERT_EQ(at, w.Control(L"Edit41"));
    for (size_t i = 1; i <= expected.size(); ++i) {
        w.Key(VK_TAB);
        const std::wstring& want = expected[i % expected.size()];
        ASSERT_EQ(GetFocus(), w.Control(want)) << "after " << i << " Tabs";
    }
}

// An edit reached by a mnemonic has its text selected, so that what the user
// types next replaces the bound instead of being added to it.
TEST_F(MainWindow, GroupMnemonicsFocusTheFirstControlOfTheirGroup) {
    WriteInputs(TK417Settings{});
    Session w(folder);
    const std::pair<char, const wchar_t*> rows[] = {
        {'H', L"Edit61"}, {'D', L"Edit81"}, {'C', L"CheckBox1"}, {'W', L"Edit41"}};
    for (const auto& [key, name] : rows) {
        SCOPED_TRACE(std::string("Alt+") + key);
        PostMessageW(GetFocus(), WM_SYSKEYDOWN, key, 0x20000001);
        PumpPendingMessages();
        EXPECT_EQ(GetFocus(), w.Control(name));
        if (name[0] != L'E') continue;
        DWORD start = 1, end = 0;
        SendMessageW(GetFocus(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(GetFocus())));
    }
}

// What the user can act on from the keyboard: an edit, a tick or a button;
// a label or a group box takes the focus out of sight.
bool TakesKeys(HWND control) {
    wchar_t cls[16] = {};
    GetClassNameW(control, cls, 16);
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    if (lstrcmpiW(cls, L"Edit") == 0) return true;
    return lstrcmpiW(cls, L"Button") == 0 && (style & BS_TYPEMASK) != BS_GROUPBOX;
}

// Arrows move among the buttons of a row and among the ticks of a column,
// and never onto a label; in the tolerance dialog as in the main window.
TEST_F(MainWindow, ArrowKeysNeverPutTheFocusOnALabel) {
    WriteInputs(RangeSettings());
    Session w(folder);
    struct Row {
        const wchar_t* from;
        WPARAM key;
        const wchar_t* to;  // null: anything the keys act on
    };
    const Row rows[] = {
        {L"Button1", VK_DOWN, L"Button2"},    {L"Button1", VK_UP, L"Button4"},
        {L"Button4", VK_RIGHT, L"Button1"},   {L"Button2", VK_LEFT, L"Button1"},
        {L"Button5", VK_DOWN, L"Button5"},    {L"Button5", VK_UP, L"Button5"},
        {L"CheckBox1", VK_DOWN, L"CheckBox2"}, {L"CheckBox1", VK_UP, L"CheckBox10"},
        {L"CheckBox10", VK_DOWN, L"CheckBox1"}, {L"Edit41", VK_DOWN, L"Edit41"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(std::wstring(row.from) + L" " + std::to_wstring(row.key))));
        SetFocus(w.Control(row.from));
        w.Key(row.key);
        EXPECT_TRUE(TakesKeys(GetFocus()));
        EXPECT_EQ(GetFocus(), w.Control(row.to));
    }

    std::vector<std::string> lost;
    {
        WhileModal pressing(
            [&] {
                if (!w.form2.Showing()) return false;
                for (const wchar_t* from : {L"Button1", L"Button2", L"Edit1", L"Edit3"})
                    for (WPARAM key : {VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT}) {
                        SetFocus(w.form2.FindControl(from));
                        PostKey(GetFocus(), key);
                        PumpPendingMessages();
                        if (!TakesKeys(GetFocus()) || GetParent(GetFocus()) != w.form2.Handle())
                            lost.push_back(Utf8(TextOf(from)) + " " + std::to_string(key));
                    }
                w.form2.Button2Click();
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_EQ(lost, std::vector<std::string>{});
}

}  // namespace
