// The scroll box: a window whose content panel moves with its bars, under
// frozen panels (their FrozenTop / FrozenLeft flags are kept in their
// GWLP_USERDATA) that keep the headings and row captions in sight. Panels
// and the box pass their children's notifications on to the form.
#pragma once

#include <windows.h>

inline constexpr wchar_t PanelClass[] = L"K417Panel";
inline constexpr wchar_t ScrollBoxClass[] = L"K417ScrollBox";
// The scroll box recomputes its bars after its content was created or resized.
inline constexpr UINT ContentChangedMessage = WM_APP + 2;

void RegisterScrollBoxClasses();
