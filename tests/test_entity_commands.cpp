// Entity lines: their layout, the degenerate entities they drop at the
// 1e-10 tolerance, the arguments they normalise, and the polyline buffer.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriterCases.h"

namespace {

// The tolerance and half of it, for probing both sides of each limit. Whether a value exactly at
// the tolerance is dropped depends on the check, so the tables below test that case separately.
const double kHalfEps = 0.5e-10;
const double kEps = 1e-10;

TEST(EntityOutput, DimensionThenTwoSegmentPolyline) {
    TJGdata d;
    // The empty text asks for the measured length: the ends are 3 and 4 apart, so the dimension
    // writes 5. The polyline buffer is separate and adds nothing to the output until S_PLine.
    d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, U(""));
    d.S_PLineSet(0, 0, 10, 0);
    d.S_PLineSet(10, 0, 10, 10);
    d.S_PLine();
    EXPECT_EQ(Written(d), (Lines{"msg", "0 0 3 4", "cs 0 0 1 0 \"5", "pl", "0 0 10 0",
                                 "10 0 10 10", "#"}));
}

TEST(EntityOutput, LayoutOfEveryEntityLine) {
    // Several kinds share a word and differ in how many numbers follow: pt for point and mark, ci
    // for circle and arc, sl for solids of two to four points. Text content opens with a quote
    // that is not closed, so quotes and blanks inside need no escape. Exponents come out as a
    // capital E without plus sign or padding, as in 1E15 and 1E-5. Note that S_SolidD is the call
    // that writes se.
    CheckCases(WriterStart::Constructed, {
        {"line has no word", [](TJGdata& d) { d.S_Line(0, 0, 10, 0); }, {"0 0 10 0"}},
        {"line with fractions and signs", [](TJGdata& d) { d.S_Line(-5000, 0.25, 1e-5, 1e15); },
         {"-5000 0.25 1E-5 1E15"}},
        {"point", [](TJGdata& d) { d.S_Ten(1.5, -2); }, {"pt 1.5 -2"}},
        {"mark", [](TJGdata& d) { d.S_Mark(1, 2, 3, 45, 5); }, {"pt 1 2 3 45 5"}},
        {"circle", [](TJGdata& d) { d.S_Circle(10, 20, 5); }, {"ci 10 20 5"}},
        {"arc", [](TJGdata& d) { d.S_Arc(1, 2, 3, 0, 90, 1, 0); }, {"ci 1 2 3 0 90 1 0"}},
        {"text", [](TJGdata& d) { d.S_Text(0, 1, 2, 1, 0, U("文字")); }, {"ch 1 2 1 0 \"文字"}},
        {"text keeps quotes and blanks of its content",
         [](TJGdata& d) { d.S_Text(2, 0, 0, 0, 1, U(" a \"b\" ")); }, {"cs 0 0 0 1 \" a \"b\" "}},
        {"text longer than most lines, whole",
         [](TJGdata& d) { d.S_Text(0, 1, 2, 1, 0, std::u16string(3000, u'字')); },
         {[] {
             // Built by a lambda called on the spot, because the expected line repeats one
             // character 3000 times. In UTF-8 that is over 9000 bytes, and the line must come out
             // uncut.
             std::string line = "ch 1 2 1 0 \"";
             for (int k = 0; k < 3000; ++k) line += "字";
             return line;
         }()}},
        {"dimension with its own text",
         [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" 5.0m")); },
         {"msg", "0 0 3 4", "cs 0 0 1 0 \" 5.0m"}},
        {"solid of two points", [](TJGdata& d) { d.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
        {"solid of three points", [](TJGdata& d) { d.S_Solid3(0, 0, 1, 0, 0, 1); },
         {"sl 0 0 1 0 0 1"}},
        {"solid of four points", [](TJGdata& d) { d.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); },
         {"sl 0 0 1 0 1 1 0 1"}},
        {"sc solid", [](TJGdata& d) { d.S_SolidC(1, 2, 3, 1, 0, 0, 360, -1); },
         {"sc 1 2 3 1 0 0 360 -1"}},
        {"se solid", [](TJGdata& d) { d.S_SolidD(1, 2, 3, 0.5, 30, 10, 90, 100); },
         {"se 1 2 3 0.5 30 10 90 100"}},
        {"so solid", [](TJGdata& d) { d.S_SolidO(1, 2, 3, 1, 0, 0, 360, 2); },
         {"so 1 2 3 1 0 0 360 2"}},
        {"sg solid", [](TJGdata& d) { d.S_SolidG(1, 2, 3, 1, 0, 0, 360, 2); },
         {"sg 1 2 3 1 0 0 360 2"}},
        {"polyline brackets", [](TJGdata& d) { d.S_PLineStart(); d.S_PLineEnd(); }, {"pl", "#"}},
    });
}

