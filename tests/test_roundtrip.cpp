// Read, re-emit, save, read again: the entities come back in order with
// their geometry, texts and attributes, in every input encoding, through
// both re-emission paths. What the writer does not carry by design is left
// out of the comparison: indicated-point numbers, curve groups (S_EntAll),
// block references, the sizes and colour of texts of types 1 to 10 (the
// header with the type table is not written back), and degenerate entities
// the commands drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwRules.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"

namespace {

// Picks both the call Answer makes and the order Expected predicts. The two must agree: EntAll
// keeps entity order and loses the polylines, EntAllp moves polyline members to the end and keeps
// their grouping.
enum class Path { EntAll, EntAllp };
enum class Encoding { ShiftJis, Utf8, Utf16LE, Utf16BE };

const char* Name(Path p) { return p == Path::EntAll ? "S_EntAll" : "S_EntAllp"; }

// The text feeds SCOPED_TRACE, so a failure inside the nested loops tells which input was being
// read.
const char* Name(Encoding e) {
    switch (e) {
    case Encoding::ShiftJis: return "Shift-JIS";
    case Encoding::Utf8: return "UTF-8 with mark";
    case Encoding::Utf16LE: return "UTF-16 LE";
    case Encoding::Utf16BE: return "UTF-16 BE";
    }
    // Reached only for a value outside the enumerators. The switch has no default label, which
    // lets a compiler warn when a new encoding has no case.
    return "?";
}

// These two arrays drive the loops, giving 4 x 2 = 8 trips per text. A new enumerator is not
// tested until it is listed here as well.
const Encoding kEncodings[] = {Encoding::ShiftJis, Encoding::Utf8, Encoding::Utf16LE,
                               Encoding::Utf16BE};
const Path kPaths[] = {Path::EntAll, Path::EntAllp};

// Builds the raw bytes of an input file from UTF-16 text. The Unicode forms start with their byte
// order mark; Shift-JIS has none, so the reader has to tell it apart by the absence of one.
std::string Image(const std::u16string& text, Encoding e) {
    switch (e) {
    case Encoding::ShiftJis: return platform::EncodeAnsi(text);
    case Encoding::Utf8: return "\xEF\xBB\xBF" + platform::EncodeUtf8(text);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool le = e == Encoding::Utf16LE;
        std::string out = le ? "\xFF\xFE" : "\xFE\xFF";
        // Works on code units, not characters: a surrogate pair is simply two units in their
        // original order, each split into bytes by itself. 図 (U+56F3) becomes F3 56 in little
        // endian and 56 F3 in big endian.
        for (char16_t u : text) {
            const char lo = static_cast<char>(u & 0xFF);
            const char hi = static_cast<char>(u >> 8);
            out += le ? lo : hi;
            out += le ? hi : lo;
        }
        return out;
    }
    }
    return {};
}

// ---- Describing what the writer carries --------------------------------------

