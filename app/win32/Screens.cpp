/*
 * Reads and sets a form's rectangle in screen coordinates and finds the work areas it is placed
 * in. Without a window the bounds are empty and the setters do nothing. FitToWorkArea joins the
 * two: the current bounds, the nearest work area and the least size go into FittedInto, and its
 * result is set.
 */
#include "app/win32/Screens.h"

#include "app/win32/FormLayer.h"

RECT TForm::Bounds() const {
    RECT r{};
    if (hwnd_) GetWindowRect(hwnd_, &r);
    return r;
}

RECT TForm::RestoredBounds() const {
    return hwnd_ && (IsZoomed(hwnd_) || IsIconic(hwnd_)) ? restored_ : Bounds();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    if (hwnd_) SetWindowPos(hwnd_, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::SetPosition(int left, int top) {
    if (hwnd_)
        SetWindowPos(hwnd_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm::CentreOnOwner() {
    HWND owner = hwnd_ ? GetWindow(hwnd_, GW_OWNER) : nullptr;
    if (!owner) return;
    RECT outer{}, own = Bounds();
    GetWindowRect(owner, &outer);
    // An owner from 100 to 900 and a form 400 wide give (100 + 900 - 400) / 2 = 300, which leaves
    // 200 on each side.
    SetPosition((outer.left + outer.right - (own.right - own.left)) / 2,
                (outer.top + outer.bottom - (own.bottom - own.top)) / 2);
}

TScreenRect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    // GetMonitorInfoW fails unless the size is set first.
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

TScreenRect NearestWorkArea(const RECT& window) {
    return WorkAreaOf(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST));
}

void TForm::FitToWorkArea() {
    if (!hwnd_) return;
    const RECT r = Bounds();
    const SIZE least = MinimumSize();
    const TScreenRect fitted = FittedInto({r.left, r.top, r.right, r.bottom}, NearestWorkArea(r),
                                          {least.cx, least.cy});
    SetBounds(fitted.left, fitted.top, fitted.Width(), fitted.Height());
}

POINT OnPrimaryWorkArea(int left, int top) {
    const TScreenRect area = WorkAreaOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    return {area.left + left, area.top + top};
}
