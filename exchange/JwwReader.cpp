// Reading JWC_TEMP.TXT: loading, cutting lines into tokens, the dispatch
// table of the input format, and the header lines.
#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwReadAhead.h"
#include "exchange/JwwReaderRules.h"
#include "platform/EightUnits.h"
#include "platform/Platform.h"

using R = JwwReaderRules;

// ---- Tokens ---------------------------------------------------------------

// A double quote, or an equals sign (which stays in the token), switches
// literal mode on for the rest of the line: that is how a text with blanks,
// a font name or a file path arrives as one token. Runs of blanks and tabs
// separate once; control characters are dropped everywhere. The halves of a
// surrogate pair are ordinary characters here, so a pair stays whole.
namespace {

// Neither a separator, a control character, nor a quote or equals sign,
// which switch literal mode on.
bool IsPlain(char16_t c) { return c > u' ' && c != u'"' && c != u'='; }

// Where the run of plain characters from i on ends: eight units are
// compared at once, the first lane that stops the run found in the mask.
std::size_t PlainRunEnd(const char16_t* p, std::size_t i, std::size_t size) {
    using platform::SplatUnits;
    for (; i + 8 <= size; i += 8) {
        const platform::EightUnits v = platform::LoadEightUnits(p + i);
        const platform::EightUnits stops = (v <= SplatUnits(u' ')) | (v == SplatUnits(u'"')) | (v == SplatUnits(u'='));
        const int lane = platform::FirstLaneSet(stops);
        if (lane < 8) return i + static_cast<std::size_t>(lane);
    }
    while (i < size && IsPlain(p[i])) ++i;
    return i;
}

}  // namespace

bool JwwTokens::Split(std::u16string_view line) {
    shown = t;
    const char16_t* p = line.data();
    const std::size_t size = line.size();
    int slot = 0;
    std::size_t i = 0;
    std::size_t begin = 0;
    std::size_t length = 0;

    // Nearly every line holds only ordinary characters and blanks: its
    // tokens are cut here at once. The first character of another kind
    // hands the line, from that character on, to the loop below.
    for (;;) {
        while (i < size && (p[i] == u' ' || p[i] == u'\t')) ++i;
        begin = i;
        i = PlainRunEnd(p, i, size);
        length = i - begin;
        if (i == size) {
            t[slot] = line.substr(begin, length);
            n = slot + 1;
            return !(n == 1 && length == 0);
        }
        if (p[i] != u' ' && p[i] != u'\t') break;
        t[slot] = line.substr(begin, length);
        if (++slot == jww::kMaxTokens) {
            n = jww::kMaxTokens;  // the surplus tokens are ignored
            return true;
        }
    }

    gathered.clear();
    bool isGathered = false;
    std::size_t gatherBegin = 0;
    bool literal = false;

    auto current = [&]() -> std::u16string_view {
        if (isGathered) return std::u16string_view(gathered).substr(gatherBegin);
        return line.substr(begin, length);
    };

    for (; i < size; ++i) {
        const char16_t c = line[i];
        // The common case, a run of characters that extends the token in
        // place (ordinary ones, or anything but a control in literal mode),
        // in one go.
        if (!isGathered && (literal ? c >= u' ' : IsPlain(c)) && (length == 0 || begin + length == i)) {
            std::size_t end = i + 1;
            if (literal) {
                while (end < size && line[end] >= u' ') ++end;
            } else {
                while (end < size && IsPlain(line[end])) ++end;
            }
            if (length == 0) begin = i;
            length += end - i;
            i = end - 1;
            continue;
        }
        if (!literal) {
            if (c == u'"') {
                literal = true;
                continue;
            }
            if (c == u' ' || c == u'\t') {
                if (length == 0 && !isGathered) continue;
                t[slot] = current();
                if (++slot == jww::kMaxTokens) {
                    // No room for more: the surplus tokens are ignored.
                    n = jww::kMaxTokens;
                    return true;
                }
                length = 0;
                isGathered = false;
                continue;
            }
            if (c == u'=') literal = true;
        }
        if (c < 0x20) continue;

        if (isGathered) {
            gathered.push_back(c);
        } else if (length == 0) {
            begin = i;
            length = 1;
        } else if (begin + length == i) {
            ++length;
        } else {
            // A dropped character split the token: gather it from here on.
            // The buffer never holds more than the line, so once reserved it
            // does not move and earlier views into it stay valid.
            if (gathered.empty() && gathered.capacity() < line.size()) gathered.reserve(line.size());
            gatherBegin = gathered.size();
            gathered.append(line.substr(begin, length));
            gathered.push_back(c);
            isGathered = true;
        }
    }
    t[slot] = current();
    n = slot + 1;
    return !(n == 1 && t[0].empty());
}