std::string Num(double v) {
    // Without a precision, to_chars gives the shortest text that reads back to the same double, at
    // most 24 characters, so 32 bytes suffice. Comparing descriptions therefore compares
    // coordinates exactly, with no tolerance: -3.5E-5 becomes -3.5e-05, and a change in the last
    // bit shows up as a different string.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Each number brings its own leading blank, so the pieces can be joined in any number without a
// separator and 1 2 cannot be confused with 12.
std::string Nums(std::initializer_list<double> values) {
    std::string out;
    for (double v : values) out += " " + Num(v);
    return out;
}

std::string Ints(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out += " " + std::to_string(v);
    return out;
}

bool IsTextType(int cn) { return cn >= 1 && cn <= 10; }

// Shared by plain texts and by the text part of a dimension. It leaves layer and group to the
// caller, because a dimension takes them from its own record.
std::string DescribeText(const TJwwEntText& t) {
    std::string s = " text" + Ints({t.no, t.cc, t.cn}) + " " + Utf8(t.fo) + " [" + Utf8(t.st) +
                    "]" + Nums({t.x1, t.y1, t.x2, t.y2});
    // Types 1 to 10 take sizes and colour from the type table when read back.
    if (!IsTextType(t.cn)) s += Nums({t.mw, t.mh, t.md}) + Ints({t.att.Col});
    return s;
}

// Layer group and layer only, for kinds whose remaining attributes are compared one by one. Pen is
// for lines, circles and arcs, where all six attributes are compared.
std::string Place(const TJwwEntAttr& a) { return Ints({a.LGrp, a.Lay}); }
std::string Pen(const TJwwEntAttr& a) { return Ints({a.LGrp, a.Lay, a.Col, a.Ltp, a.Wid, a.Attr}); }
// The RGB value takes part only with colour 10. For other colours a leftover value in the record
// would differ after reading back without meaning anything, so it is kept out of the string.
std::string SolidColour(const TJwwEntAttr& a, int rgb) {
    return Ints({a.Col}) + (a.Col == 10 ? Ints({rgb}) : "");
}

// One entity as the writer carries it; curve is the polyline it belongs to
// when the path keeps polylines.
std::string Describe(const TJGdata& d, const TJwwEntNo& e, int curve) {
    // An entry of EntNo is a pair: yn selects the array for the kind and no is the index within
    // that array. Using no with another kind's array would describe an unrelated entity.
    const int no = e.no;
    switch (e.yn) {
    // The curve number must stay at the very end of the string, since the polyline test recognises
    // ungrouped lines by the suffix " curve 0".
    case jww::kLine: {
        const TJwwEntLine& x = d.EntLine[no];
        return "line" + Pen(x.att) + Nums({x.x1, x.y1, x.x2, x.y2}) + " curve " +
               std::to_string(curve);
    }
    case jww::kCircle: {
        const TJwwEntCircle& x = d.EntCirc[no];
        return "circle" + Pen(x.att) + Nums({x.cx, x.cy, x.cr});
    }
    case jww::kArc: {
        const TJwwEntArc& x = d.EntArc[no];
        return "arc" + Pen(x.att) + Nums({x.cx, x.cy, x.cr, x.sa, x.ea, x.he, x.ka});
    }
    case jww::kText: {
        const TJwwEntText& x = d.EntText[no];
        return "text" + Place(x.att) + Ints({x.att.Attr}) + DescribeText(x);
    }
    case jww::kPoint: {
        const TJwwEntPnt& x = d.EntPnt[no];
        return "point" + Place(x.att) + Ints({x.att.Col, x.att.Wid, x.att.Attr}) +
               Nums({x.px, x.py});
    }
    case jww::kMark: {
        const TJwwEntMark& x = d.EntMark[no];
        return "mark" + Place(x.att) + Ints({x.att.Col, x.att.Wid, x.att.Attr}) +
               Nums({x.px, x.py, x.bai, x.ang}) + Ints({x.cod});
    }
    case jww::kDim: {
        // The flags written before a dimension come back on its line record,
        // where the reader puts them; they are left out here.
        const TJwwEntDim& x = d.EntDim[no];
        return "dim" + Place(x.att) + " line" + Ints({x.lin.att.Col, x.lin.att.Ltp, x.lin.att.Wid}) +
               Nums({x.lin.x1, x.lin.y1, x.lin.x2, x.lin.y2}) + DescribeText(x.txt);
    }
    case jww::kSolid2: {
        const TJwwEntSld2& x = d.EntSld2[no];
        return "solid2" + Place(x.att) + SolidColour(x.att, x.Color) +
               Ints({x.att.Wid, x.att.Attr}) + Nums({x.x1, x.y1, x.x2, x.y2});
    }
    case jww::kSolid3: {
        const TJwwEntSld3& x = d.EntSld3[no];
        return "solid3" + Place(x.att) + SolidColour(x.att, x.Color) + Ints({x.att.Attr}) +
               Nums({x.x1, x.y1, x.x2, x.y2, x.x3, x.y3});
    }
    case jww::kSolid4: {
        const TJwwEntSld4& x = d.EntSld4[no];
        return "solid4" + Place(x.att) + SolidColour(x.att, x.Color) + Ints({x.att.Attr}) +
               Nums({x.x1, x.y1, x.x2, x.y2, x.x3, x.y3, x.x4, x.y4});
    }
    // Both kinds share one record type but live in separate arrays, so the kind decides the array,
    // the prefix and whether the width is compared. Only the "se" form includes the width.
    case jww::kSolidC:
    case jww::kSolidE: {
        const bool c = e.yn == jww::kSolidC;
        const TJwwEntSldC& x = c ? d.EntSldC[no] : d.EntSldE[no];
        return (c ? "sc" : "se") + Place(x.att) + SolidColour(x.att, x.Color) +
               (c ? "" : Ints({x.att.Wid})) + Ints({x.att.Attr}) +
               Nums({x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da}) + Ints({x.fl});
    }
    // Same pattern as the pair above, with the second radius ri in place of the code fl.
    case jww::kSolidO:
    case jww::kSolidG: {
        const bool o = e.yn == jww::kSolidO;
        const TJwwEntSldD& x = o ? d.EntSldO[no] : d.EntSldG[no];
        return (o ? "so" : "sg") + Place(x.att) + SolidColour(x.att, x.Color) +
               Ints({x.att.Attr}) + Nums({x.cx, x.cy, x.cr, x.he, x.ka, x.sa, x.da, x.ri});
    }
    }
    // Block references end up here. Written rejects them, so such a string cannot appear in the
    // expected list; if one came back from the written file, it would show as a mismatch.
    return "kind " + std::to_string(e.yn);
}

// Entities the writer leaves out: block references, and what the entity
// commands drop as degenerate. Four-point solids count as written: the reader
// has already turned those with coinciding corners into fewer points.
bool Coincide(double x1, double y1, double x2, double y2) {
    // Both axes must be closer than the limit. A horizontal line from 0 0 to 5 0 has equal y
    // values but still counts as having length.
    return std::abs(x1 - x2) < jww::kWriteEps && std::abs(y1 - y2) < jww::kWriteEps;
}
bool IsZero(double v) { return std::abs(v) <= jww::kWriteEps; }
// No absolute value here, unlike IsZero: a negative radius counts as no radius too.
bool NoRadius(double r) { return r <= jww::kWriteEps; }

// Mirrors the conditions under which the commands drop an entity, so the two have to change
// together. If this is looser than the writer, the expected list holds an entity that never comes
// back; if it is stricter, the read-back list has one too many.
bool Written(const TJGdata& d, const TJwwEntNo& e) {
    const int no = e.no;
    switch (e.yn) {
    case jww::kLine: {
        const TJwwEntLine& x = d.EntLine[no];
        return !Coincide(x.x1, x.y1, x.x2, x.y2);
    }
    case jww::kCircle: return !NoRadius(d.EntCirc[no].cr);
    case jww::kArc: return !NoRadius(d.EntArc[no].cr) && !IsZero(d.EntArc[no].he);
    case jww::kText: {
        const TJwwEntText& x = d.EntText[no];
        // Both components of x2, y2 must vanish for the text to be dropped, so a vertical text
        // with 0 1 stays. A text made of blanks alone is dropped as well.
        return !(IsZero(x.x2) && IsZero(x.y2)) && !TextStripBlanks(x.st).empty();
    }
    case jww::kPoint:
    case jww::kMark:
    case jww::kSolid4: return true;
    case jww::kDim: {
        const TJwwEntDim& x = d.EntDim[no];
        // Needs a line with length and a text direction. The string itself is not tested, unlike
        // for plain texts, so an empty one does not take the dimension out of the comparison.
        return !Coincide(x.lin.x1, x.lin.y1, x.lin.x2, x.lin.y2) &&
               !(IsZero(x.txt.x2) && IsZero(x.txt.y2));
    }
    case jww::kSolid2: {
        const TJwwEntSld2& x = d.EntSld2[no];
        return !Coincide(x.x1, x.y1, x.x2, x.y2);
    }
    case jww::kSolid3: {
        const TJwwEntSld3& x = d.EntSld3[no];
        // All three pairs of corners are checked, since any two coinciding would reduce the
        // triangle to a line.
        return !Coincide(x.x1, x.y1, x.x2, x.y2) && !Coincide(x.x1, x.y1, x.x3, x.y3) &&
               !Coincide(x.x2, x.y2, x.x3, x.y3);
    }
    case jww::kSolidC: {
        const TJwwEntSldC& x = d.EntSldC[no];
        // Only these four codes count as written for this kind; the "se" kind below accepts just 0
        // and 100. Any other value of fl takes the entity out of the expected list.
        const bool code = x.fl == 0 || x.fl == 5 || x.fl == 100 || x.fl == -1;
        return !NoRadius(x.cr) && !IsZero(x.he) && code;
    }
    case jww::kSolidE: {
        const TJwwEntSldC& x = d.EntSldE[no];
        return !NoRadius(x.cr) && !IsZero(x.he) && (x.fl == 0 || x.fl == 100);
    }
    case jww::kSolidO:
    case jww::kSolidG: {
        const TJwwEntSldD& x = e.yn == jww::kSolidO ? d.EntSldO[no] : d.EntSldG[no];
        // The second radius must lie strictly between zero and the outer one, with the tolerance
        // kept at both ends. With cr 2, ri 1 passes, while ri 2 or ri 0 does not.
        return !NoRadius(x.cr) && x.ri > jww::kWriteEps && x.ri < x.cr - jww::kWriteEps &&
               !IsZero(x.he);
    }
    }
    return false;  // block references and unknown kinds
}

// Zero means "in no polyline". Kinds other than lines have no curve number here, and negative
// values are folded into zero so that the callers need a single test.
int CurveOf(const TJGdata& d, const TJwwEntNo& e) {
    return e.yn == jww::kLine ? std::max(0, d.EntLine[e.no].CrvNo) : 0;
}

// What reading the written file back must give, in order.
std::vector<std::string> Expected(const TJGdata& d, Path path) {
    std::vector<std::string> out;
    // On this path the order is that of the entity list, and each line is expected with curve 0,
    // whatever polyline it was read from.
    if (path == Path::EntAll) {
        for (int i = 0; i < d.EntN; ++i)
            if (Written(d, d.EntNo[i])) out.push_back(Describe(d, d.EntNo[i], 0));
        return out;
    }
    // Polyline members go after everything else, one polyline per curve in
    // ascending order; read back they are numbered 1, 2, … in that order.
    std::map<int, std::vector<int>> curves;
    // Splits the entities in one pass: the rest goes straight to the output, members of polylines
    // are parked by curve number. Positions are stored in rising order, so the lines within a
    // polyline keep their sequence.
    for (int i = 0; i < d.EntN; ++i) {
        const TJwwEntNo& e = d.EntNo[i];
        if (!Written(d, e)) continue;
        if (CurveOf(d, e) > 0)
            curves[CurveOf(d, e)].push_back(i);
        else
            out.push_back(Describe(d, e, 0));
    }
    // The original curve number is not expected back, only its rank. Curves 3 and 7 come back as 1
    // and 2. A curve whose members were all dropped has no entry in the map and so uses up no
    // number.
    int rank = 0;
    for (const auto& [curve, positions] : curves) {
        ++rank;
        for (int i : positions) out.push_back(Describe(d, d.EntNo[i], rank));
    }
    return out;
}

// Deliberately unfiltered, in contrast to Expected: whatever the second reading finds is listed,
// so an extra or degenerate entity in the written file is noticed.
std::vector<std::string> ReadBack(const TJGdata& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.EntN; ++i) out.push_back(Describe(d, d.EntNo[i], CurveOf(d, d.EntNo[i])));
    return out;
}

