// Building entities in memory: which input each builder accepts, what it
// stores, how the setters shape the working attributes, what the forms with
// an attribute record change, and that builders and commands agree.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriterCases.h"

namespace {

// Compares field by field, so a field added to TJwwEntAttr has to be added here too, or the record
// tests would overlook it.
bool SameAttr(const TJwwEntAttr& a, const TJwwEntAttr& b) {
    return a.IPNo == b.IPNo && a.LGrp == b.LGrp && a.Lay == b.Lay && a.Col == b.Col &&
           a.Ltp == b.Ltp && a.Wid == b.Wid && a.Attr == b.Attr;
}

// A model whose text types differ from one another, so a text shows which
// one it took.
void DistinctTextTypes(TJGdata& d) {
    // Type 3 gets 3.25, 3.5, 0.3 and 23, type 4 gets 4.25, 4.5, 0.4 and 24. Later checks rely on
    // these exact numbers, and on the colours 21 to 30 being unlike the ones the tests pass in
    // themselves.
    for (int k = 1; k <= 10; ++k) d.Mojisyu[k] = TJwwMojisyu{k + 0.25, k + 0.5, k / 10.0, 20 + k};
}

// ---- Which input is accepted and what is stored ----------------------------------

struct BuildCase {
    const char* name;
    std::function<void(TJGdata&)> build;
    int yn;  // kind expected in the order list; 0 = nothing added
    // May be null, and is not called when yn is 0.
    std::function<void(const TJGdata&)> check;
};

// Every case starts on a new model and must add one entity or none. That is why the checks can
// read entry 0 of the list for their kind.
void RunBuildCases(const std::vector<BuildCase>& cases) {
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        DistinctTextTypes(d);
        c.build(d);
        // Nothing was stored, so there is no entry 0 to look at and the case ends here.
        if (c.yn == 0) {
            EXPECT_EQ(d.EntN, 0);
            continue;
        }
        // A failed ASSERT leaves this function at once: it keeps the lines below from reading a
        // missing entry, but the remaining cases of the table are then not run.
        ASSERT_EQ(d.EntN, 1);
        EXPECT_EQ(d.EntNo[0].yn, c.yn);
        EXPECT_EQ(d.EntNo[0].no, 0);
        if (c.check) c.check(d);
    }
}

// The rows probe the tolerance of 1e-10 from both sides. A line whose ends differ by 5e-11 in x
// and in y is dropped and one exactly 1e-10 long is kept, yet a circle whose radius is exactly
// 1e-10 is dropped. Changing one comparison from "less" to "less or equal" would therefore show
// here.
TEST(Builders, LinesCirclesArcsAcceptOnlyRealGeometry) {
    RunBuildCases({
        {"line shorter than the tolerance", [](TJGdata& d) { d.A_Line(0, 0, 5e-11, 5e-11); }, 0,
         nullptr},
        {"line exactly one tolerance long", [](TJGdata& d) { d.A_Line(0, 0, 1e-10, 0); },
         jww::kLine,
         [](const TJGdata& d) {
             const TJwwEntLine& e = d.EntLine[0];
             EXPECT_EQ(e.CrvNo, 0);
             EXPECT_EQ(e.x1, 0);
             // An exact comparison: the coordinate must be stored as given, not rounded to the
             // tolerance.
             EXPECT_EQ(e.x2, 1e-10);
         }},
        {"circle with a negative radius", [](TJGdata& d) { d.A_Circle(1, 1, -5); }, 0, nullptr},
        {"circle with the tolerance as radius", [](TJGdata& d) { d.A_Circle(1, 1, 1e-10); }, 0,
         nullptr},
        {"circle", [](TJGdata& d) { d.A_Circle(1, 2, 3); }, jww::kCircle,
         [](const TJGdata& d) {
             EXPECT_EQ(d.EntCirc[0].cx, 1);
             EXPECT_EQ(d.EntCirc[0].cy, 2);
             EXPECT_EQ(d.EntCirc[0].cr, 3);
         }},
        {"arc without radius", [](TJGdata& d) { d.A_Arc(0, 0, 0, 1, 2, 1, 0); }, 0, nullptr},
        {"arc with flatness 0 becomes circular", [](TJGdata& d) { d.A_Arc(1, 2, 3, 4, 5, 0, 6); },
         jww::kArc,
         [](const TJGdata& d) {
             const TJwwEntArc& e = d.EntArc[0];
             EXPECT_EQ(e.sa, 4);
             EXPECT_EQ(e.ea, 5);
             // The call passed 0 and 1 is stored in its place; the row after this one shows that
             // 0.5 is left alone.
             EXPECT_EQ(e.he, 1);
             EXPECT_EQ(e.ka, 6);
         }},
        {"arc keeps its flatness", [](TJGdata& d) { d.A_Arc(1, 2, 3, 4, 5, 0.5, 6); }, jww::kArc,
         [](const TJGdata& d) { EXPECT_EQ(d.EntArc[0].he, 0.5); }},
    });
}

