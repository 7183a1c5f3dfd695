// The rule that gives the tool its job: arbitrary-size texts take the first
// text type whose width, height, spacing and colour ranges they match.
#pragma once

#include "exchange/JwwGaibu.h"

// JWWset: 30 (lower, upper) pairs; pairs 0..9 width, 10..19 height, 20..29
// spacing of text types 1..10. JWCset: 1 = "全色置換" ticked for that type.
struct TextTypeReport {
    int textsRead = 0;        // texts in EntText
    int converted = 0;        // arbitrary-size texts that took a type
    int perType[11] = {};     // 1..10: texts that took that type
};

TextTypeReport AssignTextTypes(TJGdata& jg, const double (&JWWset)[60], const int (&JWCset)[10]);
