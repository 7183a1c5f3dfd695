#include "app/Ranges.h"

int BoundIndex(TBoundPlace place) {
    return 2 * (static_cast<int>(place.kind) * 10 + place.type - 1) + (place.upper ? 1 : 0);
}

TBoundPlace BoundPlaceOf(int index) {
    const int pair = index / 2;
    return {static_cast<RangeKind>(pair / 10), pair % 10 + 1, index % 2 == 1};
}

TRange TRanges::Of(RangeKind kind, int type) const {
    const int lower = BoundIndex({kind, type, false});
    return {bounds[lower], bounds[lower + 1]};
}

void TRanges::Set(RangeKind kind, int type, TRange range) {
    const int lower = BoundIndex({kind, type, false});
    bounds[lower] = range.lower;
    bounds[lower + 1] = range.upper;
}
