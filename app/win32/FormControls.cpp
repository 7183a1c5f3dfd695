// The form's controls by name.
#include "app/win32/FormLayer.h"

// Turns a name into a window handle through byName_, an index into controls_; the other methods
// here start from it and do nothing, or return empty or false, on null. A known name also gives
// null once the form's window is destroyed.
HWND TForm::FindControl(const std::wstring& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : controls_[it->second].hwnd;
}

std::u16string TForm::ControlText(const std::wstring& name) const {
    HWND hwnd = FindControl(name);
    if (!hwnd) return {};
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    // The count returned leaves out the terminator: "12" needs a buffer of 3 and is cut back to 2.
    text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
    return TextOf(text);
}

void TForm::SetControlText(const std::wstring& name, const std::u16string& text) {
    // On a single-line edit this raises EN_CHANGE, so ControlChange runs before the call returns.
    if (HWND hwnd = FindControl(name)) SetWindowTextW(hwnd, WideOf(text).c_str());
}

bool TForm::Checked(const std::wstring& name) const {
    HWND hwnd = FindControl(name);
    return hwnd && SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// BM_SETCHECK sends no BN_CLICKED, so ControlClick does not run.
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

void TForm::RepaintNow(const std::wstring& name) {
    if (HWND hwnd = FindControl(name)) {
        InvalidateRect(hwnd, nullptr, TRUE);
        // Sends WM_PAINT straight away instead of leaving it to the message queue.
        UpdateWindow(hwnd);
    }
}
