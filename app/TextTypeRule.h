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
};

// The ranges and colour condition of each type, gathered once for many texts.
struct TTypeTests {
    struct Type {
        TRange width, height, spacing;
        bool anyColour = false;  // "全色置換" ticked
        int colour = 0;
    };
    Type types[11];  // 1..10
};

// JWCset: 1 = "全色置換" ticked for type k (element k - 1).
TTypeTests TypeTestsOf(const TJwwMojisyu (&Mojisyu)[11], const TRanges& JWWset,
                       const int (&JWCset)[10]);

// The type OK gives an arbitrary-size text of this size and colour: the
// lowest that matches, 0 when none does. OK and the preview both ask this.
int FirstMatchingType(const TTypeTests& tests, const TTextSize& size);

TextTypeReport AssignTextTypes(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10]);