// ---- The generated file --------------------------------------------------------

// Every kind, Japanese in texts, fonts and names, two polylines (one of them
// with flags inside), a block reference and a degenerate circle.
std::u16string GeneratedFile() {
    // Order matters: layer, colour, line type and text settings come before the entities meant to
    // carry them, and "#" closes the open text, flag or polyline section. Inserting a line in the
    // middle can change the attributes of all that follow, and the counts in the tests below
    // depend on the entities listed.
    const char* lines[] = {
        "hq",
        "file=C:\\図面 フォルダ\\平面図.jww",
        "hk 0",
        "hs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100",
        "hcw 2 2.5 3 4 5 6 7 8 9 10",
        "hch 2 2.5 3 4 5 6 7 8 9 10",
        "hcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1",
        "hcc      1      1      2      2      3      3      4      4      5      5",
        "hn 0 0 100 100",
        "hp1-  10.5 20.25",
        "lg0",
        "ly0",
        "lc2",
        "lt1",
        "lw1",
        "cn3",
        "cn\"$<ＭＳ ゴシック>",
        "#",
        " -5000 0 5000 0",
        "lg1",
        "lgn 壁 芯",
        "ly2",
        "lyn 通り芯",
        "lc3",
        "lt2",
        "lw3",
        "z1",
        "0.1 0.2 10.123456789012 -3.5E-5",
        "ci 5 5 2.5",
        "ci 1 2 3 10 20 1 0",
        "ci 1 2 0",
        "cn0 2.5 3 0.5 6",
        "cc3",
        "cn\"$<ＭＳ 明朝>",
        "ch 0 0 1 0 \"任意サイズの文字 \"引用\" 付き",
        "cn4",
        "cv 10 10 0 1 \"縦書き",
        "pn4",
        "pt 5 6",
        "hhp1",
        "pt 7 8 2 45 3",
        "lg2",
        "ly5",
        "lc5",
        "pl",
        "0 0 1 0",
        "z2",
        "1 0 1 1",
        "1 1 0 1",
        "#",
        "pl",
        "5 5 6 6",
        "#",
        "cn0 2 2 0 5",
        "lc6",
        "msg",
        "0 0 3 4",
        "cs 0 0 1 0 \"５ｍｍ",
        "BL 1 1 ブロック",
        "lg3",
        "lyA",
        "lc10 255",
        "sl 0 0 1 1",
        "sl 0 0 1 0 0 1",
        "lc10 65280",
        "lw2",
        "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 2 1 0 0 90 0",
        "se 0 0 2 1 0 0 90 100",
        "lc3",
        "so 0 0 2 1 0 0 90 1",
        "sg 0 0 2 1 0 0 90 1",
        "pl",
        "2 2 3 3",
        "#",
    };
    std::u16string text;
    // Each line, including the last, ends in CR LF.
    for (const char* line : lines) text += U(line) + u"\r\n";
    return text;
}