// Covers input that is replaced as well as input that is refused. A text needs at least one
// character that is not a blank, where tabs and ideographic spaces count as blanks, and a
// direction larger than the tolerance. A dimension without a text gets its length instead: for the
// offsets 0.1 and 0.2 that is the root of 0.05, 0.22360679774..., which is cut to ten decimals as
// 0.2236067977.
TEST(Builders, TextsPointsMarksDimensionsAcceptAndNormalise) {
    RunBuildCases({
        {"text code 10 becomes ch", [](TJGdata& d) { d.A_Text(10, 1, 2, 1, 0, u"a"); },
         jww::kText, [](const TJGdata& d) { EXPECT_EQ(d.EntText[0].no, 0); }},
        {"text code 9 stays", [](TJGdata& d) { d.A_Text(9, 1, 2, 1, 0, u"a"); }, jww::kText,
         [](const TJGdata& d) { EXPECT_EQ(d.EntText[0].no, 9); }},
        {"text of blanks only", [](TJGdata& d) { d.A_Text(0, 0, 0, 1, 0, U(" 　\t ")); }, 0,
         nullptr},
        {"text without direction", [](TJGdata& d) { d.A_Text(0, 0, 0, 1e-10, -1e-10, u"a"); }, 0,
         nullptr},
        {"text keeps a leading blank", [](TJGdata& d) { d.A_Text(0, 1, 2, 0, 1, U(" 文字 ")); },
         jww::kText,
         [](const TJGdata& d) {
             // Blanks matter only for deciding whether the text is accepted; the string itself is
             // stored untrimmed at both ends.
             const TJwwEntText& e = d.EntText[0];
             EXPECT_EQ(e.st, U(" 文字 "));
             EXPECT_EQ(e.x1, 1);
             EXPECT_EQ(e.y1, 2);
             EXPECT_EQ(e.x2, 0);
             EXPECT_EQ(e.y2, 1);
         }},
        {"point takes the point colour",
         [](TJGdata& d) {
             // Both colours are set to different values, so the 5 found below can only have come
             // from A_PCol and not from A_Col.
             d.A_PCol(5, 0);
             d.A_Col(7, 0);
             d.A_Ten(3, 4);
         },
         jww::kPoint,
         [](const TJGdata& d) {
             EXPECT_EQ(d.EntPnt[0].px, 3);
             EXPECT_EQ(d.EntPnt[0].py, 4);
             EXPECT_EQ(d.EntPnt[0].att.Col, 5);
         }},
        {"mark code 12 and scale 0 are replaced",
         [](TJGdata& d) {
             d.A_PCol(6, 0);
             d.A_Mark(1, 2, 0, 30, 12);
         },
         jww::kMark,
         [](const TJGdata& d) {
             // Code 12 turns into -3 and scale 0 into 1, while the angle of 30 and the point
             // colour 6 pass through untouched.
             const TJwwEntMark& e = d.EntMark[0];
             EXPECT_EQ(e.cod, -3);
             EXPECT_EQ(e.bai, 1);
             EXPECT_EQ(e.ang, 30);
             EXPECT_EQ(e.att.Col, 6);
         }},
        {"mark codes -7 and a scale of -2 stay", [](TJGdata& d) { d.A_Mark(1, 2, -2, 0, -7); },
         jww::kMark,
         [](const TJGdata& d) {
             // Being negative is no reason for replacement: only a scale of practically nothing
             // and a code out of range are changed.
             EXPECT_EQ(d.EntMark[0].cod, -7);
             EXPECT_EQ(d.EntMark[0].bai, -2);
         }},
        {"dimension without a text gets its length",
         [](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" 　")); }, jww::kDim,
         [](const TJGdata& d) {
             // The offsets 3 and 4 give the length 5, written without decimals. The text of two
             // blanks, one of them ideographic, counts as missing.
             const TJwwEntDim& e = d.EntDim[0];
             EXPECT_EQ(e.txt.st, u"5");
             EXPECT_EQ(e.txt.no, jww::kDimTextCode);
             EXPECT_EQ(e.lin.CrvNo, 0);
             EXPECT_EQ(e.lin.x2, 3);
             EXPECT_EQ(e.lin.y2, 4);
             EXPECT_EQ(e.txt.x2, 1);
         }},
        {"dimension length is rounded to the tolerance",
         [](TJGdata& d) { d.A_Dim(0, 0, 0.1, 0.2, 0, 0, 1, 0, u""); }, jww::kDim,
         [](const TJGdata& d) { EXPECT_EQ(d.EntDim[0].txt.st, u"0.2236067977"); }},
        {"dimension keeps its own text", [](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" ５")); },
         jww::kDim, [](const TJGdata& d) { EXPECT_EQ(d.EntDim[0].txt.st, U(" ５")); }},
        {"dimension with coinciding line ends",
         [](TJGdata& d) { d.A_Dim(1, 1, 1 + 5e-11, 1, 0, 0, 1, 0, u"x"); }, 0, nullptr},
        {"dimension whose text has no direction",
         [](TJGdata& d) { d.A_Dim(0, 0, 3, 4, 0, 0, 0, 0, u"x"); }, 0, nullptr},
    });
}

// Corners must differ. A triangle with two equal corners is dropped. A quadrilateral whose
// neighbouring corners coincide is stored as the triangle of the other three, but one whose
// opposite corners coincide, P3 on P1 or P4 on P2, is dropped, and so is one where two pairs
// coincide and only two points remain.
TEST(Builders, SolidsAcceptOnlyRealShapes) {
    RunBuildCases({
        {"two-point solid on one point", [](TJGdata& d) { d.A_Solid2(1, 1, 1, 1); }, 0, nullptr},
        {"two-point solid takes the solid colour",
         [](TJGdata& d) {
             // The two-point solid reads its colour from A_SCol, and 4660 must come back unchanged
             // in Color.
             d.A_SCol(4660);
             d.A_Solid2(0, 0, 1, 1);
         },
         jww::kSolid2, [](const TJGdata& d) { EXPECT_EQ(d.EntSld2[0].Color, 4660); }},
        {"three-point solid with first and third equal",
         [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 0, 0); }, 0, nullptr},
        {"three-point solid", [](TJGdata& d) { d.A_Solid3(0, 0, 1, 0, 0, 1); }, jww::kSolid3,
         [](const TJGdata& d) { EXPECT_EQ(d.EntSld3[0].y3, 1); }},
        {"quadrilateral", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, jww::kSolid4,
         [](const TJGdata& d) {
             // Four separate corners keep their order: P3 is (1,1) and P4 is (0,1).
             const TJwwEntSld4& e = d.EntSld4[0];
             EXPECT_EQ(e.x3, 1);
             EXPECT_EQ(e.y3, 1);
             EXPECT_EQ(e.x4, 0);
             EXPECT_EQ(e.y4, 1);
         }},
        {"P2 = P1 stores P1 P3 P4", [](TJGdata& d) { d.A_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
         jww::kSolid3,
         [](const TJGdata& d) {
             // P2 lies on P1 and falls out, so P3 (1,1) moves up to the second corner and P4 (0,1)
             // to the third.
             const TJwwEntSld3& e = d.EntSld3[0];
             EXPECT_EQ(e.x2, 1);
             EXPECT_EQ(e.y2, 1);
             EXPECT_EQ(e.x3, 0);
             EXPECT_EQ(e.y3, 1);
         }},
        {"P3 = P1 stores nothing", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, 0,
         nullptr},
        {"P4 = P1 stores P1 P2 P3", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
         jww::kSolid3, [](const TJGdata& d) { EXPECT_EQ(d.EntSld3[0].x3, 1); }},
        {"P3 = P2 stores P1 P2 P4", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
         jww::kSolid3,
         [](const TJGdata& d) {
             // P3 lies on P2 at (1,0), so P4 (0,1) takes the third place. Had P3 been kept by
             // mistake, x3 would be 1.
             EXPECT_EQ(d.EntSld3[0].x3, 0);
             EXPECT_EQ(d.EntSld3[0].y3, 1);
         }},
        {"P4 = P2 stores nothing", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, 0,
         nullptr},
        {"P4 = P3 stores P1 P2 P3", [](TJGdata& d) { d.A_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
         jww::kSolid3, [](const TJGdata& d) { EXPECT_EQ(d.EntSld3[0].y3, 1); }},
        {"P1 = P2 and P3 = P4 leave no triangle",
         [](TJGdata& d) { d.A_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, 0, nullptr},
        {"sc code 5", [](TJGdata& d) { d.A_SolidC(0, 0, 2, 1, 0, 0, 90, 5); }, jww::kSolidC,
         [](const TJGdata& d) {
             // From here on the rows set accepted codes beside refused ones: sc takes 5 and -1 but
             // not 1, se takes 100 but neither 5 nor -1. The two ring forms need an inner radius
             // between nothing and the outer one, so with an outer radius of 2 an inner 1 passes,
             // while so refuses 0 and 2.
             const TJwwEntSldC& e = d.EntSldC[0];
             EXPECT_EQ(e.cr, 2);
             EXPECT_EQ(e.he, 1);
             EXPECT_EQ(e.da, 90);
             EXPECT_EQ(e.fl, 5);
         }},
        {"sc code -1", [](TJGdata& d) { d.A_SolidC(0, 0, 2, 1, 0, 0, 90, -1); }, jww::kSolidC,
         nullptr},
        {"sc code 1", [](TJGdata& d) { d.A_SolidC(0, 0, 2, 1, 0, 0, 90, 1); }, 0, nullptr},
        {"sc without flatness", [](TJGdata& d) { d.A_SolidC(0, 0, 2, 0, 0, 0, 90, 0); }, 0,
         nullptr},
        {"se code 100", [](TJGdata& d) { d.A_SolidD(0, 0, 2, 1, 0, 0, 90, 100); }, jww::kSolidE,
         [](const TJGdata& d) { EXPECT_EQ(d.EntSldE[0].fl, 100); }},
        {"se code 5", [](TJGdata& d) { d.A_SolidD(0, 0, 2, 1, 0, 0, 90, 5); }, 0, nullptr},
        {"se code -1", [](TJGdata& d) { d.A_SolidD(0, 0, 2, 1, 0, 0, 90, -1); }, 0, nullptr},
        {"so ring", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 1); }, jww::kSolidO,
         [](const TJGdata& d) { EXPECT_EQ(d.EntSldO[0].ri, 1); }},
        {"so inner radius equal to the outer", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 2); },
         0, nullptr},
        {"so inner radius 0", [](TJGdata& d) { d.A_SolidO(0, 0, 2, 1, 0, 0, 90, 0); }, 0, nullptr},
        {"sg ring", [](TJGdata& d) { d.A_SolidG(0, 0, 2, -1, 0, 0, 90, 1); }, jww::kSolidG,
         [](const TJGdata& d) { EXPECT_EQ(d.EntSldG[0].he, -1); }},
        {"sg without flatness", [](TJGdata& d) { d.A_SolidG(0, 0, 2, 1e-11, 0, 0, 90, 1); }, 0,
         nullptr},
    });
}