TEST(EntityOutput, TextWordByKind) {
    const char* words[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"};
    // Runs from one below to one above the valid kinds 0 to 9; outside that range the word falls
    // back to ch instead of the text being dropped.
    for (int no = -1; no <= 10; ++no) {
        SCOPED_TRACE(no);
        TJGdata d;
        d.S_Text(no, 0, 0, 1, 0, U("a"));
        std::string word = (no >= 0 && no <= 9) ? words[no] : "ch";
        EXPECT_EQ(Written(d), (Lines{word + " 0 0 1 0 \"a"}));
    }
}

// Two kinds of limit are at work. Points coincide when both coordinates differ by less than the
// tolerance, so ends exactly 1e-10 apart are kept. Radii, flatness and text direction are refused
// up to and including the tolerance. Radii are compared with their sign, so a negative one is
// dropped, while flatness and direction go by magnitude, so an arc of flatness -0.5 is kept.
TEST(EntityOutput, DegenerateEntitiesAreDropped) {
    // For so and sg the inner radius must lie between zero and the outer radius, more than one
    // tolerance from each. The row with 1 - kEps is sensitive to how the check is written: in
    // doubles 1 - (1 - 1e-10) comes out slightly above 1e-10, so subtracting the radii and testing
    // for <= 1e-10 would keep a solid that has to be dropped. Comparing the inner radius with
    // outer - 1e-10 drops it.
    CheckCases(WriterStart::Constructed, {
        {"line of zero length", [](TJGdata& d) { d.S_Line(0, 0, 0, 0); }, {}},
        {"line ends half a tolerance apart in x",
         [](TJGdata& d) { d.S_Line(0, 0, kHalfEps, 0); }, {}},
        {"line ends half a tolerance apart in both",
         [](TJGdata& d) { d.S_Line(5, 5, 5 + kHalfEps, 5 - kHalfEps); }, {}},
        {"line ends exactly one tolerance apart are kept",
         [](TJGdata& d) { d.S_Line(0, 0, kEps, 0); }, {"0 0 1E-10 0"}},
        {"line ends one tolerance apart in y are kept",
         [](TJGdata& d) { d.S_Line(0, 0, 0, -kEps); }, {"0 0 0 -1E-10"}},
        {"circle of radius 0", [](TJGdata& d) { d.S_Circle(1, 1, 0); }, {}},
        {"circle of negative radius", [](TJGdata& d) { d.S_Circle(1, 1, -5); }, {}},
        {"circle of radius exactly the tolerance", [](TJGdata& d) { d.S_Circle(1, 1, kEps); }, {}},
        {"circle just above the tolerance",
         [](TJGdata& d) { d.S_Circle(1, 1, 2 * kEps); }, {"ci 1 1 2E-10"}},
        {"arc of radius 0", [](TJGdata& d) { d.S_Arc(1, 1, 0, 0, 90, 1, 0); }, {}},
        {"arc of flatness 0", [](TJGdata& d) { d.S_Arc(1, 1, 2, 0, 90, 0, 0); }, {}},
        {"arc of flatness -tolerance", [](TJGdata& d) { d.S_Arc(1, 1, 2, 0, 90, -kEps, 0); }, {}},
        {"arc of negative flatness is kept",
         [](TJGdata& d) { d.S_Arc(1, 1, 2, 0, 90, -0.5, 0); }, {"ci 1 1 2 0 90 -0.5 0"}},
        {"text without direction", [](TJGdata& d) { d.S_Text(0, 1, 1, 0, 0, U("a")); }, {}},
        {"text with direction within the tolerance",
         [](TJGdata& d) { d.S_Text(0, 1, 1, kEps, -kEps, U("a")); }, {}},
        {"text with a direction along y only is kept",
         [](TJGdata& d) { d.S_Text(0, 1, 1, 0, 1, U("a")); }, {"ch 1 1 0 1 \"a"}},
        {"text of blanks and ideographic spaces",
         [](TJGdata& d) { d.S_Text(0, 0, 0, 1, 0, U(" 　 \t")); }, {}},
        {"empty text", [](TJGdata& d) { d.S_Text(0, 0, 0, 1, 0, U("")); }, {}},
        {"text beginning with a blank keeps it",
         [](TJGdata& d) { d.S_Text(0, 0, 0, 1, 0, U(" a")); }, {"ch 0 0 1 0 \" a"}},
        {"dimension of zero length", [](TJGdata& d) { d.S_Dim(1, 1, 1, 1, 0, 0, 1, 0, U("5")); },
         {}},
        {"dimension ends half a tolerance apart",
         [](TJGdata& d) { d.S_Dim(0, 0, kHalfEps, 0, 0, 0, 1, 0, U("5")); }, {}},
        {"dimension text without direction",
         [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 0, 0, 0, kEps, U("5")); }, {}},
        {"solid of two coinciding points",
         [](TJGdata& d) { d.S_Solid2(1, 1, 1 + kHalfEps, 1); }, {}},
        {"solid of three points, first and second coincide",
         [](TJGdata& d) { d.S_Solid3(0, 0, 0, 0, 1, 1); }, {}},
        {"solid of three points, first and third coincide",
         [](TJGdata& d) { d.S_Solid3(0, 0, 1, 1, 0, kHalfEps); }, {}},
        {"solid of three points, second and third coincide",
         [](TJGdata& d) { d.S_Solid3(0, 0, 1, 1, 1, 1); }, {}},
        {"solid of three points one tolerance apart is kept",
         [](TJGdata& d) { d.S_Solid3(0, 0, kEps, 0, 0, kEps); }, {"sl 0 0 1E-10 0 0 1E-10"}},
        {"sc of radius 0", [](TJGdata& d) { d.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, {}},
        {"sc of flatness 0", [](TJGdata& d) { d.S_SolidC(0, 0, 1, 0, 0, 0, 360, 0); }, {}},
        {"se of negative radius", [](TJGdata& d) { d.S_SolidD(0, 0, -1, 1, 0, 0, 360, 0); }, {}},
        {"se of flatness within the tolerance",
         [](TJGdata& d) { d.S_SolidD(0, 0, 1, kHalfEps, 0, 0, 360, 0); }, {}},
        {"so with inner radius equal to the outer",
         [](TJGdata& d) { d.S_SolidO(0, 0, 3, 1, 0, 0, 360, 3); }, {}},
        {"so with inner radius within the tolerance of the outer",
         [](TJGdata& d) { d.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - kHalfEps); }, {}},
        {"so with inner radius exactly one tolerance inside the outer",
         [](TJGdata& d) { d.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - kEps); }, {}},
        {"so with inner radius two tolerances inside the outer is kept",
         [](TJGdata& d) { d.S_SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 2 * kEps); },
         {"so 0 0 1 1 0 0 360 0.9999999998"}},
        {"so with inner radius exactly the tolerance",
         [](TJGdata& d) { d.S_SolidO(0, 0, 1, 1, 0, 0, 360, kEps); }, {}},
        {"so with inner radius 0", [](TJGdata& d) { d.S_SolidO(0, 0, 3, 1, 0, 0, 360, 0); }, {}},
        {"so with inner radius larger", [](TJGdata& d) { d.S_SolidO(0, 0, 3, 1, 0, 0, 360, 4); },
         {}},
        {"so with outer radius 0", [](TJGdata& d) { d.S_SolidO(0, 0, 0, 1, 0, 0, 360, -1); }, {}},
        {"so of flatness 0", [](TJGdata& d) { d.S_SolidO(0, 0, 3, 0, 0, 0, 360, 1); }, {}},
        {"sg with inner radius equal to the outer",
         [](TJGdata& d) { d.S_SolidG(0, 0, 3, 1, 0, 0, 360, 3); }, {}},
        {"sg with inner radius 0", [](TJGdata& d) { d.S_SolidG(0, 0, 3, 1, 0, 0, 360, 0); }, {}},
        {"sg of flatness 0", [](TJGdata& d) { d.S_SolidG(0, 0, 3, 0, 0, 0, 360, 1); }, {}},
    });
}

