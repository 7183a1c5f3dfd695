#include "app/win32/Screens.h"

#include "app/win32/FormLayer.h"

namespace {

const int TitleBarGrab = 100;  // of a title bar on screen, enough to drag it by

}  // namespace

std::vector<TScreenRect> WorkAreas() {
    std::vector<TScreenRect> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, RECT*, LPARAM lp) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof info;
            if (GetMonitorInfoW(monitor, &info))
                reinterpret_cast<std::vector<TScreenRect>*>(lp)->push_back(
                    {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom});
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

TScreenRect WorkAreaOf(HMONITOR monitor) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(monitor, &info);
    return {info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

void TForm::KeepTitleBarOnScreen() {
    if (!hwnd_) return;
    const RECT r = Bounds();
    // The title bar lies between the top of the frame and the client area.
    RECT frame{0, 0, 0, 0};
    AdjustWindowRectEx(&frame, GetWindowLongW(hwnd_, GWL_STYLE), FALSE,
                       GetWindowLongW(hwnd_, GWL_EXSTYLE));
    const int caption = GetSystemMetrics(SM_CYCAPTION);
    const TScreenRect titleBar{r.left, r.top - frame.top - caption, r.right, r.top - frame.top};
    if (TitleBarReachable(titleBar, Scaled(TitleBarGrab), WorkAreas())) return;
    const TScreenRect moved = MovedInto({r.left, r.top, r.right, r.bottom},
                                        WorkAreaOf(MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST)));
    SetBounds(moved.left, moved.top, moved.Width(), moved.Height());
}

void TForm::PlaceOnPrimaryScreen(int left, int top) {
    if (!hwnd_) return;
    const TScreenRect area = WorkAreaOf(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY));
    const RECT r = Bounds();
    const int width = r.right - r.left, height = r.bottom - r.top;
    const TScreenRect wanted{area.left + left, area.top + top, area.left + left + width,
                             area.top + top + height};
    const TScreenRect moved = MovedInto(wanted, area);
    SetBounds(moved.left, moved.top, moved.Width(), moved.Height());
}