// Kinds the generated file must hold, so that no kind drops out of the
// comparison unnoticed.
void ExpectEveryKind(const TJGdata& d) {
    // Relies on the kind constants being consecutive from kLine to kSolidG. The check runs on what
    // the reader produced, so a kind that is in the text but gets misread is reported too.
    for (int yn = jww::kLine; yn <= jww::kSolidG; ++yn) {
        SCOPED_TRACE("kind " + std::to_string(yn));
        EXPECT_TRUE(std::any_of(d.EntNo.begin(), d.EntNo.begin() + d.EntN,
                                [yn](const TJwwEntNo& e) { return e.yn == yn; }));
    }
}

// The add-on's answer: header line, re-emission, host's group and layer.
void Answer(TJGdata& d, Path path) {
    // S_Init comes first so that the answer starts from a fresh state, and the header line must
    // precede the entities. Both calls get the same arguments, which leaves the choice of path as
    // the only difference between two answers.
    d.S_Init();
    d.SendMem(u"hd");
    if (path == Path::EntAll)
        d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    else
        d.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, 0);
}

// Results are kept as plain strings so they outlive the two TJGdata objects and can be compared
// after the scratch file has been overwritten.
struct Trip {
    std::string written;  // bytes of the answer
    std::vector<std::string> expected;
    std::vector<std::string> readBack;
    bool readBackUtf8 = false;
};

