// The windows at the display scalings users have: the tolerance dialog
// grows with the scaling like the main window, and every number box shows
// the widest text it may hold whole, so that no box shows a cut number.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win32/support/WindowTesting.h"

namespace {

class Scaling : public MainWindowOn {};

int FontHeight(HWND control) {
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font.lfHeight;
}

TEST_P(Scaling, ToleranceDialogScalesWithTheDisplay) {
    if (!RunsOn(GetParam())) return;
    const int dpi = GetParam().dpi;
    WriteInputs(RangeSettings());
    Session w(folder);
    RECT client{};
    std::vector<std::string> outside;
    int fontHeight = 0;
    {
        WhileModal looking(
            [&] {
                if (!w.form2.Showing()) return false;
                HWND dialog = w.form2.Handle();
                GetClientRect(dialog, &client);
                const RECT inside = ScreenClientRect(dialog);
                for (HWND child : ChildrenOf(dialog))
                    if (!Inside(ScreenRect(child), inside)) outside.push_back(Utf8(WindowText(child)));
                fontHeight = FontHeight(w.form2.FindControl(L"Label1"));
                w.form2.Button2Click();
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_EQ(client.right, MulDiv(276, dpi, 96));
    EXPECT_EQ(client.bottom, MulDiv(160, dpi, 96));
    EXPECT_EQ(outside, std::vector<std::string>{});
    EXPECT_EQ(fontHeight, FontHeight(w.Control(L"Label1")));
}

// The last character of a text as wide as a box may hold lies inside the
// box, and its first one was not scrolled away. Range bounds are typed, as
// the user types them, so the caret stands after the last character.
TEST_P(Scaling, EveryNumberBoxShowsItsWidestTextWhole) {
    if (!RunsOn(GetParam())) return;
    WriteInputs(RangeSettings());
    Session w(folder);
    auto shownWhole = [](HWND edit) {
        const int length = GetWindowTextLengthW(edit);
        RECT client{};
        GetClientRect(edit, &client);
        const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
        const LRESULT last = SendMessageW(edit, EM_POSFROMCHAR, length - 1, 0);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        GetWindowTextW(edit, text.data(), length + 1);
        HDC dc = GetDC(edit);
        HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
        SIZE lastWidth{};
        GetTextExtentPoint32W(dc, &text[length - 1], 1, &lastWidth);
        SelectObject(dc, old);
        ReleaseDC(edit, dc);
        const int right = static_cast<short>(LOWORD(last)) + lastWidth.cx;
        return static_cast<short>(LOWORD(first)) >= 0 && right <= client.right;
    };
    struct Row {
        const wchar_t* box;
        const wchar_t* text;
        bool typed;
    };
    const Row rows[] = {
        {L"Edit41", L"2.4375", true},  {L"Edit42", L"-2.125", true}, {L"Edit61", L"0.0625", true},
        {L"Edit100", L"-99999", true}, {L"Edit81", L"888888", true}, {L"Edit1", L"888888", false},
        {L"Edit4", L"888", false},     {L"Count1", L"8888888", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(TextOf(std::wstring(row.box) + L" " + row.text)));
        HWND box = w.Control(row.box);
        if (row.typed) {
            TypeInto(box, row.text);
            EXPECT_EQ(WindowText(box), TextOf(row.text));
        } else {
            SetWindowTextW(box, row.text);
        }
        EXPECT_TRUE(shownWhole(box));
    }
    bool dialogWhole = false;
    {
        WhileModal typing(
            [&] {
                if (!w.form2.Showing()) return false;
                HWND edit = w.form2.FindControl(L"Edit1");
                TypeInto(edit, L"-8888888");
                dialogWhole = WindowText(edit) == u"-8888888" && shownWhole(edit);
                w.form2.Button2Click();
                return true;
            },
            [&] { w.form2.Button2Click(); });
        w.Click(L"Button4");
    }
    EXPECT_TRUE(dialogWhole);
}

INSTANTIATE_TEST_SUITE_P(Screens, Scaling,
                         testing::Values(TestScreen{1280, 1024, 96}, TestScreen{1280, 1024, 144}));

}  // namespace