double JwwTokens::Float(std::u16string_view text) const { return TextToFloat(text); }

int JwwTokens::Int(std::u16string_view text) const { return TextToInt(text); }

// ---- Dispatch table -------------------------------------------------------

namespace {

enum class Match {
    Equal,     // t0 is the word
    Prefix,    // t0 begins with the word
    Contains,  // the word occurs anywhere in t0
    OneOf,     // t0 is one of the blank-separated words
    AnyWord,   // whatever t0 is
};

enum class Count { Any, Exactly, AtLeast };

struct TokenCount {
    Count kind;
    int value;
};

struct Rule {
    std::u16string_view word;
    Match match;
    TokenCount count;
    R::Handler handler;
};

constexpr TokenCount kAny{Count::Any, 0};
constexpr TokenCount Exactly(int n) { return {Count::Exactly, n}; }
constexpr TokenCount AtLeast(int n) { return {Count::AtLeast, n}; }

// The input format, tried from the top; the first row whose word and token
// count fit takes the line. A row whose word fits but whose count does not
// passes the line on, which is how "pt 1 2 3" ends as a line segment.
// Longer words stand before their prefixes: "lgn" before "lg", "cn$" before
// "cn".
constexpr Rule kRules[] = {
    //    word                               match            tokens       handler
    /* 1*/ {u"file=",                        Match::Contains, kAny,        &R::DrawingFile},
    /* 2*/ {u"hk",                           Match::Equal,    AtLeast(2),  &R::AxisAngle},
    /* 3*/ {u"hs",                           Match::Equal,    AtLeast(17), &R::GroupScales},
    /* 4*/ {u"hzs",                          Match::Equal,    AtLeast(3),  &R::SheetSize},
    /* 5*/ {u"hcw",                          Match::Equal,    AtLeast(11), &R::TypeWidths},
    /* 6*/ {u"hch",                          Match::Equal,    AtLeast(11), &R::TypeHeights},
    /* 7*/ {u"hcd",                          Match::Equal,    AtLeast(11), &R::TypeSpacings},
    /* 8*/ {u"hcc",                          Match::Equal,    AtLeast(11), &R::TypeColours},
    /* 9*/ {u"bz",                           Match::Equal,    kAny,        &R::ScaleMark},
    /*10*/ {u"hn",                           Match::Equal,    AtLeast(5),  &R::Area},
    /*11*/ {u"hrgb",                         Match::Equal,    AtLeast(9),  &R::ColourTable},
    /*12*/ {u"lgn",                          Match::Prefix,   kAny,        &R::GroupName},
    /*13*/ {u"lyn",                          Match::Prefix,   kAny,        &R::LayerName},
    /*14*/ {u"lg",                           Match::Prefix,   kAny,        &R::LayerGroup},
    /*15*/ {u"ly",                           Match::Prefix,   kAny,        &R::Layer},
    /*16*/ {u"lc",                           Match::Prefix,   kAny,        &R::Colour},
    /*17*/ {u"lt",                           Match::Prefix,   kAny,        &R::LineType},
    /*18*/ {u"lw",                           Match::Prefix,   kAny,        &R::LineWidth},
    /*19*/ {u"cn$",                          Match::Prefix,   kAny,        &R::Font},
    /*20*/ {u"cn",                           Match::Prefix,   kAny,        &R::TextType},
    /*21*/ {u"cc",                           Match::Prefix,   kAny,        &R::BasePoint},
    /*22*/ {u"z1 z2 z3 z4 z5",               Match::OneOf,    kAny,        &R::AttrBit},
    /*23*/ {u"pn",                           Match::Prefix,   kAny,        &R::PointColour},
    /*24*/ {u"pl",                           Match::Equal,    kAny,        &R::OpenCurve},
    /*25*/ {u"msg",                          Match::Equal,    kAny,        &R::AnnounceDim},
    /*26*/ {u"#",                            Match::Equal,    kAny,        &R::CloseGroup},
    /*27*/ {u"hp",                           Match::Prefix,   AtLeast(3),  &R::IndicatedPoint},
    /*28*/ {u"hhp",                          Match::Prefix,   kAny,        &R::PointNumber},
    /*29*/ {u"ci",                           Match::Equal,    Exactly(4),  &R::Circle},
    /*30*/ {u"ci",                           Match::Equal,    AtLeast(8),  &R::Arc},
    /*31*/ {u"ch cv cs cr co cp ct ck cz c2", Match::OneOf,   AtLeast(6),  &R::TextOrDim},
    /*32*/ {u"pt",                           Match::Equal,    Exactly(3),  &R::Point},
    /*33*/ {u"pt",                           Match::Equal,    AtLeast(6),  &R::Mark},
    /*34*/ {u"BL",                           Match::Equal,    AtLeast(4),  &R::Block},
    /*35*/ {u"sl",                           Match::Equal,    Exactly(5),  &R::Solid2},
    /*36*/ {u"sl",                           Match::Equal,    Exactly(7),  &R::Solid3},
    /*37*/ {u"sl",                           Match::Equal,    AtLeast(9),  &R::Solid4},
    /*38*/ {u"sc",                           Match::Equal,    AtLeast(9),  &R::SolidC},
    /*39*/ {u"se",                           Match::Equal,    AtLeast(9),  &R::SolidE},
    /*40*/ {u"so",                           Match::Equal,    AtLeast(9),  &R::SolidO},
    /*41*/ {u"sg",                           Match::Equal,    AtLeast(9),  &R::SolidG},
    /*42*/ {u"",                             Match::AnyWord,  Exactly(4),  &R::LineSegment},
    /*43*/ {u"",                             Match::AnyWord,  kAny,        &R::Ignore},
};
static_assert(std::size(kRules) == 43);

bool IsOneOf(std::u16string_view words, std::u16string_view word) {
    while (!words.empty()) {
        const std::size_t blank = words.find(u' ');
        if (words.substr(0, blank) == word) return true;
        if (blank == std::u16string_view::npos) break;
        words.remove_prefix(blank + 1);
    }
    return false;
}

// Looks for the word's last character first: "file=" ends in a character
// that numbers and command words never hold.
bool Contains(std::u16string_view text, std::u16string_view word) {
    if (word.empty()) return true;
    for (std::size_t end = word.size(); end <= text.size(); ++end)
        if (text[end - 1] == word.back() && text.substr(end - word.size(), word.size()) == word) return true;
    return false;
}

bool WordFits(const Rule& rule, std::u16string_view t0) {
    switch (rule.match) {
        case Match::Equal: return t0 == rule.word;
        case Match::Prefix: return t0.starts_with(rule.word);
        case Match::Contains: return Contains(t0, rule.word);
        case Match::OneOf: return IsOneOf(rule.word, t0);
        case Match::AnyWord: return true;
    }
    return false;
}

bool CountFits(TokenCount count, int n) {
    switch (count.kind) {
        case Count::Any: return true;
        case Count::Exactly: return n == count.value;
        case Count::AtLeast: return n >= count.value;
    }
    return false;
}

// Whether a rule can take a word that begins with c: an equal, prefix or
// one-of word must begin with it; a contains or any-word rule takes any.
bool MayBeginWith(const Rule& rule, char16_t c) {
    switch (rule.match) {
        case Match::Equal:
        case Match::Prefix: return rule.word.front() == c;
        case Match::OneOf:
            for (std::size_t k = 0; k < rule.word.size(); ++k)
                if ((k == 0 || rule.word[k - 1] == u' ') && rule.word[k] == c) return true;
            return false;
        case Match::Contains:
        case Match::AnyWord: return true;
    }
    return true;
}

// For each ASCII first character, and for all others together, the rows
// that may take it, in table order, a one-of row as one equal row per word
// in its place: a plain line of numbers then meets three rows instead of
// all 43, and a text word one comparison.
struct RulesByFirstChar {
    static constexpr std::size_t kOther = 128;  // no word begins beyond ASCII
    std::vector<Rule> rows[kOther + 1];
    RulesByFirstChar() {
        for (char16_t c = 0; c <= kOther; ++c) {
            for (const Rule& rule : kRules) {
                if (!MayBeginWith(rule, c)) continue;
                if (rule.match != Match::OneOf) {
                    rows[c].push_back(rule);
                    continue;
                }
                for (std::u16string_view words = rule.word; !words.empty();) {
                    const std::size_t blank = std::min(words.find(u' '), words.size());
                    const std::u16string_view word = words.substr(0, blank);
                    if (word.front() == c) rows[c].push_back(Rule{word, Match::Equal, rule.count, rule.handler});
                    words.remove_prefix(std::min(blank + 1, words.size()));
                }
            }
        }
    }
    const std::vector<Rule>& For(std::u16string_view t0) const {
        return rows[t0.empty() || t0.front() >= kOther ? kOther : t0.front()];
    }
};

}  // namespace