// ---- Setters, seen through the entities they shape --------------------------------

struct SetterCase {
    const char* name;
    std::function<void(TJGdata&)> set;
    std::function<void(TJGdata&)> check;  // builds what shows the setting, then looks
};

// Each case applies its setter to a new model, then builds an entity and looks at what the entity
// received. The checks often call further setters and build again, which lets one case walk
// through several edges of the same rule.
TEST(Builders, SettersShapeTheNextEntities) {
    // Reads the newest line, since a check may build several, and returns a copy that does not
    // depend on the list staying where it is.
    auto lineAtt = [](TJGdata& d) -> TJwwEntAttr {
        d.A_Line(0, 0, 1, 0);
        return d.EntLine[d.EntLineN - 1].att;
    };
    // The text and its direction must be acceptable ones; a rejected text would leave EntTextN at
    // 0 and make the index -1.
    auto text = [](TJGdata& d) -> TJwwEntText {
        d.A_Text(0, 0, 0, 1, 0, u"t");
        return d.EntText[d.EntTextN - 1];
    };
    // The two points must differ for the same reason: a solid on one point is not stored.
    auto solidColour = [](TJGdata& d) {
        d.A_Solid2(0, 0, 1, 0);
        return d.EntSld2[d.EntSld2N - 1].Color;
    };
    // The checks hold the helpers above by reference, so the table has to be used inside this
    // test, while they still exist.
    const SetterCase cases[] = {
        {"group and layer without range check",
         [](TJGdata& d) {
             d.A_LGrp(3);
             d.A_Lay(20);
         },
         [&](TJGdata& d) {
             // Layer 20 is stored as given; nothing brings it back into a smaller range.
             const TJwwEntAttr a = lineAtt(d);
             EXPECT_EQ(a.LGrp, 3);
             EXPECT_EQ(a.Lay, 20);
         }},
        {"user colour 12 is host colour 103", [](TJGdata& d) { d.A_Col(12, 1); },
         [&](TJGdata& d) {
             // The last argument of A_Col chooses the numbering: with 1, the user's 12 is
             // translated to 103 and aCol gets its display colour. With 0, as a row below shows,
             // 12 stays 12 and aCol is 0.
             EXPECT_EQ(lineAtt(d).Col, 103);
             EXPECT_EQ(d.aCol, MakeRGB(0, 255, 0));
         }},
        {"user colour 0 is the host's current colour",
         [](TJGdata& d) {
             // In the user's numbering 0 is no colour of its own but stands for CurCol, so the
             // line must carry 6.
             d.CurCol = 6;
             d.A_Col(0, 1);
         },
         [&](TJGdata& d) { EXPECT_EQ(lineAtt(d).Col, 6); }},
        {"host colour passes unmapped", [](TJGdata& d) { d.A_Col(12, 0); },
         [&](TJGdata& d) {
             EXPECT_EQ(lineAtt(d).Col, 12);
             EXPECT_EQ(d.aCol, 0);
         }},
        {"user line types 10 and 19", [](TJGdata& d) { d.A_Ltp(10, 1); },
         [&](TJGdata& d) {
             // The translation is not a fixed offset: 10 becomes 11 but 19 becomes 31. With 0 as
             // the last argument 19 stays 19.
             EXPECT_EQ(lineAtt(d).Ltp, 11);
             d.A_Ltp(19, 1);
             EXPECT_EQ(lineAtt(d).Ltp, 31);
             d.A_Ltp(19, 0);
             EXPECT_EQ(lineAtt(d).Ltp, 19);
         }},
        {"width -1 is the current width",
         [](TJGdata& d) {
             // -1 is the one negative width with a meaning; -2 in the next case gives 0.
             d.CurWid = 7;
             d.A_Wid(-1);
         },
         [&](TJGdata& d) { EXPECT_EQ(lineAtt(d).Wid, 7); }},
        {"width outside 0..30000 is 0", [](TJGdata& d) { d.A_Wid(30000); },
         [&](TJGdata& d) {
             // 30000 is still inside the range and 30001 is not. Width 5 is set before -2 so that
             // the 0 afterwards is a result and not a leftover. The current width goes through the
             // same check: -1 with CurWid at 40000 ends as 0.
             EXPECT_EQ(lineAtt(d).Wid, 30000);
             d.A_Wid(30001);
             EXPECT_EQ(lineAtt(d).Wid, 0);
             d.A_Wid(5);
             d.A_Wid(-2);
             EXPECT_EQ(lineAtt(d).Wid, 0);
             d.CurWid = 40000;
             d.A_Wid(-1);
             EXPECT_EQ(lineAtt(d).Wid, 0);
         }},
        {"flags: z5 excludes z4, other bits dropped", [](TJGdata& d) { d.A_Attr(24); },
         [&](TJGdata& d) {
             // 24 is 16 + 8, and 16 pushes out 8. For 31 + 64 the 64 is dropped as unknown,
             // leaving 16 + 8 + 4 + 2 + 1, and without the 8 that is 23. 32 alone leaves nothing.
             EXPECT_EQ(lineAtt(d).Attr, 16);
             d.A_Attr(8);
             EXPECT_EQ(lineAtt(d).Attr, 8);
             d.A_Attr(32);
             EXPECT_EQ(lineAtt(d).Attr, 0);
             d.A_Attr(31 + 64);
             EXPECT_EQ(lineAtt(d).Attr, 23);
         }},
        {"base point 9 is 0", [](TJGdata& d) { d.A_Mbs(8); },
         [&](TJGdata& d) {
             // 8 is the highest base point; the values on either side of the range, 9 and -1, both
             // become 0.
             EXPECT_EQ(text(d).cc, 8);
             d.A_Mbs(9);
             EXPECT_EQ(text(d).cc, 0);
             d.A_Mbs(-1);
             EXPECT_EQ(text(d).cc, 0);
         }},
        {"empty font and <> are the current font",
         [](TJGdata& d) {
             d.CurFont = U("<ＭＳ 明朝>");
             d.A_Font(u"");
         },
         [&](TJGdata& d) {
             // Setting <F> in between makes sure that the current font found at the end was put
             // there by <> and had not simply stayed.
             EXPECT_EQ(text(d).fo, U("<ＭＳ 明朝>"));
             d.A_Font(u"<F>");
             EXPECT_EQ(text(d).fo, u"<F>");
             d.A_Font(u"<>");
             EXPECT_EQ(text(d).fo, U("<ＭＳ 明朝>"));
         }},
        {"text type 0 takes the given sizes and colour",
         [](TJGdata& d) { d.A_Mjs(0, 2.5, 3.5, 0.5, 4, 0); },
         [&](TJGdata& d) {
             // With type 0 all four given values reach the text, and aCol follows its colour: 4
             // displays as 192, 192, 0.
             const TJwwEntText t = text(d);
             EXPECT_EQ(t.cn, 0);
             EXPECT_EQ(t.mw, 2.5);
             EXPECT_EQ(t.mh, 3.5);
             EXPECT_EQ(t.md, 0.5);
             EXPECT_EQ(t.att.Col, 4);
             EXPECT_EQ(d.aCol, MakeRGB(192, 192, 0));
         }},
        {"text type 3 takes the type's sizes and colour, not the given ones",
         [](TJGdata& d) { d.A_Mjs(3, 9, 9, 9, 7, 0); },
         [&](TJGdata& d) {
             // The 9s and the 7 passed in are ignored. 3.25, 3.5, 0.3 and 23 are what
             // DistinctTextTypes stored for type 3.
             const TJwwEntText t = text(d);
             EXPECT_EQ(t.cn, 3);
             EXPECT_EQ(t.mw, 3.25);
             EXPECT_EQ(t.mh, 3.5);
             EXPECT_EQ(t.md, 0.3);
             EXPECT_EQ(t.att.Col, 23);
         }},
        {"text type 11 falls back to the current arbitrary size",
         [](TJGdata& d) {
             // 11 is past the last type, so CurMjs decides. As that is 0, the sizes come from
             // CurMjsW, CurMjsH and CurMjsD and the colour from CurMjsC, not from the 4s and the 3
             // in the call.
             d.CurMjs = 0;
             d.CurMjsW = 1.5;
             d.CurMjsH = 2.5;
             d.CurMjsD = 0.25;
             d.CurMjsC = 9;
             d.A_Mjs(11, 4, 4, 4, 3, 0);
         },
         [&](TJGdata& d) {
             const TJwwEntText t = text(d);
             EXPECT_EQ(t.cn, 0);
             EXPECT_EQ(t.mw, 1.5);
             EXPECT_EQ(t.mh, 2.5);
             EXPECT_EQ(t.md, 0.25);
             EXPECT_EQ(t.att.Col, 9);
         }},
        {"text type -1 falls back to the current text type",
         [](TJGdata& d) {
             // Here the current type is a numbered one, so the text gets type 4 and that type's
             // colour, 20 + 4 = 24.
             d.CurMjs = 4;
             d.A_Mjs(-1, 9, 9, 9, 3, 0);
         },
         [&](TJGdata& d) {
             const TJwwEntText t = text(d);
             EXPECT_EQ(t.cn, 4);
             EXPECT_EQ(t.att.Col, 24);
         }},
        {"text colour in the user's numbering", [](TJGdata& d) { d.A_Mjs(0, 2, 2, 0, 12, 1); },
         [&](TJGdata& d) { EXPECT_EQ(text(d).att.Col, 103); }},
        {"point colour", [](TJGdata& d) { d.A_PCol(3, 1); },
         [&](TJGdata& d) {
             // A_PCol sets aCol as A_Col does, so aCol shows whichever colour was set last; the
             // point itself must be built to see the stored 3.
             d.A_Ten(0, 0);
             EXPECT_EQ(d.EntPnt[0].att.Col, 3);
             EXPECT_EQ(d.aCol, MakeRGB(0, 192, 0));
         }},
        {"solid colour is kept with its display value", [](TJGdata& d) { d.A_SCol(0xFFFFFF); },
         [&](TJGdata& d) {
             // 0xFFFFFF is the largest colour kept. One more, 0x1000000, gives 0, and so does a
             // negative one, in the entity and in aSCol alike.
             EXPECT_EQ(solidColour(d), 0xFFFFFF);
             EXPECT_EQ(d.aSCol, 0xFFFFFF);
             d.A_SCol(0x1000000);
             EXPECT_EQ(solidColour(d), 0);
             EXPECT_EQ(d.aSCol, 0);
             d.A_SCol(-5);
             EXPECT_EQ(solidColour(d), 0);
         }},
        {"RGB parts outside 0..255 are 0", [](TJGdata& d) { d.A_SColRGB(256, 1, 2); },
         [&](TJGdata& d) {
             // The first part counts singly, the second 256 times, the third 65536 times. 256 is
             // out of range and becomes 0 without spoiling the other two, which gives 256 + 131072
             // = 131328. The last part alone at 255 gives 16711680.
             EXPECT_EQ(solidColour(d), 256 * 1 + 65536 * 2);
             EXPECT_EQ(d.aSCol, 256 * 1 + 65536 * 2);
             d.A_SColRGB(0, 0, 255);
             EXPECT_EQ(solidColour(d), 16711680);
         }},
    };
    for (const SetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        DistinctTextTypes(d);
        c.set(d);
        c.check(d);
    }
}

