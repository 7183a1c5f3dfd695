#include "app/WindowPlace.h"

#include <algorithm>

bool TitleBarReachable(const TScreenRect& titleBar, int grab,
                       const std::vector<TScreenRect>& workAreas) {
    const int needed = std::min(grab, titleBar.Width());
    for (const TScreenRect& area : workAreas) {
        const bool wholeHeight = titleBar.top >= area.top && titleBar.bottom <= area.bottom;
        const int overlap = std::min(titleBar.right, area.right) - std::max(titleBar.left, area.left);
        if (wholeHeight && needed > 0 && overlap >= needed) return true;
    }
    return false;
}

TScreenRect MovedInto(const TScreenRect& window, const TScreenRect& area) {
    const int width = std::min(window.Width(), area.Width());
    const int height = std::min(window.Height(), area.Height());
    const int left = std::clamp(window.left, area.left, area.right - width);
    const int top = std::clamp(window.top, area.top, area.bottom - height);
    return {left, top, left + width, top + height};
}
