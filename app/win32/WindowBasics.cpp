/*
 * Gives the windows one background brush, DPI and scroll bar figures, a class name test and class
 * registration. The per-DPI functions are looked up in user32.dll at run time, so the program
 * still starts on systems without them. Each lookup is made once and its result, null included, is
 * kept.
 */
#include "app/win32/WindowBasics.h"

HBRUSH MoneyGreenBrush() {
    // Created on the first call and shared by the registered classes, so no caller may delete it.
    static HBRUSH brush = CreateSolidBrush(MoneyGreen);
    return brush;
}

// GetDpiForWindow exists from Windows 10 1607 on; older systems have one DPI.
int WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi && hwnd) {
        // A zero means the handle was not valid; the screen's DPI below then stands in.
        if (UINT dpi = getDpi(hwnd)) return static_cast<int>(dpi);
    }
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : DesignDpi;
    if (dc) ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : DesignDpi;
}

bool HasClass(HWND hwnd, const wchar_t* name) {
    // A class name over 31 characters is cut to fit and no longer equals its full name.
    wchar_t buffer[32] = {};
    return hwnd && GetClassNameW(hwnd, buffer, 32) > 0 && lstrcmpiW(buffer, name) == 0;
}

// GetSystemMetricsForDpi came with GetDpiForWindow; before it, the system's
// one DPI is every window's.
int ScrollBarWidth(int dpi) {
    using GetMetricFn = int(WINAPI*)(int, UINT);
    static auto getMetric = reinterpret_cast<GetMetricFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetSystemMetricsForDpi")));
    if (getMetric) return getMetric(SM_CXVSCROLL, static_cast<UINT>(dpi));
    return GetSystemMetrics(SM_CXVSCROLL);
}

void RegisterWindowClass(const wchar_t* name, WNDPROC proc, UINT style) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = style;
    wc.lpfnWndProc = proc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = MoneyGreenBrush();
    wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    // Without an icon resource 1 the load gives null, and the system's stock icon is used.
    if (!wc.hIcon) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.lpszClassName = name;
    RegisterClassExW(&wc);
}
