// The exchange format on one screen: its command words, how a line is known
// by its first token and its token count, and the table of entity kinds with
// their lists. The reader and the writer take every word from here.
#pragma once

#include <span>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "exchange/JwwGaibu.h"

namespace jww {

// ---- Command words ------------------------------------------------------------

// Header lines, which the host writes before the selection.
inline constexpr std::u16string_view
    kDrawingFileWord    = u"file=",  // the path follows, blanks and all
    kAxisAngleWord      = u"hk",
    kGroupScalesWord    = u"hs",     // layer groups 0..15
    kSheetSizeWord      = u"hzs",
    kTypeWidthsWord     = u"hcw",    // text types 1..10
    kTypeHeightsWord    = u"hch",
    kTypeSpacingsWord   = u"hcd",
    kTypeColoursWord    = u"hcc",
    kScaleMarkWord      = u"bz",
    kAreaWord           = u"hn",
    kColourTableWord    = u"hrgb",
    kGroupNameWord      = u"lgn",    // the name is glued to the word
    kLayerNameWord      = u"lyn",
    kIndicatedPointWord = u"hp",     // "hp3ln 10 20": point 3 at (10, 20), with its mark
    kCommentWord        = u"h#",
    // The answer's first line: what follows replaces the selection.
    kReplaceSelectionWord = u"hd",
    // An answer of this line alone is the host's own file: nothing done.
    kNothingDoneWord    = u"hq";

// Attribute lines: the value is glued to the word ("lg3", "lc5").
inline constexpr std::u16string_view
    kLayerGroupWord  = u"lg",   // one hexadecimal digit
    kLayerWord       = u"ly",   // one hexadecimal digit
    kColourWord      = u"lc",   // "lc10 rgb": colour 10 with the solids' RGB value
    kLineTypeWord    = u"lt",
    kLineWidthWord   = u"lw",
    kTextTypeWord    = u"cn",   // "cn0 w h d c": type 0 with its sizes and colour
    // Written cn"$<name>: the quote keeps a name with blanks whole, and the
    // reader's tokens drop it.
    kFontWord        = u"cn$",
    kBasePointWord   = u"cc",   // one digit
    kPointColourWord = u"pn",
    kPolylineWord    = u"pl",   // the bare lines up to "#" are one polyline
    kDimensionWord   = u"msg",  // the next bare line and "cs" text are one dimension
    kGroupEndWord    = u"#",
    kPointNumberWord = u"hhp";  // the indicated point the next entity was taken from

// The flags of the next entity: bits 1, 2, 4, 8 and 16.
inline constexpr std::u16string_view kAttrWords[5] = {u"z1", u"z2", u"z3", u"z4", u"z5"};

// Entity lines. A bare line of four numbers, without a word, is a line.
inline constexpr std::u16string_view
    kCircleWord = u"ci",  // three numbers a circle, seven an arc
    kPointWord  = u"pt",  // two numbers a point, five a mark
    kBlockWord  = u"BL",
    kSolidWord  = u"sl",  // two, three or four corners
    kSolidCWord = u"sc",
    kSolidEWord = u"se",
    kSolidOWord = u"so",
    kSolidGWord = u"sg";

// Text command words by code (TJwwEntText::no); a dimension's text is "cs".
inline constexpr std::u16string_view kTextWords[10] = {u"ch", u"cv", u"cs", u"cr", u"co",
                                                       u"cp", u"ct", u"ck", u"cz", u"c2"};
inline constexpr int kDimTextCode = 2;

// The marks glued after an indicated point's number ("hp3ln", "hhp3ci"):
// TJwwIndPoint::sta 1 to 4.
inline constexpr std::u16string_view kPointMarks[4] = {u"-", u"ln", kCircleWord, kTextWords[0]};

// ---- How a line is known ------------------------------------------------------

enum class Match {
    Equal,     // t0 is one of the words
    Prefix,    // t0 begins with one of them
    Contains,  // one of them occurs anywhere in t0
    AnyWord,   // whatever t0 is
    None,      // no line of its own
};

enum class Count { Any, Exactly, AtLeast };

struct TokenCount {
    Count kind;
    int value;
};

inline constexpr TokenCount kAnyCount{Count::Any, 0};
constexpr TokenCount Exactly(int n) { return {Count::Exactly, n}; }
constexpr TokenCount AtLeast(int n) { return {Count::AtLeast, n}; }

using Words = std::span<const std::u16string_view>;
constexpr Words One(const std::u16string_view& word) { return {&word, 1}; }

// ---- Entity kinds ---------------------------------------------------------------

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
inline constexpr int kKindCount = 15;

// A kind: its code and record, the list that holds it with its count, and
// the lines that add one, which the reader tries after the header and
// attribute lines. Its reading is ReadEntity(const Kind<code, record>&, ...)
// in JwwReadEntities.cpp, its writing EmitEntity(const Kind<code, record>&,
// ...) in JwwReemit.cpp.
template <int Code, class Record>
struct Kind {
    static constexpr int code = Code;
    using record = Record;
    std::string_view list;  // the list's name
    std::vector<Record> TJGdata::*entities;
    int TJGdata::*count;
    Words words;
    Match match;
    TokenCount tokens;
};

// In code order.
inline constexpr std::tuple kKinds{
    //    kind                          list       entities           count
    //                                  words              match           tokens
    // A bare line matches any word, so the reader tries it last.
    Kind<kLine, TJwwEntLine>{           "EntLine", &TJGdata::EntLine, &TJGdata::EntLineN,
                                        {},                Match::AnyWord, Exactly(4)},
    Kind<kCircle, TJwwEntCircle>{       "EntCirc", &TJGdata::EntCirc, &TJGdata::EntCircN,
                                        One(kCircleWord),  Match::Equal,   Exactly(4)},
    Kind<kArc, TJwwEntArc>{             "EntArc",  &TJGdata::EntArc,  &TJGdata::EntArcN,
                                        One(kCircleWord),  Match::Equal,   AtLeast(8)},
    Kind<kText, TJwwEntText>{           "EntText", &TJGdata::EntText, &TJGdata::EntTextN,
                                        kTextWords,        Match::Equal,   AtLeast(6)},
    Kind<kPoint, TJwwEntPnt>{           "EntPnt",  &TJGdata::EntPnt,  &TJGdata::EntPntN,
                                        One(kPointWord),   Match::Equal,   Exactly(3)},
    Kind<kMark, TJwwEntMark>{           "EntMark", &TJGdata::EntMark, &TJGdata::EntMarkN,
                                        One(kPointWord),   Match::Equal,   AtLeast(6)},
    // "msg", a bare line, then a "cs" text: read through the text's line.
    Kind<kDim, TJwwEntDim>{             "EntDim",  &TJGdata::EntDim,  &TJGdata::EntDimN,
                                        {},                Match::None,    kAnyCount},
    Kind<kBlock, TJwwEntBlk>{           "EntBlk",  &TJGdata::EntBlk,  &TJGdata::EntBlkN,
                                        One(kBlockWord),   Match::Equal,   AtLeast(4)},
    // Repeated corners make a solid of fewer points (StoredCorners, JwwRules.h).
    Kind<kSolid2, TJwwEntSld2>{         "EntSld2", &TJGdata::EntSld2, &TJGdata::EntSld2N,
                                        One(kSolidWord),   Match::Equal,   Exactly(5)},
    Kind<kSolid3, TJwwEntSld3>{         "EntSld3", &TJGdata::EntSld3, &TJGdata::EntSld3N,
                                        One(kSolidWord),   Match::Equal,   Exactly(7)},
    Kind<kSolid4, TJwwEntSld4>{         "EntSld4", &TJGdata::EntSld4, &TJGdata::EntSld4N,
                                        One(kSolidWord),   Match::Equal,   AtLeast(9)},
    Kind<kSolidC, TJwwEntSldC>{         "EntSldC", &TJGdata::EntSldC, &TJGdata::EntSldCN,
                                        One(kSolidCWord),  Match::Equal,   AtLeast(9)},
    Kind<kSolidE, TJwwEntSldC>{         "EntSldE", &TJGdata::EntSldE, &TJGdata::EntSldEN,
                                        One(kSolidEWord),  Match::Equal,   AtLeast(9)},
    Kind<kSolidO, TJwwEntSldD>{         "EntSldO", &TJGdata::EntSldO, &TJGdata::EntSldON,
                                        One(kSolidOWord),  Match::Equal,   AtLeast(9)},
    Kind<kSolidG, TJwwEntSldD>{         "EntSldG", &TJGdata::EntSldG, &TJGdata::EntSldGN,
                                        One(kSolidGWord),  Match::Equal,   AtLeast(9)},
};

// Calls f with every kind's row, in code order.
template <class F>
constexpr void ForEachKind(F&& f) {
    std::apply([&](const auto&... kind) { (f(kind), ...); }, kKinds);
}

// The row of a kind code.
template <int Code>
inline constexpr const auto& kKind = std::get<Code - 1>(kKinds);

static_assert(std::tuple_size_v<decltype(kKinds)> == kKindCount);
static_assert([] {
    int expected = 1;
    bool inCodeOrder = true;
    ForEachKind([&](const auto& kind) {
        inCodeOrder = inCodeOrder && std::decay_t<decltype(kind)>::code == expected++;
    });
    return inCodeOrder;
}());

// ---- Other facts ----------------------------------------------------------------

// Colour 10 carries an RGB value: the solids' colour.
inline constexpr int kRgbColour = 10;

inline constexpr int kMaxTokens = 400;
inline constexpr int kRgbCount = 356;

}  // namespace jww