void R::ParseLine(TJGdata& d, std::u16string_view line, JwwTokens& tokens) {
    if (tokens.Split(line)) ParseTokens(d, tokens);
}

void R::ParseTokens(TJGdata& d, const JwwTokens& tokens) {
    static const RulesByFirstChar byFirstChar;
    const std::u16string_view t0 = tokens[0];
    for (const Rule& rule : byFirstChar.For(t0)) {
        if (CountFits(rule.count, tokens.n) && WordFits(rule, t0)) {
            rule.handler(d, tokens);
            return;
        }
    }
}

void TJGdata::ParseLine(std::u16string_view line) {
    auto tokens = std::make_unique<JwwTokens>();
    R::ParseLine(*this, line, *tokens);
}

bool TJGdata::OpenTempFile(const std::u16string& fn) {
    MojiCode = false;
    platform::FileImage image;
    return platform::OpenFileImage(fn, image) && OpenTempImage(image.bytes);
}

bool TJGdata::OpenTempImage(std::string_view bytes) {
    MojiCode = false;
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    // The lines come cut into tokens, a piece of the image at a time: a large
    // selection is never held decoded as a whole beside its model.
    if (!jww::ReadTokenizedLines(bytes, encoding, [&](const JwwTokens& tokens) { R::ParseTokens(*this, tokens); }))
        return false;
    MojiCode = encoding == platform::TextEncoding::Utf8Bom;
    return true;
}