// One full pass: read the image, optionally add entities, predict, write, read again. Failures are
// recorded with EXPECT because the ASSERT macros return without a value and cannot be used in a
// function that returns a Trip.
Trip RoundTrip(const std::u16string& folder, const std::string& image, Path path,
               void (*edit)(TJGdata&) = nullptr) {
    // The name is appended directly, so the folder has to end in a separator.
    const std::u16string fn = folder + u"JWC_TEMP.TXT";
    Trip t;
    TJGdata first;
    EXPECT_TRUE(first.OpenTempImage(image));
    // Runs after reading and before predicting, so added entities enter the expected list like
    // those from the file.
    if (edit) edit(first);
    // Taken before the answer is produced, so that nothing the re-emission might change in the
    // object can leak into the prediction.
    t.expected = Expected(first, path);
    Answer(first, path);
    EXPECT_TRUE(first.SaveTempFile(fn));
    t.written = ReadBytes(fn);
    // A new object, so what it holds can only come from the file and not from the first reading.
    TJGdata second;
    EXPECT_TRUE(second.OpenTempFile(fn));
    t.readBack = ReadBack(second);
    t.readBackUtf8 = second.MojiCode;
    return t;
}

bool Contains(const std::string& bytes, const std::string& part) {
    return bytes.find(part) != std::string::npos;
}

