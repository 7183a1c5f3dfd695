#include "app/WindowPlace.h"

#include <algorithm>
#include <cstdint>

namespace {

// One side: the length where it fits, else the area's but not below least;
// then the start moved the least onto the area, its near edge first. In 64
// bits, since a damaged file may give any int.
void FitSide(int start, int length, int least, int areaStart, int areaEnd, int& fittedStart,
             int& fittedLength) {
    const std::int64_t room = std::int64_t{areaEnd} - areaStart;
    std::int64_t n = std::min<std::int64_t>(length, room);
    n = std::max<std::int64_t>(n, least);
    std::int64_t s = std::min<std::int64_t>(start, std::int64_t{areaEnd} - n);
    s = std::max<std::int64_t>(s, areaStart);
    fittedStart = static_cast<int>(s);
    fittedLength = static_cast<int>(n);
}

}  // namespace

TScreenRect FittedInto(const TScreenRect& window, const TScreenRect& area, TScreenSize least) {
    int left = 0, top = 0, width = 0, height = 0;
    FitSide(window.left, window.Width(), least.width, area.left, area.right, left, width);
    FitSide(window.top, window.Height(), least.height, area.top, area.bottom, top, height);
    return {left, top, left + width, top + height};
}

TScreenSize WithRoomForScrollBars(TScreenSize whole, const TScreenRect& area, TScreenSize bars) {
    TScreenSize size = whole;
    if (whole.width > area.Width()) size.height = std::min(whole.height + bars.height, area.Height());
    if (whole.height > area.Height()) size.width = std::min(whole.width + bars.width, area.Width());
    return size;
}

TScreenRect BesideOf(const TScreenRect& owner, TScreenSize size, const TScreenRect& area,
                     TScreenSize least) {
    struct Side {
        int room;
        bool across;  // left or right of the owner: its extent is a width
    };
    const Side sides[4] = {{area.right - owner.right, true},
                           {owner.left - area.left, true},
                           {area.bottom - owner.bottom, false},
                           {owner.top - area.top, false}};
    auto at = [&](int side, int extent) -> TScreenRect {
        switch (side) {
            case 0: return {owner.right, owner.top, owner.right + extent, owner.top + size.height};
            case 1: return {owner.left - extent, owner.top, owner.left, owner.top + size.height};
            case 2: return {owner.left, owner.bottom, owner.left + size.width, owner.bottom + extent};
            default: return {owner.left, owner.top - extent, owner.left + size.width, owner.top};
        }
    };
    auto extent = [&](const Side& side) { return side.across ? size.width : size.height; };
    auto leastExtent = [&](const Side& side) { return side.across ? least.width : least.height; };
    for (int i = 0; i < 4; ++i)
        if (sides[i].room >= extent(sides[i])) return FittedInto(at(i, extent(sides[i])), area, least);
    int roomiest = -1;
    for (int i = 0; i < 4; ++i)
        if (sides[i].room >= leastExtent(sides[i]) &&
            (roomiest < 0 || sides[i].room > sides[roomiest].room))
            roomiest = i;
    if (roomiest >= 0) return FittedInto(at(roomiest, sides[roomiest].room), area, least);
    // Over the owner, covering as little of it as the window can.
    return FittedInto(at(0, std::max(sides[0].room, least.width)), area, least);
}
