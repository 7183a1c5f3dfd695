// The main window from the keyboard, through the program's message loop:
// Tab order and the groups' mnemonics.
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

}  // namespace
