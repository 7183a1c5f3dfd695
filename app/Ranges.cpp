/*
 * Lays the bounds out flat, ten types per kind with lower and upper side by side, so Of and Set
 * find the upper bound one slot after the lower.
 */
#include "app/Ranges.h"

#include <cmath>

#include "common/MyFunc.h"

// Height, type 3, upper: 2 * (10 + 3 - 1) + 1 = 25, which BoundPlaceOf takes apart again.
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

namespace {
constexpr double TTolerances::*kToleranceFields[TTolerances::Count] = {
    &TTolerances::S_P1, &TTolerances::S_P2, &TTolerances::S_P3};
}

double& TTolerances::operator[](int index) { return this->*kToleranceFields[index]; }
double TTolerances::operator[](int index) const { return this->*kToleranceFields[index]; }

double ToleranceFromText(const std::u16string& text) { return std::fabs(TextToFloat(text)); }
