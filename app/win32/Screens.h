// The monitors' work areas, where the forms are placed.
#pragma once

#include <windows.h>

#include "app/WindowPlace.h"

TScreenRect WorkAreaOf(HMONITOR monitor);
// The work area of the monitor that shows most of window, or of the one
// nearest to it when none does.
TScreenRect NearestWorkArea(const RECT& window);
// The point left, top from the main monitor's work area.
POINT OnPrimaryWorkArea(int left, int top);