// The setters share the writer's memory of what it wrote last, so a setter
// followed by the same output command writes nothing.
TEST(Builders, SetterCountsAsWrittenForTheChangeRule) {
    // The first command writes lg0. A_LGrp then puts 3 in force without writing, so S_LGrp(3)
    // finds nothing to change and the buffer stays at one line.
    TJGdata d;
    d.S_Init();
    d.S_LGrp(0);
    d.A_LGrp(3);
    d.S_LGrp(3);
    ASSERT_EQ(d.t_MemN, 1);
    EXPECT_EQ(d.t_Mem[0], u"lg0");
}

// In the order list yn names the kind and no counts within that kind, so the second line has
// number 1 although it is the third entity. The refused circle uses up no number: the next
// accepted one still gets 1. The quadrilateral with P2 on P1 is listed as what was stored, a
// triangle.
TEST(Builders, OrderListRecordsKindsAndIndexesInBuildOrder) {
    TJGdata d;
    d.A_Line(0, 0, 1, 0);
    d.A_Circle(0, 0, 1);
    d.A_Circle(0, 0, 0);  // rejected: no entry
    d.A_Line(0, 0, 2, 0);
    d.A_Solid4(0, 0, 0, 0, 1, 0, 0, 1);  // stands in as a triangle
    d.A_Circle(0, 0, 2);
    const std::vector<std::pair<int, int>> expected = {
        {jww::kLine, 0}, {jww::kCircle, 0}, {jww::kLine, 1}, {jww::kSolid3, 0}, {jww::kCircle, 1}};
    // Must hold before the loop, which uses EntN as its limit and would otherwise read past the
    // end of expected.
    ASSERT_EQ(d.EntN, static_cast<int>(expected.size()));
    for (int i = 0; i < d.EntN; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.EntNo[i].yn, expected[i].first);
        EXPECT_EQ(d.EntNo[i].no, expected[i].second);
    }
}