// ---- Header rules ---------------------------------------------------------

namespace {

constexpr int kLayerGroups = 16;
constexpr int kLayersPerGroup = 16;

// Token k for text type k, k = 1..10.
template <class Store>
void ForEachTextType(TJGdata& d, Store store) {
    for (int k = 1; k <= 10; ++k) store(d.Mojisyu[k], k);
}

// A name is the rest of t0 after the word, then each further token after
// one blank, so a name with blanks survives with single blanks.
std::u16string JoinName(const JwwTokens& t, std::size_t wordLength) {
    std::u16string name(t[0].substr(wordLength));
    for (int k = 1; k < t.n; ++k) {
        name += u' ';
        name += t[k];
    }
    return name;
}

}  // namespace

void R::DrawingFile(TJGdata& d, const JwwTokens& t) {
    d.ZumenFile = std::u16string(t[0].substr(std::min<std::size_t>(5, t[0].size())));
}

void R::AxisAngle(TJGdata& d, const JwwTokens& t) { d.Jikukaku = t.F(1); }

void R::GroupScales(TJGdata& d, const JwwTokens& t) {
    for (int k = 1; k <= kLayerGroups; ++k) d.LGrpScale[k - 1] = t.F(k);
}

void R::SheetSize(TJGdata& d, const JwwTokens& t) {
    d.ZumenXsize = t.F(1);
    d.ZumenYsize = t.F(2);
}

