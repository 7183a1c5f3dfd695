// The rule that gives the tool its job: arbitrary-size texts take the first
// text type whose width, height, spacing and colour ranges they match.
#pragma once

#include "app/Ranges.h"
#include "exchange/JwwGaibu.h"

struct TextTypeReport {
    int textsRead = 0;        // texts in EntText
    int converted = 0;        // arbitrary-size texts that took a type
    int perType[11] = {};     // 1..10: texts that took that type
};

// What the rule looks at in a text.
struct TTextSize {
    double mw = 0.0, mh = 0.0, md = 0.0;
    int col = 0;

    double Of(RangeKind kind) const {
        return kind == RangeKind::Width ? mw : kind == RangeKind::Height ? mh : md;
    }
};

// The ranges and colour condition of each type, gathered once for many texts.
struct TTypeTests {
    struct Type {
        TRange width, height, spacing;
        bool anyColour = false;  // "全色置換" ticked
        int colour = 0;

        const TRange& Of(RangeKind kind) const {
            return kind == RangeKind::Width ? width : kind == RangeKind::Height ? height : spacing;
        }
    };
    Type types[11];  // 1..10
};

// Width and height ranges are half-open so that neighbouring ranges that
// meet at a midpoint give the shared bound to the larger type; spacing
// ranges are closed, so a range of 0..0 still takes spacing 0.
inline bool RangeTakes(RangeKind kind, const TRange& range, double v) {
    return range.lower <= v && (kind == RangeKind::Spacing ? v <= range.upper : v < range.upper);
}

inline bool ColourTakes(const TTypeTests::Type& type, int col) {
    return type.anyColour || col == type.colour;
}

// JWCset: 1 = "全色置換" ticked for type k (element k - 1).
TTypeTests TypeTestsOf(const TJwwMojisyu (&Mojisyu)[11], const TRanges& JWWset,
                       const int (&JWCset)[10]);

// The type OK gives an arbitrary-size text of this size and colour: the
// lowest that matches, 0 when none does. OK and the preview both ask this.
int FirstMatchingType(const TTypeTests& tests, const TTextSize& size);

TextTypeReport AssignTextTypes(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10]);
