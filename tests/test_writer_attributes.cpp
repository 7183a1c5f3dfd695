// The output buffer and the attribute commands: what each command writes,
// how it normalises its argument, and when the change rule keeps it quiet.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "tests/support/ModelState.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriterCases.h"

namespace {

// The attribute calls write their own lines at once, ahead of the entity, in the order of the
// calls.
TEST(WriterOutput, StretchOfAttributesThenCircle) {
    TJGdata d;
    d.S_Init();
    d.S_LGrp(0);
    d.S_Lay(1);
    d.S_Col(2, 0);
    d.S_Ltp(1, 0);
    d.S_Circle(10, 20, 5);
    EXPECT_EQ(Written(d), (Lines{"lg0", "ly1", "lc2", "lt1", "ci 10 20 5"}));
}

// A caller may set every attribute before each entity without swelling the answer. Only the colour
// differs in the third round, so only lc3 is added there.
TEST(WriterOutput, CallingEveryAttributeBeforeEachEntityWritesOnlyChanges) {
    TJGdata d;
    // S_Wid writes nothing unless this is set, and lw0 is expected below.
    d.WidF = true;
    d.S_Init();
    // Ends with S_Attr(0), which has no bit set and so adds no line.
    auto attributes = [&d](int col) {
        d.S_LGrp(1);
        d.S_Lay(7);
        d.S_Col(col, 0);
        d.S_Ltp(1, 0);
        d.S_Wid(0);
        d.S_Attr(0);
    };
    attributes(2);
    d.S_Line(0, 0, 1, 0);
    attributes(2);
    d.S_Line(0, 0, 2, 0);
    attributes(3);
    d.S_Line(0, 0, 3, 0);
    EXPECT_EQ(Written(d), (Lines{"lg1", "ly7", "lc2", "lt1", "lw0", "0 0 1 0", "0 0 2 0", "lc3",
                                 "0 0 3 0"}));
}

// An attribute is written when it has not been told since S_Init or when its value differs from
// the last one told. The comparison is with the last value only, so 2, 3, 2 gives three lines. A
// group line that is really written makes the layer untold, but a repeated group that stays quiet
// does not.
TEST(WriterChangeRule, WritesOnFirstUseAndOnChangeOnly) {
    CheckCases(WriterStart::AfterSInit, {
        {"first colour is written although it equals the reset value",
         [](TJGdata& d) { d.S_Col(1, 0); d.S_Col(1, 0); }, {"lc1"}},
        {"a value written again after another one is written again",
         [](TJGdata& d) { d.S_Col(2, 0); d.S_Col(3, 0); d.S_Col(2, 0); }, {"lc2", "lc3", "lc2"}},
        {"repeated group and layer",
         [](TJGdata& d) { d.S_LGrp(2); d.S_Lay(5); d.S_LGrp(2); d.S_Lay(5); }, {"lg2", "ly5"}},
        {"written group forces the same layer again",
         [](TJGdata& d) { d.S_LGrp(2); d.S_Lay(5); d.S_LGrp(3); d.S_Lay(5); },
         {"lg2", "ly5", "lg3", "ly5"}},
        {"first group is written although it equals the reset value",
         [](TJGdata& d) { d.S_LGrp(0); d.S_LGrp(0); }, {"lg0"}},
        {"line type", [](TJGdata& d) { d.S_Ltp(1, 0); d.S_Ltp(1, 0); d.S_Ltp(2, 0); },
         {"lt1", "lt2"}},
        {"base point", [](TJGdata& d) { d.S_Mbs(0); d.S_Mbs(0); d.S_Mbs(4); }, {"cc0", "cc4"}},
        {"point colour", [](TJGdata& d) { d.S_PCol(1, 0); d.S_PCol(1, 0); d.S_PCol(5, 0); },
         {"pn1", "pn5"}},
        {"font compares case-sensitively",
         [](TJGdata& d) { d.S_Font(U("<A>")); d.S_Font(U("<A>")); d.S_Font(U("<a>")); },
         {"cn\"$<A>", "cn\"$<a>"}},
        {"width",
         [](TJGdata& d) { d.WidF = true; d.S_Wid(0); d.S_Wid(0); d.S_Wid(3); }, {"lw0", "lw3"}},
        {"S_Init makes every attribute be written again",
         [](TJGdata& d) {
             // These three calls are repeated unchanged after S_Init, so the second set of lines
             // can come only from the cleared told flags. The zero sizes do not matter, as type 3
             // ignores them.
             d.S_LGrp(1); d.S_Col(2, 0); d.S_Mjs(3, 0, 0, 0, 0, 0);
             d.S_Init();
             d.S_LGrp(1); d.S_Col(2, 0); d.S_Mjs(3, 0, 0, 0, 0, 0);
         },
         {"lg1", "lc2", "cn3", "lg1", "lc2", "cn3"}},
        {"header lines and a raw line are always written",
         [](TJGdata& d) { d.SendMem(U("hd")); d.SendMem(U("hd")); d.S_Comment(U("x")); d.S_Comment(U("x")); },
         {"hd", "hd", "h#x", "h#x"}},
    });
}

// Every field is first given a value that S_Init would have to change, so a field it forgets shows
// up. The fields it must leave alone get marks of their own, which are expected to be still there
// at the end.
TEST(WriterReset, SInitSetsTheWriterStateAndLeavesTheReadersOwnFields) {
    using I = TJGdataInspector;
    TJGdata d;
    // A reference, so the flags read after S_Init are the object's own and not a copy taken before
    // it.
    jww::AttrState& a = I::Attrs(d);
    // Pointers are needed here because the loop writes the flags. This list and the one after
    // S_Init name the same ten flags, so a new attribute belongs in both.
    for (bool* told : {&a.LGrp.told, &a.Lay.told, &a.Col.told, &a.Ltp.told, &a.Wid.told, &a.Mjs.told,
                       &a.Mbs.told, &a.Font.told, &a.PtCol.told, &a.SlCol.told}) {
        *told = true;
    }
    // Neither 9 nor 9.5 is a reset value of any of these fields.
    I::LGrp(d) = I::Lay(d) = I::Col(d) = I::Ltp(d) = I::Wid(d) = I::Mjs(d) = 9;
    I::MjsW(d) = I::MjsH(d) = I::MjsD(d) = 9.5;
    I::MjsC(d) = I::Mbs(d) = I::PtCol(d) = I::SlCol(d) = 9;
    I::Font(d) = U("<x>");
    // From here to given.Col the fields belong to the reader. S_Init is called after reading, so
    // clearing them would lose what was read.
    I::IPNo(d) = 5;
    I::Attr(d) = 3;
    I::CrvNo(d) = 2;
    I::CrvFl(d) = true;
    I::DimFl(d) = true;
    I::Reading(d).given.Col = true;

    d.S_Init();

    for (bool told : {a.LGrp.told, a.Lay.told, a.Col.told, a.Ltp.told, a.Wid.told, a.Mjs.told, a.Mbs.told,
                      a.Font.told, a.PtCol.told, a.SlCol.told}) {
        EXPECT_FALSE(told);
    }
    // The numbers S_Init restores are not all zero: colour, line type, text type, text colour and
    // point colour go back to 1, and text width and height to 2. With the told flags down they are
    // not taken as known to the host.
    EXPECT_EQ(I::LGrp(d), 0);
    EXPECT_EQ(I::Lay(d), 0);
    EXPECT_EQ(I::Col(d), 1);
    EXPECT_EQ(I::Ltp(d), 1);
    EXPECT_EQ(I::Wid(d), 0);
    EXPECT_EQ(I::Mjs(d), 1);
    EXPECT_EQ(I::MjsW(d), 2.0);
    EXPECT_EQ(I::MjsH(d), 2.0);
    EXPECT_EQ(I::MjsD(d), 0.0);
    EXPECT_EQ(I::MjsC(d), 1);
    EXPECT_EQ(I::Mbs(d), 0);
    EXPECT_EQ(Utf8(I::Font(d)), "<ＭＳ ゴシック>");
    EXPECT_EQ(I::PtCol(d), 1);
    EXPECT_EQ(I::SlCol(d), 0);
    EXPECT_EQ(I::IPNo(d), 5);
    EXPECT_EQ(I::Attr(d), 3);
    EXPECT_EQ(I::CrvNo(d), 2);
    EXPECT_TRUE(I::CrvFl(d));
    EXPECT_TRUE(I::DimFl(d));
    EXPECT_TRUE(I::Reading(d).given.Col);
}

// Reading gives the attributes their values but tells the host nothing, so
// an answer written without S_Init still tells the host each attribute at
// its first use.
TEST(WriterReset, ReadingTellsTheHostNothing) {
    using I = TJGdataInspector;
    // S_Init is left out on purpose. The values set by reading equal those passed below, so
    // comparing values alone would keep all six lines back. WidF is not set here either, and the
    // expected lw1 shows that reading an lw line turns widths on.
    TJGdata d;
    I::ParseLines(d, {u"lg3", u"ly2", u"lc5", u"lt4", u"lw1", u"cn2", u"0 0 1 1"});
    // Round one writes six lines and round two none. The layer stays quiet in round two because
    // the group is not written again.
    for (int round = 0; round < 2; ++round) {  // the second round is all told
        d.S_LGrp(3), d.S_Lay(2), d.S_Col(5, 0), d.S_Ltp(4, 0), d.S_Wid(1), d.S_Mjs(2, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(Written(d), (Lines{"lg3", "ly2", "lc5", "lt4", "lw1", "cn2"}));
}

// A numbered type changes only the type itself, and the nines passed with type 4 are dropped. The
// stored sizes therefore remain those of the last cn0 line, 5 6 0.5 3, and can be compared when
// type 0 comes back.
TEST(WriterState, NumberedTextTypeKeepsTheArbitrarySizesWritten) {
    using I = TJGdataInspector;
    TJGdata d;
    d.S_Init();
    d.S_Mjs(0, 5, 6, 0.5, 3, 0);
    d.S_Mjs(4, 9, 9, 9, 9, 0);
    EXPECT_EQ(I::Mjs(d), 4);
    EXPECT_EQ(I::MjsW(d), 5);
    EXPECT_EQ(I::MjsH(d), 6);
    EXPECT_EQ(I::MjsD(d), 0.5);
    EXPECT_EQ(I::MjsC(d), 3);
    EXPECT_TRUE(I::Attrs(d).Mjs.told);
}

// Red is the lowest byte and blue the third, so pure blue is 255 * 65536 = 16711680. The one line
// written carries both colour 10 and the value, which is why both attributes count as told and a
// following S_Col(10, 0) stays quiet.
TEST(WriterState, SolidColourSetsColour10AndItsValue) {
    using I = TJGdataInspector;
    TJGdata d;
    d.S_Init();
    d.S_SColRGB(0, 0, 255);
    EXPECT_EQ(I::SlCol(d), 16711680);
    EXPECT_EQ(I::Col(d), 10);
    EXPECT_TRUE(I::Attrs(d).SlCol.told);
    EXPECT_TRUE(I::Attrs(d).Col.told);
}

// The number is not limited to 0..15 and has no leading zeros. Negative values are written as
// their two's complement, so -1 gives eight Fs and INT_MIN gives 80000000.
TEST(WriterGroupAndLayer, WrittenAsUpperCaseHexOfTheUnsigned32BitValue) {
    CheckCases(WriterStart::AfterSInit, {
        {"0", [](TJGdata& d) { d.S_LGrp(0); }, {"lg0"}},
        {"10", [](TJGdata& d) { d.S_LGrp(10); }, {"lgA"}},
        {"15 layer", [](TJGdata& d) { d.S_Lay(15); }, {"lyF"}},
        {"16 needs two digits", [](TJGdata& d) { d.S_LGrp(16); }, {"lg10"}},
        {"255", [](TJGdata& d) { d.S_Lay(255); }, {"lyFF"}},
        {"-1", [](TJGdata& d) { d.S_LGrp(-1); }, {"lgFFFFFFFF"}},
        {"lowest int", [](TJGdata& d) { d.S_Lay(INT_MIN); }, {"ly80000000"}},
        {"highest int", [](TJGdata& d) { d.S_LGrp(INT_MAX); }, {"lg7FFFFFFF"}},
    });
}

// In mode 1 a number of 0 or below stands for the host's current value and 1 to 9 stay as they
// are. Colours from 10 add 91, so 12 becomes 103. Line types 10 to 18 add 1, and from 19 they add
// 12, so 18 becomes 19 but 19 becomes 31. Any other mode passes the number through, even 0. The
// mapping comes before the change rule, so code 103 followed by user colour 12 is one line.
TEST(WriterNumberMappings, UserNumbersBecomeHostCodesOnlyInMode1) {
    CheckCases(WriterStart::AfterSInit, {
        {"colour 0 is the host's current colour",
         [](TJGdata& d) { d.CurCol = 7; d.S_Col(0, 1); }, {"lc7"}},
        {"negative colour is the host's current colour",
         [](TJGdata& d) { d.CurCol = 104; d.S_Col(-3, 1); }, {"lc104"}},
        {"colour 1", [](TJGdata& d) { d.S_Col(1, 1); }, {"lc1"}},
        {"colour 9", [](TJGdata& d) { d.S_Col(9, 1); }, {"lc9"}},
        {"colour 10", [](TJGdata& d) { d.S_Col(10, 1); }, {"lc101"}},
        {"colour 12", [](TJGdata& d) { d.S_Col(12, 1); }, {"lc103"}},
        {"colour 25", [](TJGdata& d) { d.S_Col(25, 1); }, {"lc116"}},
        {"colour has no upper bound", [](TJGdata& d) { d.S_Col(1000, 1); }, {"lc1091"}},
        {"mode 0 keeps the code", [](TJGdata& d) { d.S_Col(12, 0); }, {"lc12"}},
        {"mode 2 keeps the code", [](TJGdata& d) { d.CurCol = 7; d.S_Col(0, 2); }, {"lc0"}},
        {"point colour maps as colour", [](TJGdata& d) { d.S_PCol(12, 1); }, {"pn103"}},
        {"point colour 0", [](TJGdata& d) { d.CurCol = 5; d.S_PCol(0, 1); }, {"pn5"}},
        {"line type 0 is the host's current type",
         [](TJGdata& d) { d.CurLtp = 5; d.S_Ltp(0, 1); }, {"lt5"}},
        {"negative line type", [](TJGdata& d) { d.CurLtp = 31; d.S_Ltp(-1, 1); }, {"lt31"}},
        {"line type 9", [](TJGdata& d) { d.S_Ltp(9, 1); }, {"lt9"}},
        {"line type 10", [](TJGdata& d) { d.S_Ltp(10, 1); }, {"lt11"}},
        {"line type 18", [](TJGdata& d) { d.S_Ltp(18, 1); }, {"lt19"}},
        {"line type 19", [](TJGdata& d) { d.S_Ltp(19, 1); }, {"lt31"}},
        {"line type 20", [](TJGdata& d) { d.S_Ltp(20, 1); }, {"lt32"}},
        {"line type mode 0", [](TJGdata& d) { d.S_Ltp(19, 0); }, {"lt19"}},
        {"mapped value takes part in the change rule",
         [](TJGdata& d) { d.S_Col(103, 0); d.S_Col(12, 1); }, {"lc103"}},
    });
}

// WidF keeps its default here, and that alone silences S_Wid.
TEST(WriterWidth, WrittenOnlyWhenTheHostSentWidths) {
    TJGdata d;
    d.S_Init();
    // A host width other than 0, so that a -1 let through would be seen as lw7.
    d.CurWid = 7;
    // One width for each way S_Wid can take: zero, ordinary, the host's own and out of range.
    for (int wid : {0, 5, -1, 30001}) d.S_Wid(wid);
    EXPECT_EQ(d.t_MemN, 0);
}

// First -1 is replaced by the host's width, then whatever lies outside 0..30000 becomes 0. The
// replacement is checked too: a host width of 30001 or -2 ends as 0. The change rule sees the
// final number, so 40000 after 0 writes nothing.
TEST(WriterWidth, NormalisesOutOfRangeWidths) {
    auto width = [](int curWid, int wid) {
        // Captured by value because the returned function runs after this call has ended and its
        // parameters are gone.
        return [=](TJGdata& d) {
            d.WidF = true;
            d.CurWid = curWid;
            d.S_Wid(wid);
        };
    };
    CheckCases(WriterStart::AfterSInit, {
        {"5", width(0, 5), {"lw5"}},
        {"30000 is the largest", width(0, 30000), {"lw30000"}},
        {"30001 is 0", width(0, 30001), {"lw0"}},
        {"-1 is the host's width", width(7, -1), {"lw7"}},
        {"-1 with a host width above 30000", width(30001, -1), {"lw0"}},
        {"-1 with a host width of -2", width(-2, -1), {"lw0"}},
        {"-2 is 0", width(7, -2), {"lw0"}},
        {"normalised value takes part in the change rule",
         [](TJGdata& d) { d.WidF = true; d.S_Wid(0); d.S_Wid(40000); }, {"lw0"}},
    });
}

// The code is brought to 0 before it is compared, so 9 after 0 is the same base point and stays
// quiet.
TEST(WriterBasePoint, CodesOutside0To8Become0) {
    CheckCases(WriterStart::AfterSInit, {
        {"8", [](TJGdata& d) { d.S_Mbs(8); }, {"cc8"}},
        {"9", [](TJGdata& d) { d.S_Mbs(9); }, {"cc0"}},
        {"-1", [](TJGdata& d) { d.S_Mbs(-1); }, {"cc0"}},
        {"9 after 0 is no change", [](TJGdata& d) { d.S_Mbs(0); d.S_Mbs(9); }, {"cc0"}},
    });
}

TEST(WriterTextType, TypesOneToTenIgnoreSizesTypeZeroWritesThem) {
    CheckCases(WriterStart::AfterSInit, {
        {"type 4 twice with different sizes",
         [](TJGdata& d) { d.S_Mjs(4, 1, 1, 0, 2, 0); d.S_Mjs(4, 5, 6, 7, 8, 0); }, {"cn4"}},
        {"type 10", [](TJGdata& d) { d.S_Mjs(10, 1, 1, 0, 2, 0); }, {"cn10"}},
        {"type 0 twice differing in colour only",
         [](TJGdata& d) { d.S_Mjs(0, 2, 3, 0.5, 1, 0); d.S_Mjs(0, 2, 3, 0.5, 2, 0); },
         {"cn0 2 3 0.5 1", "cn0 2 3 0.5 2"}},
        {"type 0 twice differing in width",
         [](TJGdata& d) { d.S_Mjs(0, 2, 3, 0.5, 1, 0); d.S_Mjs(0, 2.25, 3, 0.5, 1, 0); },
         {"cn0 2 3 0.5 1", "cn0 2.25 3 0.5 1"}},
        {"type 0 twice differing in height",
         [](TJGdata& d) { d.S_Mjs(0, 2, 3, 0.5, 1, 0); d.S_Mjs(0, 2, 3.5, 0.5, 1, 0); },
         {"cn0 2 3 0.5 1", "cn0 2 3.5 0.5 1"}},
        {"type 0 twice differing in spacing",
         [](TJGdata& d) { d.S_Mjs(0, 2, 3, 0.5, 1, 0); d.S_Mjs(0, 2, 3, 0, 1, 0); },
         {"cn0 2 3 0.5 1", "cn0 2 3 0 1"}},
        {"type 0 twice the same",
         [](TJGdata& d) { d.S_Mjs(0, 2, 3, 0.5, 1, 0); d.S_Mjs(0, 2, 3, 0.5, 1, 0); },
         {"cn0 2 3 0.5 1"}},
        {"type 0 with the reset sizes is written the first time",
         [](TJGdata& d) { d.S_Mjs(0, 2, 2, 0, 1, 0); }, {"cn0 2 2 0 1"}},
        {"type 0 colour in user numbering",
         [](TJGdata& d) { d.S_Mjs(0, 2, 2, 0, 10, 1); }, {"cn0 2 2 0 101"}},
        {"type 0 sizes survive an intervening numbered type",
         [](TJGdata& d) {
             // The second cn0 is written because the type changed from 3, though its sizes equal
             // the stored ones. The fourth call differs in nothing and is quiet.
             d.S_Mjs(0, 5, 5, 0, 1, 0); d.S_Mjs(3, 9, 9, 9, 9, 0); d.S_Mjs(0, 5, 5, 0, 1, 0);
             d.S_Mjs(0, 5, 5, 0, 1, 0);
         },
         {"cn0 5 5 0 1", "cn3", "cn0 5 5 0 1"}},
        {"type 11 with the host on type 0 takes the host's sizes, colour unmapped",
         [](TJGdata& d) {
             // The host's colour is already a host code. Mapping it in mode 1 would turn 12 into
             // 103, so the expected line keeps 12.
             d.CurMjs = 0; d.CurMjsW = 1.5; d.CurMjsH = 2.5; d.CurMjsD = 0.25; d.CurMjsC = 12;
             d.S_Mjs(11, 7, 7, 7, 7, 1);
         },
         {"cn0 1.5 2.5 0.25 12"}},
        {"type 11 with the host on type 3",
         [](TJGdata& d) { d.CurMjs = 3; d.S_Mjs(11, 7, 7, 7, 7, 0); }, {"cn3"}},
        {"type -1 with the host on type 3",
         [](TJGdata& d) { d.CurMjs = 3; d.S_Mjs(-1, 7, 7, 7, 7, 0); }, {"cn3"}},
        {"host type outside 0..10 is written as it stands",
         [](TJGdata& d) { d.CurMjs = 12; d.S_Mjs(11, 7, 7, 7, 7, 0); }, {"cn12"}},
    });
}

// An empty name and bare brackets are both replaced by CurFont before the comparison, so naming
// the host's font afterwards is no change. With no host font both come down to the same empty
// name, and three calls give a single bare prefix.
TEST(WriterFont, EmptyOrBareBracketsMeanTheHostFont) {
    CheckCases(WriterStart::AfterSInit, {
        {"name", [](TJGdata& d) { d.S_Font(U("<ＭＳ 明朝>")); }, {"cn\"$<ＭＳ 明朝>"}},
        {"empty with a host font",
         [](TJGdata& d) { d.CurFont = U("<X>"); d.S_Font(U("")); d.S_Font(U("<X>")); },
         {"cn\"$<X>"}},
        {"brackets with a host font",
         [](TJGdata& d) { d.CurFont = U("<X>"); d.S_Font(U("<>")); }, {"cn\"$<X>"}},
        {"brackets without a host font: the bare prefix, once",
         [](TJGdata& d) { d.S_Font(U("<>")); d.S_Font(U("<>")); d.S_Font(U("")); }, {"cn\"$"}},
        {"first font equal to the reset font is written",
         [](TJGdata& d) { d.S_Font(U("<ＭＳ ゴシック>")); }, {"cn\"$<ＭＳ ゴシック>"}},
    });
}

// A value outside 0..16777215 becomes 0 as a whole, while components outside 0..255 become 0 one
// by one: 256, -1, 1 leaves 65536. The line is held back only if colour 10 is in force and the
// value is the same. A plain lc10 leaves the value at 0 from S_Init, so S_SCol(0) adds nothing
// after it but S_SCol(5) does.
TEST(WriterSolidColour, RgbValueWithColour10) {
    CheckCases(WriterStart::AfterSInit, {
        {"-5 is 0", [](TJGdata& d) { d.S_SCol(-5); }, {"lc10 0"}},
        {"above 24 bits is 0", [](TJGdata& d) { d.S_SCol(16777216); }, {"lc10 0"}},
        {"largest", [](TJGdata& d) { d.S_SCol(16777215); }, {"lc10 16777215"}},
        {"blue by components", [](TJGdata& d) { d.S_SColRGB(0, 0, 255); }, {"lc10 16711680"}},
        {"out-of-range components are 0",
         [](TJGdata& d) { d.S_SColRGB(256, -1, 1); }, {"lc10 65536"}},
        {"mixed components", [](TJGdata& d) { d.S_SColRGB(1, 2, 3); }, {"lc10 197121"}},
        {"same value twice", [](TJGdata& d) { d.S_SCol(255); d.S_SColRGB(255, 0, 0); },
         {"lc10 255"}},
        {"a colour line in between forces it again",
         [](TJGdata& d) { d.S_SCol(255); d.S_Col(3, 0); d.S_SCol(255); },
         {"lc10 255", "lc3", "lc10 255"}},
        {"after it, colour 10 is already in force",
         [](TJGdata& d) { d.S_SCol(255); d.S_Col(10, 0); }, {"lc10 255"}},
        {"after it, another colour is written",
         [](TJGdata& d) { d.S_SCol(255); d.S_Col(1, 0); }, {"lc10 255", "lc1"}},
        {"lc10 written as a colour lets an equal RGB value pass",
         [](TJGdata& d) { d.S_Col(10, 0); d.S_SCol(0); }, {"lc10"}},
        {"lc10 written as a colour, then another RGB value",
         [](TJGdata& d) { d.S_Col(10, 0); d.S_SCol(5); }, {"lc10", "lc10 5"}},
        {"normalised value takes part in the change rule",
         [](TJGdata& d) { d.S_SCol(0); d.S_SCol(-5); d.S_SColRGB(300, 0, 0); }, {"lc10 0"}},
    });
}

// Bits 1, 2, 4, 8 and 16 stand for z1 to z5, and 16 suppresses the z4 line: 24 is 8 + 16 but
// writes z5 only. These lines are not remembered, so the same call twice writes twice. The
// five-argument forms follow the same rule, with any non-zero integer, even -7, counting as set.
TEST(WriterEntityFlags, EachSetBitWritesItsLineAndZ5SupersedesZ4) {
    CheckCases(WriterStart::AfterSInit, {
        {"0", [](TJGdata& d) { d.S_Attr(0); }, {}},
        {"1", [](TJGdata& d) { d.S_Attr(1); }, {"z1"}},
        {"8", [](TJGdata& d) { d.S_Attr(8); }, {"z4"}},
        {"9", [](TJGdata& d) { d.S_Attr(9); }, {"z1", "z4"}},
        {"16", [](TJGdata& d) { d.S_Attr(16); }, {"z5"}},
        {"24", [](TJGdata& d) { d.S_Attr(24); }, {"z5"}},
        {"31", [](TJGdata& d) { d.S_Attr(31); }, {"z1", "z2", "z3", "z5"}},
        {"higher bits are not flags", [](TJGdata& d) { d.S_Attr(32 + 64 + 2); }, {"z2"}},
        {"no change rule", [](TJGdata& d) { d.S_Attr(1); d.S_Attr(1); }, {"z1", "z1"}},
        {"booleans", [](TJGdata& d) { d.S_Attr(true, false, true, true, false); },
         {"z1", "z3", "z4"}},
        {"booleans with z5", [](TJGdata& d) { d.S_Attr(false, true, false, true, true); },
         {"z2", "z5"}},
        {"integers count when non-zero", [](TJGdata& d) { d.S_Attr(0, 2, 0, -7, 0); },
         {"z2", "z4"}},
        {"integers with z5", [](TJGdata& d) { d.S_Attr(5, 0, 0, 1, 3); }, {"z1", "z5"}},
    });
}

TEST(WriterHeaderLines, CommentAndArea) {
    TJGdata d;
    // Both long numbers have fifteen significant digits and must come back digit for digit, while
    // 1 and 0.5 get no trailing zeros. A shorter format would move the area's corners.
    d.AreaX1 = 7306.10278372591;
    d.AreaY1 = -2989.07922912206;
    d.AreaX2 = 1;
    d.AreaY2 = 0.5;
    d.S_Comment(U("メモ 1"));
    d.S_Comment(U(""));
    d.S_Area();
    EXPECT_EQ(Written(d), (Lines{"h#メモ 1", "h#", "hn 7306.10278372591 -2989.07922912206 1 0.5"}));
}

// The values have red in the lowest byte, so 102 gives 255 for red and 104 gives 16711680 for
// blue. Codes outside the table give 0, which is also the answer for 2 and 101, so 0 does not tell
// the two apart.
TEST(WriterColorDisplay, TableOfHostColourCodes) {
    struct Row {
        int code;
        int rgb;
    };
    // The rows sit on both sides of each edge: 9 and 10, 101 and 102, 116 and 117. INT_MIN is
    // there because subtracting a table's first code from it would overflow.
    const Row rows[] = {
        {1, MakeRGB(0, 192, 192)},   {2, 0},          {9, MakeRGB(255, 128, 255)},
        {10, 0},                     {0, 0},          {-1, 0},
        {100, 0},                    {101, 0},        {102, 255},
        {104, 16711680},             {115, 12632256}, {116, MakeRGB(128, 128, 128)},
        {117, 0},                    {INT_MIN, 0},    {110, MakeRGB(192, 128, 64)},
    };
    TJGdata d;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        EXPECT_EQ(d.GetColorDisp(r.code), r.rgb);
    }
}

// t_MemN counts the lines in use and t_Mem.size() the room for them, so code that reads the buffer
// must stop at t_MemN.
TEST(WriterBuffer, GrowsAThousandLinesAtATimeAndKeepsThem) {
    TJGdata d;
    // The text counts from 1 and the index from 0, so line i is found at i - 1.
    for (int i = 1; i <= 1000; ++i) d.SendMem(IntToText(i));
    EXPECT_EQ(d.t_MemN, 1000);
    EXPECT_EQ(d.t_Mem.size(), 1000u);
    // The first line beyond the room adds exactly one more thousand.
    d.SendMem(U("1001"));
    EXPECT_EQ(d.t_MemN, 1001);
    EXPECT_EQ(d.t_Mem.size(), 2000u);
    // Growing must not lose or shift earlier lines. The assertion ends the test at the first wrong
    // one instead of reporting a thousand.
    for (int i = 0; i < 1001; ++i) ASSERT_EQ(d.t_Mem[i], IntToText(i + 1)) << i;
    // Brings the count from 1001 to 2001, again one line more than the room.
    for (int i = 1002; i <= 2001; ++i) d.SendMem(IntToText(i));
    EXPECT_EQ(d.t_Mem.size(), 3000u);
}

// SendMem neither trims blanks nor touches quotes, and an empty text still takes up a line.
TEST(WriterBuffer, LinesAreStoredAsGiven) {
    TJGdata d;
    const std::u16string raw = U("  a \"b\"  ");
    d.SendMem(raw);
    d.SendMem(U(""));
    EXPECT_EQ(Written(d), (Lines{"  a \"b\"  ", ""}));
}

// Header lines may therefore be sent before S_Init without being lost.
TEST(WriterBuffer, SInitLeavesTheBufferAlone) {
    TJGdata d;
    d.SendMem(U("hd"));
    d.S_Init();
    EXPECT_EQ(Written(d), (Lines{"hd"}));
}

// The application can set the count itself, so the room has to be judged by the count and not by
// the number of lines sent.
TEST(WriterBuffer, CountPushedPastTheCapacityStillStoresTheLine) {
    TJGdata d;
    d.SendMem(U("a"));
    // Index 1200 lies outside the thousand lines of room that the first call made.
    d.t_MemN = 1200;  // an application's own bookkeeping gone wrong
    d.SendMem(U("b"));
    EXPECT_EQ(d.t_MemN, 1201);
    // An assertion, because the next line reads index 1200 and must not run on a shorter buffer.
    ASSERT_GE(d.t_Mem.size(), 1201u);
    EXPECT_EQ(d.t_Mem[1200], U("b"));
}

}  // namespace