// Names the first entity that differs instead of printing both lists whole.
void ExpectSameEntities(const std::vector<std::string>& readBack,
                        const std::vector<std::string>& expected) {
    const std::size_t n = std::min(readBack.size(), expected.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Stops at the first difference, because one missing entity shifts all later ones and
        // would report each of them as wrong.
        if (readBack[i] == expected[i]) continue;
        ADD_FAILURE() << "entity " << i << " read back as\n  " << readBack[i]
                      << "\nexpected\n  " << expected[i];
        return;
    }
    // Reached only when the common part agrees. It catches a list that merely ends early or has
    // additional entities at its end.
    EXPECT_EQ(readBack.size(), expected.size());
}

TEST(RoundTrip, GeneratedFileInEveryEncodingThroughBothPaths) {
    const std::u16string text = GeneratedFile();
    {
        // Checked once, ahead of the loops: the text is the same for all encodings, and a kind
        // missing here would make the comparisons below pass without covering it.
        TJGdata d;
        ASSERT_TRUE(d.OpenTempImage(Image(text, Encoding::Utf8)));
        ExpectEveryKind(d);
    }
    for (Encoding enc : kEncodings) {
        for (Path path : kPaths) {
            SCOPED_TRACE(std::string(Name(enc)) + ", " + Name(path));
            const Trip t = RoundTrip(ScratchFolder("roundtrip-generated"), Image(text, enc), path);
            ExpectSameEntities(t.readBack, t.expected);
            // UTF-8 in, UTF-8 out; every other input is answered in the code page.
            const bool utf8 = enc == Encoding::Utf8;
            EXPECT_EQ(t.readBackUtf8, utf8);
            // rfind with start position 0 can match only at the beginning, so this asks whether
            // the file starts with the UTF-8 mark.
            EXPECT_EQ(t.written.rfind("\xEF\xBB\xBF", 0) == 0, utf8);
            // The first quote in the "ch" line opens the text; the later ones belong to it and
            // must survive. Searching the raw bytes checks the encoding of the output itself,
            // which a comparison of two readings could not show.
            const std::u16string japanese = U("任意サイズの文字 \"引用\" 付き");
            EXPECT_TRUE(Contains(t.written, utf8 ? platform::EncodeUtf8(japanese)
                                                 : platform::EncodeAnsi(japanese)));
        }
    }
}