TEST(EntityOutput, CircularSolidKindCodes) {
    // cod is the last argument of both calls; sc and se say whether S_SolidC and S_SolidD write a
    // line for it.
    struct Row {
        int cod;
        bool sc;
        bool se;
    };
    // The two calls accept different codes: 0 and 100 pass in both, 5 and -1 just in S_SolidC, and
    // the neighbours 1, 3, -2 and 101 in neither.
    const Row rows[] = {{0, true, true},     {5, true, false},   {100, true, true},
                        {-1, true, false},   {3, false, false},  {1, false, false},
                        {-2, false, false},  {101, false, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.cod);
        TJGdata d;
        d.S_SolidC(0, 0, 1, 1, 0, 0, 360, r.cod);
        // t_MemN is the number of lines written so far, so 0 means the solid was dropped without a
        // trace.
        EXPECT_EQ(d.t_MemN, r.sc ? 1 : 0);
        // A second object, so that its count starts from zero whatever the first call wrote.
        TJGdata e;
        e.S_SolidD(0, 0, 1, 1, 0, 0, 360, r.cod);
        EXPECT_EQ(e.t_MemN, r.se ? 1 : 0);
    }
}

TEST(EntityOutput, MarkCodeAndScaleAreNormalised) {
    // Marks are corrected, not dropped. Codes from -7 to 11 stay, and the values just outside, -8
    // and 12, become -3. A scale whose magnitude is within the tolerance becomes 1, while a
    // negative scale such as -2 is left alone.
    CheckCases(WriterStart::Constructed, {
        {"code 12 becomes -3", [](TJGdata& d) { d.S_Mark(0, 0, 2, 0, 12); }, {"pt 0 0 2 0 -3"}},
        {"code -8 becomes -3", [](TJGdata& d) { d.S_Mark(0, 0, 2, 0, -8); }, {"pt 0 0 2 0 -3"}},
        {"code -7 stays", [](TJGdata& d) { d.S_Mark(0, 0, 2, 0, -7); }, {"pt 0 0 2 0 -7"}},
        {"code 11 stays", [](TJGdata& d) { d.S_Mark(0, 0, 2, 0, 11); }, {"pt 0 0 2 0 11"}},
        {"scale 0 becomes 1", [](TJGdata& d) { d.S_Mark(0, 0, 0, 30, 1); }, {"pt 0 0 1 30 1"}},
        {"scale within the tolerance becomes 1",
         [](TJGdata& d) { d.S_Mark(0, 0, -kEps, 30, 1); }, {"pt 0 0 1 30 1"}},
        {"negative scale stays", [](TJGdata& d) { d.S_Mark(0, 0, -2, 30, 1); }, {"pt 0 0 -2 30 1"}},
        {"mark at one spot as a point is kept",
         [](TJGdata& d) { d.S_Ten(0, 0); d.S_Mark(0, 0, 1, 0, 0); }, {"pt 0 0", "pt 0 0 1 0 0"}},
    });
}

