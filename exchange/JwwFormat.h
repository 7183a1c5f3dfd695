// Facts of the exchange format that the reader and the writer share.
#pragma once

#include <string_view>

namespace jww {

// Entity kind codes (TJwwEntNo::yn).
enum EntKind : int {
    kLine = 1,
    kCircle = 2,
    kArc = 3,
    kText = 4,
    kPoint = 5,
    kMark = 6,
    kDim = 7,
    kBlock = 8,
    kSolid2 = 9,
    kSolid3 = 10,
    kSolid4 = 11,
    kSolidC = 12,
    kSolidE = 13,
    kSolidO = 14,
    kSolidG = 15,
};

// Text command words by code (TJwwEntText::no); a dimension's text is "cs".
inline constexpr std::u16string_view kTextWords[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                       u"cp", u"ct", u"ck", u"cz", u"c2"};
inline constexpr int kDimTextCode = 2;

// Colour 10 carries an RGB value: the solids' colour.
inline constexpr int kRgbColour = 10;

// The writer's geometric tolerance; the reader's coinciding solid corners use
// the tighter one.
inline constexpr double kWriteEps = 1e-10;
inline constexpr double kReadCornerEps = 1e-12;

inline constexpr int kMaxTokens = 400;
inline constexpr int kRgbCount = 356;

}  // namespace jww
