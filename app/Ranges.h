// The conversion ranges: per text type a width, a height and a spacing range,
// each a lower and an upper bound; and the tolerances the tolerance preset
// makes them from.
#pragma once

#include <string>

enum class RangeKind { Width, Height, Spacing };

struct TRange {
    double lower = 0.0, upper = 0.0;
};

// Where one of the 60 bounds belongs.
struct TBoundPlace {
    RangeKind kind = RangeKind::Width;
    int type = 1;  // 1..10
    bool upper = false;
};

// JWWset: the 60 bounds in the order of the settings file and of the edits
// Edit41..Edit100: the widths of types 1..10, then their heights, then their
// spacings, each range lower bound first.
struct TRanges {
    static constexpr int Count = 60;
    double bounds[Count] = {};

    double& operator[](int index) { return bounds[index]; }
    double operator[](int index) const { return bounds[index]; }
    double* begin() { return bounds; }
    double* end() { return bounds + Count; }
    const double* begin() const { return bounds; }
    const double* end() const { return bounds + Count; }

    TRange Of(RangeKind kind, int type) const;
    void Set(RangeKind kind, int type, TRange range);
};

int BoundIndex(TBoundPlace place);
TBoundPlace BoundPlaceOf(int index);

// The tolerance dialog's values, never negative once it took them.
struct TTolerances {
    static constexpr int Count = 3;
    double S_P1 = 0.01;  // width
    double S_P2 = 0.01;  // height
    double S_P3 = 0.01;  // spacing

    // In the order of the dialog's rows and of the settings file.
    double& operator[](int index);
    double operator[](int index) const;
};

// A tolerance as typed: a distance, so its sign is dropped.
double ToleranceFromText(const std::u16string& text);