// The size of a list is its room, not its content; the counters such as EntLineN tell how many
// entries are real. A thousand lines still fit the first thousand places, and the next line makes
// both its own list and the order list grow to 2000.
TEST(Builders, ListsGrowInChunksOfAThousand) {
    TJGdata d;
    for (int i = 0; i < 1000; ++i) d.A_Line(0, 0, i + 1, 0);
    EXPECT_EQ(d.EntLine.size(), 1000u);
    d.A_Line(0, 0, 1, 1);
    EXPECT_EQ(d.EntLineN, 1001);
    EXPECT_EQ(d.EntLine.size(), 2000u);
    EXPECT_EQ(d.EntNo.size(), 2000u);
    // The first entry of the new chunk must be the line just built, which ends at x = 1.
    EXPECT_EQ(d.EntLine[1000].x2, 1);
}

// ---- Forms with an attribute record --------------------------------------------

const TJwwEntAttr kRecord{5, 1, 2, 9, 3, 4, 2};

// One builder called with a record. The returned pointer leads into the model's own list, so it
// has to be read before the model is changed or destroyed.
struct RecordCase {
    const char* name;
    std::function<const TJwwEntAttr*(TJGdata&)> build;  // null when nothing was added
};

// The record must win over everything set before, including the colours that texts and points take
// from elsewhere. Its values are written in the order IPNo, LGrp, Lay, Col, Ltp, Wid, Attr, so its
// colour is 9.
TEST(Builders, RecordReplacesTheWorkingAttributesOfWhatWasAdded) {
    const TJwwEntAttr at = kRecord;
    const RecordCase cases[] = {
        {"line", [&](TJGdata& d) { d.A_Line(at, 0, 0, 1, 0); return &d.EntLine[0].att; }},
        {"circle", [&](TJGdata& d) { d.A_Circle(at, 0, 0, 1); return &d.EntCirc[0].att; }},
        {"arc", [&](TJGdata& d) { d.A_Arc(at, 0, 0, 1, 0, 90, 1, 0); return &d.EntArc[0].att; }},
        {"text of type 3 takes the record's colour",
         [&](TJGdata& d) {
             // Type 3 would give the text colour 23; the record's 9 has to replace it.
             d.A_Mjs(3, 0, 0, 0, 0, 0);
             d.A_Text(at, 0, 0, 0, 1, 0, u"t");
             return &d.EntText[0].att;
         }},
        {"point takes the record's colour",
         [&](TJGdata& d) {
             // A point normally takes the point colour, here 7, and must end with 9 instead.
             d.A_PCol(7, 0);
             d.A_Ten(at, 0, 0);
             return &d.EntPnt[0].att;
         }},
        {"mark", [&](TJGdata& d) { d.A_Mark(at, 0, 0, 1, 0, 1); return &d.EntMark[0].att; }},
        {"two-point solid", [&](TJGdata& d) { d.A_Solid2(at, 0, 0, 1, 1); return &d.EntSld2[0].att; }},
        {"three-point solid",
         [&](TJGdata& d) { d.A_Solid3(at, 0, 0, 1, 0, 0, 1); return &d.EntSld3[0].att; }},
        {"four-point solid",
         [&](TJGdata& d) { d.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1); return &d.EntSld4[0].att; }},
        {"triangle standing in for a degenerate quadrilateral",
         [&](TJGdata& d) {
             // P2 lies on P1, so the builder stores a triangle, and the record has to follow it
             // into that other list.
             d.A_Solid4(at, 0, 0, 0, 0, 1, 1, 0, 1);
             EXPECT_EQ(d.EntSld4N, 0);
             return &d.EntSld3[0].att;
         }},
        {"sc", [&](TJGdata& d) { d.A_SolidC(at, 0, 0, 2, 1, 0, 0, 90, 0); return &d.EntSldC[0].att; }},
        {"se", [&](TJGdata& d) { d.A_SolidD(at, 0, 0, 2, 1, 0, 0, 90, 0); return &d.EntSldE[0].att; }},
        {"so", [&](TJGdata& d) { d.A_SolidO(at, 0, 0, 2, 1, 0, 0, 90, 1); return &d.EntSldO[0].att; }},
        {"sg", [&](TJGdata& d) { d.A_SolidG(at, 0, 0, 2, 1, 0, 0, 90, 1); return &d.EntSldG[0].att; }},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        TJGdata d;
        DistinctTextTypes(d);
        // The working group 7 and colour 6 differ from the record's 1 and 9, so an attribute that
        // was not replaced shows.
        d.A_LGrp(7);
        d.A_Col(6, 0);
        const TJwwEntAttr* stored = c.build(d);
        // Checked before stored is used: had the builder added nothing, the pointer would not lead
        // to a stored entity.
        ASSERT_EQ(d.EntN, 1);
        EXPECT_TRUE(SameAttr(*stored, at));
    }
}

