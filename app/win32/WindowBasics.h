// What the form, its scroll box and the message loop share: the design DPI,
// the background, the form's class name, and questions about a window.
#pragma once

#include <windows.h>

inline constexpr int DesignDpi = 96;
inline constexpr COLORREF MoneyGreen = RGB(192, 220, 192);
inline constexpr wchar_t FormClass[] = L"K417Form";
// The message loop offers a form each key message for its controls first
// (lParam: the MSG); nonzero when the form took it.
inline constexpr UINT ShortcutKeyMessage = WM_APP + 3;

HBRUSH MoneyGreenBrush();
// Pixels per inch of the monitor the window is on.
int WindowDpi(HWND hwnd);
bool HasClass(HWND hwnd, const wchar_t* name);
// A vertical scroll bar's width, which is also a horizontal one's height, at dpi.
int ScrollBarWidth(int dpi);
// A window class of ours: the program's icon, the background above.
void RegisterWindowClass(const wchar_t* name, WNDPROC proc, UINT style);
