// Where a window opens: a size saved on a larger screen, a place beside a
// monitor that is gone, or values from a damaged file must not leave the
// window, its buttons or its close box where nobody can reach them.
#pragma once

// A rectangle in screen pixels; right and bottom lie just outside it.
struct TScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

struct TScreenSize {
    int width = 0, height = 0;
};

// The window on area: its size where that fits, else shrunk to the area but
// not below least; then moved the least so that all of it lies on the area.
// A window that even at least is larger than the area keeps its top left
// corner, with the title bar and the close box, on the area.
TScreenRect FittedInto(const TScreenRect& window, const TScreenRect& area, TScreenSize least);

// The size a window whose content shows whole at whole takes on area: a side
// that the area makes shorter shows a scroll bar across the other side, so
// that side grows by the bar (bars: a vertical bar's width and a horizontal
// bar's height), as far as the area allows, instead of showing a second bar.
TScreenSize WithRoomForScrollBars(TScreenSize whole, const TScreenRect& area, TScreenSize bars);

// A window of size opened beside owner: to its right, else its left, below
// or above it, top or left edges in line, on the first side with room for
// the whole size; else on the side with the most room, narrowed to it but
// not below least; else over the owner's right part, as narrow as least
// allows. Then fitted into area.
TScreenRect BesideOf(const TScreenRect& owner, TScreenSize size, const TScreenRect& area,
                     TScreenSize least);