TEST(RoundTrip, PolylinesKeepTheirGroupingOnlyThroughEntAllp) {
    const std::string image = Image(GeneratedFile(), Encoding::ShiftJis);
    const Trip grouped = RoundTrip(ScratchFolder("roundtrip-polylines"), image, Path::EntAllp);
    const auto curves = [](const std::vector<std::string>& described) {
        return std::count_if(described.begin(), described.end(), [](const std::string& s) {
            // The suffix " curve 0" is eight characters long, and the size test keeps size() - 8
            // from wrapping around on shorter strings. A line in curve 10 ends in "curve 10" and
            // is counted, as it should be.
            return s.size() > 8 && s.compare(s.size() - 8, 8, " curve 0") != 0 &&
                   s.rfind("line", 0) == 0;
        });
    };
    // The polyline sections of the generated file hold 3, 1 and 1 lines, which makes 5 grouped
    // lines.
    EXPECT_EQ(curves(grouped.readBack), 5);
    const Trip flat = RoundTrip(ScratchFolder("roundtrip-polylines"), image, Path::EntAll);
    EXPECT_EQ(curves(flat.readBack), 0);
}

// The example selection shipped with the library, read in each encoding.
TEST(RoundTrip, ExampleFileInEveryEncodingThroughBothPaths) {
    const std::u16string example = FixturePath("../../examples/JWC_TEMP.TXT");
    ASSERT_TRUE(FileFound(example)) << "examples/JWC_TEMP.TXT is missing";
    std::u16string text;
    platform::TextEncoding encoding;
    // The encoding found is not used further: only the decoded text matters, since Image encodes
    // it anew for each round.
    ASSERT_TRUE(platform::ReadTextFile(example, text, encoding));
    for (Encoding enc : kEncodings) {
        for (Path path : kPaths) {
            SCOPED_TRACE(std::string(Name(enc)) + ", " + Name(path));
            const Trip t = RoundTrip(ScratchFolder("roundtrip-example"), Image(text, enc), path);
            // Two empty lists would compare as equal, so an example that yielded no entities would
            // otherwise pass.
            EXPECT_FALSE(t.expected.empty());
            ExpectSameEntities(t.readBack, t.expected);
        }
    }
}

// Files the host wrote, as it wrote them.
TEST(RoundTrip, HostCapturesComeBackAsTheyWent) {
    const char* captures[] = {"capture-01-one-line.txt", "capture-02-header.txt",
                              "capture-03-header.txt",   "capture-04-header.txt",
                              "capture-05-header.txt",   "capture-06-header.txt"};
    for (const char* name : captures) {
        // Taken as raw bytes and passed on without going through Image, so the reader sees exactly
        // the captured encoding and line ends.
        const std::string image = ReadBytes(FixturePath(std::string("host/") + name));
        // Stops the test if a capture cannot be read, as an empty image would give nothing to
        // compare.
        ASSERT_FALSE(image.empty()) << name;
        for (Path path : kPaths) {
            SCOPED_TRACE(std::string(name) + ", " + Name(path));
            const Trip t = RoundTrip(ScratchFolder("roundtrip-host"), image, path);
            ExpectSameEntities(t.readBack, t.expected);
        }
    }
    const Trip one = RoundTrip(ScratchFolder("roundtrip-host"),
                               ReadBytes(FixturePath("host/capture-01-one-line.txt")), Path::EntAll);
    // The exact bytes are compared, because the entity lists cannot reveal superfluous attribute
    // lines, a different number format or changed line ends. The attributes must come before the
    // coordinates they apply to.
    EXPECT_EQ(one.written, "hd\r\nlg0\r\nly0\r\nlc2\r\nlt1\r\n-5000 0 5000 0\r\n");
}