// Three refused calls with a record, for a line without length, a quadrilateral with P3 on P1 and
// a blank text, are followed by one plain line. That line must be the only entity and must not
// carry the record, which shows that a refused call leaves no trace in the working attributes
// either.
TEST(Builders, RejectedRecordFormChangesNothing) {
    TJGdata d;
    d.A_Line(kRecord, 0, 0, 0, 0);
    d.A_Solid4(kRecord, 0, 0, 1, 0, 0, 0, 0, 1);
    d.A_Text(kRecord, 0, 0, 0, 1, 0, u" ");
    d.A_Line(0, 0, 1, 0);
    EXPECT_EQ(d.EntN, 1);
    EXPECT_EQ(d.EntSld3N + d.EntSld4N + d.EntTextN, 0);
    EXPECT_FALSE(SameAttr(d.EntLine[0].att, kRecord));
}

// A dimension holds three attribute records: its own, its line's and its text's. The record passed
// in fills all three, except that a text of a numbered type keeps the colour of its type.
TEST(Builders, DimensionTextKeepsItsTypeColourUnderARecord) {
    TJGdata d;
    DistinctTextTypes(d);
    d.A_Mjs(3, 0, 0, 0, 0, 0);
    d.A_Dim(kRecord, 0, 0, 3, 4, 0, 0, 1, 0, u"");
    ASSERT_EQ(d.EntDimN, 1);
    const TJwwEntDim& e = d.EntDim[0];
    EXPECT_TRUE(SameAttr(e.att, kRecord));
    EXPECT_TRUE(SameAttr(e.lin.att, kRecord));
    TJwwEntAttr textAtt = kRecord;
    // Only the colour is exchanged, 23 for the record's 9; the other fields must still match the
    // record.
    textAtt.Col = d.Mojisyu[3].mc;
    EXPECT_TRUE(SameAttr(e.txt.att, textAtt));
    EXPECT_EQ(e.txt.cn, 3);
    EXPECT_EQ(e.txt.mw, d.Mojisyu[3].mw);

    // Type 0 has no colour of its own to defend, so the record's 9 reaches the text too, and the 5
    // given to A_Mjs is not used.
    d.A_Mjs(0, 2, 2, 0, 5, 0);
    d.A_Dim(kRecord, 0, 0, 3, 4, 0, 0, 1, 0, u"x");
    EXPECT_EQ(d.EntDim[1].txt.att.Col, kRecord.Col);
}

// Without a record the dimension and its line take the working attributes. The text shares the
// group but has its colour from text type 6, which is 26, and its base point and font from A_Mbs
// and A_Font.
TEST(Builders, PlainDimensionTakesWorkingAttributesOnAllThreeRecords) {
    TJGdata d;
    DistinctTextTypes(d);
    d.A_LGrp(2);
    d.A_Lay(3);
    d.A_Col(4, 0);
    d.A_Ltp(5, 0);
    d.A_Attr(1);
    d.A_Mjs(6, 0, 0, 0, 0, 0);
    d.A_Mbs(2);
    d.A_Font(u"<F>");
    d.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"d");
    const TJwwEntDim& e = d.EntDim[0];
    // In field order: group 2, layer 3, colour 4, line type 5 and flags 1 as set above. The two
    // zeros are the fields for which no setter was called.
    const TJwwEntAttr working{0, 2, 3, 4, 5, 0, 1};
    EXPECT_TRUE(SameAttr(e.att, working));
    EXPECT_TRUE(SameAttr(e.lin.att, working));
    EXPECT_EQ(e.txt.att.Col, d.Mojisyu[6].mc);
    EXPECT_EQ(e.txt.att.LGrp, 2);
    EXPECT_EQ(e.txt.cc, 2);
    EXPECT_EQ(e.txt.fo, u"<F>");
}

// ---- Builders and commands agree ------------------------------------------------

// One call, made to the builder or setter (A_...) or to the command of the
// same name (S_...).
#define BOTH(call) [](TJGdata& d, bool build) { build ? d.A_##call : d.S_##call; }

// A plain function pointer is enough, as the rows capture nothing; build chooses between the A_
// call and the S_ call with the same arguments.
struct Agreement {
    const char* name;
    void (*run)(TJGdata& d, bool build);
};

// What the host gets for an entity: built, then written back with what was
// stored, or handed straight to the command. The attribute lines that the
// writing back sets its state with are left out; the flags are the entity's.
Lines EntityLines(const Agreement& row, bool build) {
    // Matched at the start of a line only. An output line beginning with one of these words is
    // left out of the comparison on both sides, so attribute values are not tested here.
    static const char* const kStateWords[] = {"lg", "ly", "lc", "lt", "lw", "cn", "cc", "pn"};
    TJGdata d;
    DistinctTextTypes(d);
    d.S_Init();
    row.run(d, build);
    // A builder only stores, so S_EntAll has to write the result. The S_Init before it starts the
    // writer afresh but must leave the built entities in place. The command path has already
    // written its lines and skips this.
    if (build) {
        d.S_Init();
        d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    }
    Lines out;
    for (const std::string& line : Written(d)) {
        bool state = false;
        // rfind with position 0 tries only the beginning of the line, which makes it a test for a
        // prefix.
        for (const char* word : kStateWords) state = state || line.rfind(word, 0) == 0;
        if (!state) out.push_back(line);
    }
    return out;
}