TEST(EntityOutput, DimensionValueTextIsTheRoundedLengthWhenBlank) {
    // The measured length is rounded to a multiple of 1e-10: 2.6e-10 becomes 3E-10, 2.4e-10
    // becomes 2E-10, and the square root of 2 becomes 1.4142135624. This touches just the text;
    // the line keeps its coordinates, as 2.00000000000004 shows. Blank means spaces, tabs and
    // ideographic spaces, and any other text is written as given.
    CheckCases(WriterStart::Constructed, {
        {"empty text, 3-4-5", [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, U("")); },
         {"msg", "0 0 3 4", "cs 0 0 1 0 \"5"}},
        {"blank text", [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" 　\t")); },
         {"msg", "0 0 3 4", "cs 0 0 1 0 \"5"}},
        {"non-blank text stays as given",
         [](TJGdata& d) { d.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, U("abc")); },
         {"msg", "0 0 3 4", "cs 0 0 1 0 \"abc"}},
        {"noise below the tolerance is rounded away",
         [](TJGdata& d) { d.S_Dim(0, 0, 0, 2.00000000000004, 0, 0, 1, 0, U("")); },
         {"msg", "0 0 0 2.00000000000004", "cs 0 0 1 0 \"2"}},
        {"to the nearer multiple of the tolerance, up",
         [](TJGdata& d) { d.S_Dim(0, 0, 2.6e-10, 0, 0, 0, 1, 0, U("")); },
         {"msg", "0 0 2.6E-10 0", "cs 0 0 1 0 \"3E-10"}},
        {"to the nearer multiple of the tolerance, down",
         [](TJGdata& d) { d.S_Dim(0, 0, 0, 2.4e-10, 0, 0, 1, 0, U("")); },
         {"msg", "0 0 0 2.4E-10", "cs 0 0 1 0 \"2E-10"}},
        {"diagonal of a unit square",
         [](TJGdata& d) { d.S_Dim(0, 0, 1, 1, 0, 0, 1, 0, U("")); },
         {"msg", "0 0 1 1", "cs 0 0 1 0 \"1.4142135624"}},
        {"direction along y only is enough",
         [](TJGdata& d) { d.S_Dim(0, 0, 10, 0, 0, 0, 0, -1, U("")); },
         {"msg", "0 0 10 0", "cs 0 0 0 -1 \"10"}},
    });
}

