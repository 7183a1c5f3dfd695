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