// Every rule by which a command drops or normalises an entity, at its edges.
// One difference is meant: a builder takes an arc's flatness of nothing for
// a circular arc, which the command drops.
TEST(BuildersAgreeWithCommands, BuiltEntityIsWrittenAsItsCommandWritesIt) {
    // Each row compares the two paths with each other, not with a fixed text: input that both
    // refuse gives two empty lists, and an error made alike on both sides goes unseen. The tests
    // above tie down the stored values. Many rows sit right at the tolerance, such as inner radii
    // one and two tolerances inside the outer, or a dimension 2.6e-10 long, which goes up to 3
    // tolerances.
    const Agreement rows[] = {
        {"line ends half a tolerance apart", BOTH(Line(0, 0, 5e-11, -5e-11))},
        {"line exactly one tolerance long", BOTH(Line(0, 0, 0, 1e-10))},
        {"line", BOTH(Line(-5000, 0.25, 1e-5, 1e15))},
        {"circle of the tolerance as radius", BOTH(Circle(1, 1, 1e-10))},
        {"circle of negative radius", BOTH(Circle(1, 1, -5))},
        {"circle just above the tolerance", BOTH(Circle(1, 1, 2e-10))},
        {"arc without radius", BOTH(Arc(1, 1, 0, 0, 90, 1, 0))},
        {"arc of negative flatness", BOTH(Arc(1, 2, 3, 4, 5, -0.5, 6))},
        {"text code 10", BOTH(Text(10, 1, 2, 1, 0, U("文字")))},
        {"text code -1", BOTH(Text(-1, 1, 2, 1, 0, u"a"))},
        {"text code 9", BOTH(Text(9, 1, 2, 1, 0, u"a"))},
        {"text of blanks, ideographic spaces and a tab", BOTH(Text(0, 0, 0, 1, 0, U(" 　\t ")))},
        {"empty text", BOTH(Text(0, 0, 0, 1, 0, u""))},
        {"text direction within the tolerance", BOTH(Text(0, 1, 1, 1e-10, -1e-10, u"a"))},
        {"text direction along y only", BOTH(Text(0, 1, 1, 0, 1, u"a"))},
        {"text keeps blanks and quotes", BOTH(Text(2, 0, 0, 1, 0, U(" a \"b\" ")))},
        {"point", BOTH(Ten(1.5, -2))},
        {"mark code 12", BOTH(Mark(0, 0, 2, 0, 12))},
        {"mark code -8", BOTH(Mark(0, 0, 2, 0, -8))},
        {"mark codes -7 and 11", [](TJGdata& d, bool build) {
             // BOTH holds a single call, so a row with several calls spells out the choice. -7 and
             // 11 are the neighbours of the codes -8 and 12 in the two rows before.
             build ? d.A_Mark(0, 0, 2, 0, -7) : d.S_Mark(0, 0, 2, 0, -7);
             build ? d.A_Mark(0, 0, 2, 0, 11) : d.S_Mark(0, 0, 2, 0, 11);
         }},
        {"mark scale within the tolerance", BOTH(Mark(0, 0, -1e-10, 30, 1))},
        {"mark of negative scale", BOTH(Mark(0, 0, -2, 30, 1))},
        {"dimension without a text", BOTH(Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" 　")))},
        {"dimension length rounded to the tolerance", BOTH(Dim(0, 0, 0.1, 0.2, 0, 0, 1, 0, u""))},
        {"dimension length with noise below the tolerance",
         BOTH(Dim(0, 0, 0, 2.00000000000004, 0, 0, 1, 0, u""))},
        {"dimension length rounded up", BOTH(Dim(0, 0, 2.6e-10, 0, 0, 0, 1, 0, u""))},
        {"dimension of huge length", BOTH(Dim(0, 0, 1e300, 0, 0, 0, 1, 0, u""))},
        {"dimension keeps its own text", BOTH(Dim(0, 0, 3, 4, 0, 0, 1, 0, U(" ５")))},
        {"dimension ends half a tolerance apart", BOTH(Dim(0, 0, 5e-11, 0, 0, 0, 1, 0, u"5"))},
        {"dimension text without direction", BOTH(Dim(0, 0, 3, 4, 0, 0, 0, 1e-10, u"5"))},
        {"two-point solid on one point", BOTH(Solid2(1, 1, 1 + 5e-11, 1))},
        {"two-point solid", BOTH(Solid2(0, 0, 1, 1))},
        {"triangle, first and second corner one", BOTH(Solid3(0, 0, 0, 0, 1, 1))},
        {"triangle, first and third corner one", BOTH(Solid3(0, 0, 1, 1, 0, 5e-11))},
        {"triangle, second and third corner one", BOTH(Solid3(0, 0, 1, 1, 1, 1))},
        {"triangle of corners one tolerance apart", BOTH(Solid3(0, 0, 1e-10, 0, 0, 1e-10))},
        {"quadrilateral", BOTH(Solid4(0, 0, 4, 0, 4, 3, 0, 3))},
        {"quadrilateral, P2 on P1", BOTH(Solid4(0, 0, 5e-11, 0, 4, 3, 0, 3))},
        {"quadrilateral, P3 on P1", BOTH(Solid4(0, 0, 4, 0, 0, 0, 0, 3))},
        {"quadrilateral, P4 on P1", BOTH(Solid4(0, 0, 4, 0, 4, 3, 0, 0))},
        {"quadrilateral, P3 on P2", BOTH(Solid4(0, 0, 4, 0, 4, 0, 0, 3))},
        {"quadrilateral, P4 on P2", BOTH(Solid4(0, 0, 4, 0, 4, 3, 4, 0))},
        {"quadrilateral, P4 on P3", BOTH(Solid4(0, 0, 4, 0, 4, 3, 4, 3))},
        {"quadrilateral, P2 on P1 and P4 on P3", BOTH(Solid4(0, 0, 0, 0, 4, 3, 4, 3))},
        {"sc codes", [](TJGdata& d, bool build) {
             // The code is also passed as the argument before it, so the lines of different codes
             // differ and a mismatch shows which code was dropped or changed.
             for (int cod : {0, 5, 100, -1, 1, 3, 101, -2})
                 build ? d.A_SolidC(0, 0, 1, 1, 0, 0, cod, cod)
                       : d.S_SolidC(0, 0, 1, 1, 0, 0, cod, cod);
         }},
        {"sc of flatness 0", BOTH(SolidC(0, 0, 1, 0, 0, 0, 360, 0))},
        {"se codes", [](TJGdata& d, bool build) {
             // The same list of edges for se, whose accepted codes differ from those of sc: 5 and
             // -1 are refused here and accepted there.
             for (int cod : {0, 100, 5, -1, 1})
                 build ? d.A_SolidD(0, 0, 1, 1, 0, 0, cod, cod)
                       : d.S_SolidD(0, 0, 1, 1, 0, 0, cod, cod);
         }},
        {"se of negative radius", BOTH(SolidD(0, 0, -1, 1, 0, 0, 360, 0))},
        {"ring", BOTH(SolidO(1, 2, 3, 1, 0, 0, 360, 2))},
        {"ring with the inner radius the outer", BOTH(SolidO(0, 0, 3, 1, 0, 0, 360, 3))},
        {"ring with the inner radius one tolerance inside",
         BOTH(SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 1e-10))},
        {"ring with the inner radius two tolerances inside",
         BOTH(SolidO(0, 0, 1, 1, 0, 0, 360, 1 - 2e-10))},
        {"ring with the inner radius the tolerance", BOTH(SolidO(0, 0, 1, 1, 0, 0, 360, 1e-10))},
        {"ring with the inner radius larger", BOTH(SolidO(0, 0, 3, 1, 0, 0, 360, 4))},
        {"ring of flatness 0", BOTH(SolidO(0, 0, 3, 0, 0, 0, 360, 1))},
        {"sg ring", BOTH(SolidG(1, 2, 3, -1, 0, 0, 360, 2))},
        {"sg with the inner radius 0", BOTH(SolidG(0, 0, 3, 1, 0, 0, 360, 0))},
        {"sg of flatness within the tolerance", BOTH(SolidG(0, 0, 3, 1e-11, 0, 0, 360, 1))},
        {"flags 24 and 9 on lines", [](TJGdata& d, bool build) {
             // Flag lines are not among the words left out, so they are compared. 24 comes down to
             // 16, and 9 + 64 loses the 64 and keeps 8 + 1. The line ends 1 and 2 tell the two
             // entities apart.
             build ? d.A_Attr(24) : d.S_Attr(24);
             build ? d.A_Line(0, 0, 1, 0) : d.S_Line(0, 0, 1, 0);
             build ? d.A_Attr(9 + 64) : d.S_Attr(9 + 64);
             build ? d.A_Line(0, 0, 2, 0) : d.S_Line(0, 0, 2, 0);
         }},
        {"line of no number", [](TJGdata& d, bool build) {
             // Every ordered comparison with NaN is false, so "too short" and "long enough" both
             // fail. The row holds the builder and the command to the same form of the test.
             const double n = std::numeric_limits<double>::quiet_NaN();
             build ? d.A_Line(n, 0, n, 0) : d.S_Line(n, 0, n, 0);
         }},
    };
    // The built entity comes first, the command's output second, so a failure lists them in that
    // order.
    for (const Agreement& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EntityLines(row, true), EntityLines(row, false));
    }
}

