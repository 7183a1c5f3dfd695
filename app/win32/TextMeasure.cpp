#include "app/win32/TextMeasure.h"

#include <algorithm>
#include <string>

#include "app/win32/ControlClasses.h"
#include "app/win32/WindowBasics.h"

TTextMeasure::TTextMeasure(HWND form, HFONT numberFont, int dpi)
    : form_(form), font_(numberFont), dpi_(dpi) {
    // An edit as the forms make them tells its border and margins in this font.
    const ControlClass& edit = ClassOf(ControlKind::Edit);
    HWND probe = CreateWindowExW(edit.exStyle, edit.className, L"", WS_POPUP | edit.style, 0, 0,
                                 200, 40, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (probe) {
        SendMessageW(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        RECT outer{}, client{};
        GetWindowRect(probe, &outer);
        GetClientRect(probe, &client);
        const LRESULT margins = SendMessageW(probe, EM_GETMARGINS, 0, 0);
        chrome_ = (outer.right - outer.left) - client.right + LOWORD(margins) + HIWORD(margins);
        DestroyWindow(probe);
    }
    // The caret stands after the last character; without room for it the
    // edit scrolls the first one out of sight.
    DWORD caret = 1;
    SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &caret, 0);
    chrome_ += static_cast<int>(caret) + 1;
}

int TTextMeasure::Design(int pixels) const { return (pixels * DesignDpi + dpi_ - 1) / dpi_; }

int TTextMeasure::NumberBoxWidth(int chars) const {
    HDC dc = GetDC(form_);
    HGDIOBJ old = SelectObject(dc, font_);
    auto width = [dc](const std::wstring& text) {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    // A number as the window writes and the user types it: digits, a point
    // and a minus sign in front.
    wchar_t widest = L'0';
    for (wchar_t c : std::wstring(L"0123456789."))
        if (width({c}) > width({widest})) widest = c;
    std::wstring text(static_cast<size_t>(std::max(chars, 1)), widest);
    if (width(L"-") > width({widest})) text.front() = L'-';
    const int pixels = width(text);
    SelectObject(dc, old);
    ReleaseDC(form_, dc);
    return Design(pixels + chrome_);
}