TEST(EntityOutput, DimensionOfHugeLengthWritesTheLengthNotInfinity) {
    TJGdata d;
    // Two steps can overflow here. Squaring 1e300 goes past the largest double, about 1.8e308, and
    // so does dividing it by 1e-10 for the rounding. The length has to survive both and print as
    // 1E300.
    d.S_Dim(0, 0, 1e300, 0, 0, 0, 1, 0, U(""));
    // The lines are msg, the measured line and the text. The ASSERT guards the index used next.
    ASSERT_EQ(d.t_MemN, 3);
    EXPECT_EQ(Utf8(d.t_Mem[2]), "cs 0 0 1 0 \"1E300");
}

// When neighbouring corners coincide, one of them is left out and the other three make a triangle.
// When opposite corners coincide, P1 with P3 or P2 with P4, nothing is written. The triangle then
// goes through the three-point test: with P2 on P1 and P4 on P3 it would be P1 P3 P4, whose last
// two corners are one point, so it is dropped as well.
TEST(EntityOutput, FourPointSolidWithCoincidingCorners) {
    // Corners P1 (0,0), P2 (4,0), P3 (4,3), P4 (0,3); a row moves one onto another.
    CheckCases(WriterStart::Constructed, {
        {"all distinct", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 3, 0, 3); },
         {"sl 0 0 4 0 4 3 0 3"}},
        {"P2 on P1: triangle P1 P3 P4", [](TJGdata& d) { d.S_Solid4(0, 0, 0, 0, 4, 3, 0, 3); },
         {"sl 0 0 4 3 0 3"}},
        {"P3 on P1: nothing", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 0, 0, 0, 3); }, {}},
        {"P4 on P1: triangle P1 P2 P3", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 3, 0, 0); },
         {"sl 0 0 4 0 4 3"}},
        {"P3 on P2: triangle P1 P2 P4", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 0, 0, 3); },
         {"sl 0 0 4 0 0 3"}},
        {"P4 on P2: nothing", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 3, 4, 0); }, {}},
        {"P4 on P3: triangle P1 P2 P3", [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 3, 4, 3); },
         {"sl 0 0 4 0 4 3"}},
        {"P2 within half a tolerance of P1",
         [](TJGdata& d) { d.S_Solid4(0, 0, kHalfEps, 0, 4, 3, 0, 3); }, {"sl 0 0 4 3 0 3"}},
        {"P2 one tolerance from P1 is a quadrilateral",
         [](TJGdata& d) { d.S_Solid4(0, 0, kEps, 0, 4, 3, 0, 3); },
         {"sl 0 0 1E-10 0 4 3 0 3"}},
        {"P2 on P1 and P4 on P3: the triangle's own test drops it",
         [](TJGdata& d) { d.S_Solid4(0, 0, 0, 0, 4, 3, 4, 3); }, {}},
        {"P4 on P1 and P3 on P2: the first case wins, its triangle dropped",
         [](TJGdata& d) { d.S_Solid4(0, 0, 4, 0, 4, 0, 0, 0); }, {}},
    });
}

TEST(EntityOutput, NotANumberIsNeverTakenForACoincidingPoint) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    TJGdata d;
    // A difference with NaN is NaN, and comparing it with the tolerance gives false. The check
    // must therefore ask whether the points are near each other; asking whether they are not far
    // apart would take NaN for a match and drop the line.
    d.S_Line(nan, 0, nan, 0);
    EXPECT_EQ(d.t_MemN, 1);
}

// The pl and # brackets appear from two buffered segments on; a single one is written as S_Line
// would write it.
TEST(PolylineBuffer, OneSegmentIsAPlainLine) {
    TJGdata d;
    d.S_PLineSet(0, 0, 10, 0);
    d.S_PLine();
    EXPECT_EQ(Written(d), (Lines{"0 0 10 0"}));
}

TEST(PolylineBuffer, EmptyBufferWritesNothing) {
    TJGdata d;
    // Covers both ways to an empty buffer, one never filled and one filled and then reset. Neither
    // may leave a bare pl and # in the output.
    d.S_PLine();
    d.S_PLineSet(0, 0, 1, 0);
    d.S_PLineReset();
    d.S_PLine();
    EXPECT_EQ(d.t_MemN, 0);
    EXPECT_EQ(d.t_PLineN, 0);
    EXPECT_TRUE(d.t_PLine.empty());
}