// before and run are made on the same model one after the other; what before sets must differ from
// what run ends in, or the command would have nothing to write.
struct SetterAgreement {
    const char* name;
    void (*before)(TJGdata& d, bool build);  // puts another value in force
    void (*run)(TJGdata& d, bool build);
};

// A setter leaves in force what its command writes for the same arguments,
// so that command writes nothing after the setter; after only the other
// value, it does.
TEST(BuildersAgreeWithCommands, SetterLeavesInForceWhatItsCommandWrites) {
    // The pairs are chosen to differ after normalising, not just in their arguments: width 3
    // against the current 7 or against 0, solid colour 5 against 0 or against 131328 from the RGB
    // parts.
    const SetterAgreement rows[] = {
        {"width -1 is the current one", BOTH(Wid(3)), BOTH(Wid(-1))},
        {"width above 30000", BOTH(Wid(3)), BOTH(Wid(30001))},
        {"negative width", BOTH(Wid(3)), BOTH(Wid(-2))},
        {"user colour 12", BOTH(Col(1, 0)), BOTH(Col(12, 1))},
        {"user colour 0 is the current one", BOTH(Col(1, 0)), BOTH(Col(0, 1))},
        {"user line type 10", BOTH(Ltp(1, 0)), BOTH(Ltp(10, 1))},
        {"user line type 19", BOTH(Ltp(1, 0)), BOTH(Ltp(19, 1))},
        {"user point colour 25", BOTH(PCol(1, 0)), BOTH(PCol(25, 1))},
        {"text type 3 with sizes of its own", BOTH(Mjs(1, 2, 2, 0, 1, 0)),
         BOTH(Mjs(3, 9, 9, 9, 7, 0))},
        {"text type 0 in a user colour", BOTH(Mjs(1, 2, 2, 0, 1, 0)),
         BOTH(Mjs(0, 2.5, 3.5, 0.5, 12, 1))},
        {"text type 11 is the current arbitrary size", BOTH(Mjs(1, 2, 2, 0, 1, 0)),
         BOTH(Mjs(11, 4, 4, 4, 3, 0))},
        {"text type -1 is the current type 4", BOTH(Mjs(1, 2, 2, 0, 1, 0)),
         [](TJGdata& d, bool build) {
             // Part of run, so the current type is 4 for the setter as well as for the command,
             // and in both halves of the test.
             d.CurMjs = 4;
             build ? d.A_Mjs(-1, 9, 9, 9, 3, 0) : d.S_Mjs(-1, 9, 9, 9, 3, 0);
         }},
        {"base point 9", BOTH(Mbs(3)), BOTH(Mbs(9))},
        {"base point -1", BOTH(Mbs(3)), BOTH(Mbs(-1))},
        {"no font is the current one", BOTH(Font(u"<G>")), BOTH(Font(u""))},
        {"font <> is the current one", BOTH(Font(u"<G>")), BOTH(Font(u"<>"))},
        {"solid colour above 0xFFFFFF", BOTH(SCol(5)), BOTH(SCol(0x1000000))},
        {"negative solid colour", BOTH(SCol(5)), BOTH(SCol(-5))},
        {"RGB parts outside 0..255", BOTH(SCol(5)), BOTH(SColRGB(256, 1, 2))},
    };
    // Gives both halves of a row the same starting point. The current values differ from those
    // that before puts in force, such as CurWid 7 against 3, CurCol 6 against 1 and font <F>
    // against <G>, so falling back on them is a real change.
    auto prepared = [] {
        auto d = std::make_unique<TJGdata>();
        d->WidF = true;
        d->CurWid = 7;
        d->CurCol = 6;
        d->CurMjs = 0;
        d->CurMjsW = 1.5;
        d->CurMjsH = 2.5;
        d->CurMjsD = 0.25;
        d->CurMjsC = 9;
        d->CurFont = u"<F>";
        d->S_Init();
        return d;
    };
    for (const SetterAgreement& row : rows) {
        SCOPED_TRACE(row.name);
        // First half: the command sets the other value, the setter sets the value under test, and
        // the same command must then find it in force and add no line.
        const auto set = prepared();
        row.before(*set, false);
        row.run(*set, true);
        const int written = set->t_MemN;
        row.run(*set, false);
        EXPECT_EQ(set->t_MemN, written);

        // Second half: the same command without the setter must add exactly one line. Without
        // this, a command that wrote nothing at all would pass the first half.
        const auto unset = prepared();
        row.before(*unset, false);
        const int before = unset->t_MemN;
        row.run(*unset, false);
        EXPECT_EQ(unset->t_MemN, before + 1);
    }
}

}  // namespace
