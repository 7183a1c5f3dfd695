// The form's controls by name.
#include "app/win32/FormLayer.h"

#include <commctrl.h>

#include <algorithm>

HWND TForm::FindControl(const std::wstring& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : controls_[it->second].hwnd;
}

std::u16string TForm::ControlText(const std::wstring& name) const {
    HWND hwnd = FindControl(name);
    if (!hwnd) return {};
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return TextOf(text);
}

void TForm::SetControlText(const std::wstring& name, const std::u16string& text) {
    if (HWND hwnd = FindControl(name)) SetWindowTextW(hwnd, WideOf(text).c_str());
}

bool TForm::Checked(const std::wstring& name) const {
    HWND hwnd = FindControl(name);
    return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TForm::SetChecked(const std::wstring& name, bool checked) {
    if (HWND hwnd = FindControl(name))
        SendMessageW(hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void TForm::FocusControl(const std::wstring& name) {
    if (HWND hwnd = FindControl(name)) SetFocus(hwnd);
}

void TForm::SetEnabled(const std::wstring& name, bool enabled) {
    if (HWND hwnd = FindControl(name)) EnableWindow(hwnd, enabled);
}

void TForm::SetListRowCount(const std::wstring& name, int rows) {
    if (HWND hwnd = FindControl(name)) {
        SendMessageW(hwnd, LVM_SETITEMCOUNT, static_cast<WPARAM>(std::max(rows, 0)), 0);
        InvalidateRect(hwnd, nullptr, TRUE);
    }
}

void TForm::SetListSortMark(const std::wstring& name, int column, bool descending) {
    HWND header = reinterpret_cast<HWND>(SendMessageW(FindControl(name), LVM_GETHEADER, 0, 0));
    if (!header) return;
    const int columns = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < columns; ++i) {
        HDITEMW item{};
        item.mask = HDI_FORMAT;
        SendMessageW(header, HDM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
        if (i == column) item.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
        SendMessageW(header, HDM_SETITEMW, i, reinterpret_cast<LPARAM>(&item));
    }
}

void TForm::RepaintNow(const std::wstring& name) {
    if (HWND hwnd = FindControl(name)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
    }
}