// S_PLine does not empty the buffer. A caller that goes on to another polyline has to call
// S_PLineReset first, or the old segments are written again in front of the new ones.
TEST(PolylineBuffer, WritingKeepsTheSegmentsSoItCanBeWrittenTwice) {
    TJGdata d;
    d.S_PLineSet(0, 0, 10, 0);
    d.S_PLineSet(10, 0, 10, 10);
    d.S_PLine();
    d.S_PLine();
    EXPECT_EQ(Written(d), (Lines{"pl", "0 0 10 0", "10 0 10 10", "#", "pl", "0 0 10 0",
                                 "10 0 10 10", "#"}));
    EXPECT_EQ(d.t_PLineN, 2);
}

TEST(PolylineBuffer, SegmentsOfNoLengthAreLeftOutButTheBlockStays) {
    TJGdata d;
    d.S_PLineSet(1, 1, 1, 1);
    // Too short to be written, but it still counts as buffered. With two segments in the buffer
    // S_PLine writes the brackets, and both segments then fail the line test, which leaves pl
    // directly followed by #.
    d.S_PLineSet(2, 2, 2 + kHalfEps, 2);
    d.S_PLine();
    d.S_PLineReset();
    d.S_PLineSet(0, 0, 1, 0);
    // The middle one of three segments has no length, so the block comes out with the two around
    // it.
    d.S_PLineSet(1, 0, 1, 0);
    d.S_PLineSet(1, 0, 1, 1);
    d.S_PLine();
    EXPECT_EQ(Written(d), (Lines{"pl", "#", "pl", "0 0 1 0", "1 0 1 1", "#"}));
}

TEST(PolylineBuffer, GrowsOneSegmentAtATimeAndResetEmptiesIt) {
    TJGdata d;
    for (int i = 1; i <= 3; ++i) {
        d.S_PLineSet(i, 0, i + 1, 0);
        // The counter and the vector are separate public members, and S_PLineSet has to move both
        // together.
        EXPECT_EQ(d.t_PLineN, i);
        EXPECT_EQ(d.t_PLine.size(), static_cast<std::size_t>(i));
    }
    // The third call had i = 3, so index 2 holds the segment from x = 3 to x = 4.
    EXPECT_EQ(d.t_PLine[2].x1, 3);
    EXPECT_EQ(d.t_PLine[2].x2, 4);
    d.S_PLineReset();
    EXPECT_EQ(d.t_PLineN, 0);
    EXPECT_TRUE(d.t_PLine.empty());
    // After a reset the next segment goes to index 0 again.
    d.S_PLineSet(7, 8, 9, 10);
    ASSERT_EQ(d.t_PLineN, 1);
    EXPECT_EQ(d.t_PLine[0].y2, 10);
}

TEST(PolylineBuffer, CountPushedPastTheSegmentsWritesOnlyTheSegmentsThere) {
    TJGdata d;
    d.S_PLineSet(0, 0, 1, 0);
    d.S_PLineSet(1, 0, 1, 1);
    d.t_PLineN = 5;  // an application's own bookkeeping gone wrong
    // The count says 5 while the vector holds 2, so the loop has to stop at the smaller of the two
    // or it would read past the end of the vector.
    d.S_PLine();
    EXPECT_EQ(Written(d), (Lines{"pl", "0 0 1 0", "1 0 1 1", "#"}));
}

TEST(EntityOutput, EntityCommandsLeaveTheAttributeStateAlone) {
    TJGdata d;
    d.S_Init();
    // Writes lc2 and makes 2 the remembered colour.
    d.S_Col(2, 0);
    d.S_Solid4(0, 0, 4, 0, 4, 3, 0, 3);
    d.S_Text(0, 0, 0, 1, 0, U("a"));
    // The same colour again writes nothing, provided the solid and the text in between left the
    // remembered state alone. A second lc2 in the output would mean that one of them had disturbed
    // it.
    d.S_Col(2, 0);
    // The text before this was of kind 0, but drawing it does not select a text kind, so switching
    // to kind 1 still writes its cn1.
    d.S_Mjs(1, 0, 0, 0, 0, 0);
    EXPECT_EQ(Written(d), (Lines{"lc2", "sl 0 0 4 0 4 3 0 3", "ch 0 0 1 0 \"a", "cn1"}));
}

}  // namespace