void R::TypeWidths(TJGdata& d, const JwwTokens& t) {
    ForEachTextType(d, [&](TJwwMojisyu& m, int k) { m.mw = t.F(k); });
}

void R::TypeHeights(TJGdata& d, const JwwTokens& t) {
    ForEachTextType(d, [&](TJwwMojisyu& m, int k) { m.mh = t.F(k); });
}

void R::TypeSpacings(TJGdata& d, const JwwTokens& t) {
    ForEachTextType(d, [&](TJwwMojisyu& m, int k) { m.md = t.F(k); });
}

void R::TypeColours(TJGdata& d, const JwwTokens& t) {
    ForEachTextType(d, [&](TJwwMojisyu& m, int k) { m.mc = t.I(k); });
}

void R::ScaleMark(TJGdata& d, const JwwTokens&) { d.Zusun = true; }

void R::Area(TJGdata& d, const JwwTokens& t) {
    d.AreaX1 = t.F(1);
    d.AreaY1 = t.F(2);
    d.AreaX2 = t.F(3);
    d.AreaY2 = t.F(4);
}

void R::ColourTable(TJGdata& d, const JwwTokens& t) {
    const int last = std::min(t.n - 1, jww::kRgbCount);
    for (int k = 1; k <= last; ++k) d.RGB[k] = t.I(k);
}

void R::GroupName(TJGdata& d, const JwwTokens& t) {
    const int index = d.w_LGrp;
    if (index < 0 || index >= static_cast<int>(d.LGrpName.size())) return;
    d.LGrpName[index] = JoinName(t, 3);
}

void R::LayerName(TJGdata& d, const JwwTokens& t) {
    const int index = d.w_LGrp * kLayersPerGroup + d.w_Lay;
    if (d.w_Lay < 0 || d.w_Lay >= kLayersPerGroup || index < 0 ||
        index >= static_cast<int>(d.LayName.size()))
        return;
    d.LayName[index] = JoinName(t, 3);
}

// "hp" glues the point number to a mark telling how the point was taken:
// "hp3-", "hp3ln". A later mark in the list overrides an earlier one.
void R::IndicatedPoint(TJGdata& d, const JwwTokens& t) {
    static constexpr std::u16string_view kMarks[] = {u"-", u"ln", u"ci", u"ch"};
    const std::u16string_view word = t[0];
    std::u16string_view number = word.substr(2);
    int kind = 0;
    for (int m = 0; m < 4; ++m) {
        const std::size_t p = word.find(kMarks[m]);
        if (p == std::u16string_view::npos || p < 2) continue;
        number = word.substr(2, p - 2);
        kind = m + 1;
    }
    const int point = t.Int(number);
    if (point < 1 || point > 99 || point >= static_cast<int>(d.IPoints.size())) return;
    d.IPoints[point] = TJwwIndPoint{true, t.F(1), t.F(2), kind};
    ++d.IPointN;
}

void R::Ignore(TJGdata&, const JwwTokens&) {}
