// Where a window placed from the settings file may stand: a place saved
// beside a second monitor, or read from a damaged file, must not leave the
// window where nobody can grab it.
#pragma once

#include <vector>

// A rectangle in screen pixels; right and bottom lie just outside it.
struct TScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// True when the title bar (titleBar: its rectangle on screen) lies, its full
// height, within one work area over at least grab pixels of its width (or
// all of it when it is narrower), enough to drag the window by.
bool TitleBarReachable(const TScreenRect& titleBar, int grab,
                       const std::vector<TScreenRect>& workAreas);

// The window moved the least into area, and made smaller only where it
// does not fit.
TScreenRect MovedInto(const TScreenRect& window, const TScreenRect& area);