// ---- Built entities travel with the read ones ------------------------------------

void BuildOneOfEachKind(TJGdata& d) {
    // The calls without a TJwwEntAttr name no layer or pen themselves, so the setters have to run
    // before the entities they are meant for.
    d.A_LGrp(4);
    d.A_Lay(11);
    d.A_Col(7, 0);
    d.A_Ltp(3, 0);
    d.A_Wid(4);
    d.A_Attr(4);
    d.A_Line(100, 100, 110, 105);
    d.A_Circle(100, 100, 7.5);
    d.A_Arc(100, 100, 8, 15, 75, 0.5, 30);
    d.A_Attr(0);
    d.A_Mjs(0, 3.5, 4, 0.25, 2, 0);
    d.A_Mbs(6);
    d.A_Font(U("<ＭＳ Ｐ明朝>"));
    d.A_Text(3, 100, 90, 1, 1, U("追加した文字"));
    d.A_PCol(8, 0);
    d.A_Ten(101, 102);
    d.A_Mark(103, 104, 2, 90, 5);
    d.A_Dim(0, 50, 30, 50, 0, 52, 1, 0, u"");
    d.A_Mjs(0, 2, 2, 0, 3, 0);
    // Brings its own attributes, as the last line of this function does, so both ways of passing
    // them go through the trip.
    d.A_Dim(TJwwEntAttr{0, 5, 1, 2, 1, 0, 0}, 0, 60, 10, 60, 0, 62, 1, 0, U("十"));
    d.A_SCol(0x123456);
    // Colour 10 makes the RGB value part of the comparison. The switch to colour 4 further down
    // covers a solid without it, which is why colour 10 is set again afterwards.
    d.A_Col(10, 0);
    d.A_Solid2(0, 0, 5, 5);
    d.A_Solid3(0, 0, 5, 0, 0, 5);
    d.A_Col(4, 0);
    d.A_Solid4(0, 0, 5, 0, 5, 5, 0, 5);
    d.A_SolidC(0, 0, 3, 1, 0, 0, 180, 5);
    d.A_SColRGB(1, 2, 3);
    d.A_Col(10, 0);
    d.A_SolidD(0, 0, 3, 1, 0, 0, 180, 100);
    d.A_SolidO(0, 0, 3, 1, 0, 0, 180, 1);
    d.A_SolidG(0, 0, 3, 1, 0, 0, 180, 2);
    d.A_Line(TJwwEntAttr{0, 0, 0, 1, 1, 0, 16}, 0, 0, -1, -1);
}

TEST(RoundTrip, BuiltEntitiesAreWrittenWithTheReadOnesInOrder) {
    for (Path path : kPaths) {
        SCOPED_TRACE(Name(path));
        const std::u16string folder = ScratchFolder("roundtrip-built");
        // Counts what the reader keeps from the generated file before anything is added, so the
        // limit below adjusts itself when the file grows.
        const int before = [&] {
            TJGdata d;
            d.OpenTempImage(Image(GeneratedFile(), Encoding::ShiftJis));
            return d.EntN;
        }();
        const Trip t = RoundTrip(folder, Image(GeneratedFile(), Encoding::ShiftJis), path,
                                 BuildOneOfEachKind);
        ExpectSameEntities(t.readBack, t.expected);
        // Every built kind made it into the comparison.
        EXPECT_GE(t.expected.size(), static_cast<std::size_t>(before - 2 + 16));
        // The input was Shift-JIS, so the added text must appear in that code page as well.
        EXPECT_TRUE(Contains(t.written, platform::EncodeAnsi(U("追加した文字"))));
    }
}

}  // namespace
