// Files the host really wrote read without surprise.
#include <gtest/gtest.h>

#include <string>

#include "exchange/JwwGaibu.h"
#include "tests/support/ModelState.h"
#include "tests/support/TestSupport.h"

using I = TJGdataInspector;

namespace {

// Expected values for one fixture file. The rows below fill it by position, so a new or moved
// field means changing every row in step.
struct Capture {
    const char* file;
    // Compared with LGrpScale[0] and LGrpScale[15]. In capture-04 they differ (500 and 250), so
    // one scale copied to all indexes would fail.
    double scale0, scale15;
    double type9Width, type10Height;
    int colour10;
    int curLGrp, curLay, curMjs;
    double curMjsW;
    int pointCount;
    // Compared with EntN, which must also equal EntLineN, so this is a count of line entities: 1
    // in capture-01, 0 in the rest.
    int entities;
};

const Capture kCaptures[] = {
    {"capture-01-one-line.txt", 100, 100, 9, 10, 5, 0, 0, 2, 2.0, 0, 1},
    {"capture-02-header.txt", 600, 600, 1.5, 3, 2, 1, 7, 3, 2.0, 9, 0},
    {"capture-03-header.txt", 500, 1e6, 9, 3, 2, 0, 0, 0, 3.5, 2, 0},
    {"capture-04-header.txt", 500, 250, 9, 3, 2, 0, 0, 10, 2.0, 7, 0},
    {"capture-05-header.txt", 250, 250, 9, 3, 2, 2, 6, 3, 2.0, 4, 0},
    {"capture-06-header.txt", 1e6, 1e6, 9, 3, 2, 0, 0, 0, 3.5, 5, 0},
};

}  // namespace

// A capture that fails to open ends the whole test and leaves later rows unchecked, while a wrong
// value is reported under its file name and the loop goes on.
TEST(HostFixtures, EachCaptureReadsAsTheHostMeantIt) {
    for (const Capture& c : kCaptures) {
        SCOPED_TRACE(c.file);
        TJGdata d;
        ASSERT_TRUE(d.OpenTempFile(FixturePath(std::string("host/") + c.file)));
        EXPECT_FALSE(d.MojiCode);
        EXPECT_EQ(d.Jikukaku, 0.0);
        EXPECT_EQ(d.ZumenFile, u"");
        EXPECT_EQ(d.LGrpScale[0], c.scale0);
        EXPECT_EQ(d.LGrpScale[15], c.scale15);
        // Indexes 1 to 3 must hold the same values in every capture; only 9 and 10 are taken from
        // the row.
        EXPECT_EQ(d.Mojisyu[1].mw, 2.0);
        EXPECT_EQ(d.Mojisyu[2].mh, 2.5);
        EXPECT_EQ(d.Mojisyu[3].md, 0.5);
        EXPECT_EQ(d.Mojisyu[9].mw, c.type9Width);
        EXPECT_EQ(d.Mojisyu[10].mh, c.type10Height);
        EXPECT_EQ(d.Mojisyu[10].mc, c.colour10);  // "hcc" values padded with blanks
        EXPECT_EQ(d.CurLGrp, c.curLGrp);
        EXPECT_EQ(d.CurLay, c.curLay);
        EXPECT_EQ(d.CurCol, 2);
        EXPECT_EQ(d.CurLtp, 1);
        EXPECT_EQ(d.CurMjs, c.curMjs);
        EXPECT_EQ(d.CurMjsW, c.curMjsW);
        EXPECT_EQ(d.CurFont, u"<ＭＳ ゴシック>");
        EXPECT_EQ(I::Font(d), u"<ＭＳ ゴシック>");
        EXPECT_FALSE(I::CrvFl(d));
        EXPECT_FALSE(I::DimFl(d));
        EXPECT_EQ(d.IPointN, c.pointCount);
        EXPECT_EQ(d.EntN, c.entities);
        EXPECT_EQ(d.EntN, d.EntLineN);
    }
}

TEST(HostFixtures, OneLineCaptureHoldsItsSegmentAndArea) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(FixturePath("host/capture-01-one-line.txt")));
    EXPECT_EQ(d.AreaX1, 7306.10278372591);
    EXPECT_EQ(d.AreaY1, -2989.07922912206);
    // Must stop here on a wrong count, because EntLine[0] is read next.
    ASSERT_EQ(d.EntLineN, 1);
    const TJwwEntLine& line = d.EntLine[0];
    EXPECT_EQ(line.x1, -5000.0);
    EXPECT_EQ(line.y1, 0.0);
    EXPECT_EQ(line.x2, 5000.0);
    EXPECT_EQ(line.CrvNo, 0);
    EXPECT_EQ(line.att.Col, 2);
    EXPECT_EQ(line.att.Ltp, 1);
    EXPECT_EQ(line.att.LGrp, 0);
}

TEST(HostFixtures, IndicatedPointsKeepTheirNumbersMarksAndDigits) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempFile(FixturePath("host/capture-02-header.txt")));
    EXPECT_EQ(d.AreaX1, -190002.623126338);
    EXPECT_EQ(d.AreaY2, 18978.5331905782);
    // The index is the point's own number, not its order of arrival: 3 to 11 makes nine points,
    // agreeing with pointCount 9 for this capture, and the neighbours 2 and 12 stay unset.
    for (int k = 3; k <= 11; ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(d.IPoints[k].flg);
        EXPECT_EQ(d.IPoints[k].sta, 1);
    }
    EXPECT_FALSE(d.IPoints[2].flg);
    EXPECT_FALSE(d.IPoints[12].flg);
    // Compared exactly: fifteen digits need a double, as a float keeps about seven.
    EXPECT_EQ(d.IPoints[10].x, -87180.2794537891);
    EXPECT_EQ(d.IPoints[10].y, 24495.5054891724);

    // A new object for each capture, so nothing left from the previous file can satisfy these
    // checks.
    TJGdata plain;
    ASSERT_TRUE(plain.OpenTempFile(FixturePath("host/capture-03-header.txt")));
    EXPECT_EQ(plain.IPoints[1].sta, 1);
    EXPECT_EQ(plain.IPoints[2].sta, 0);  // "hp2   36090..." carries no mark
    EXPECT_EQ(plain.IPoints[2].x, 36090.3202553026);
    EXPECT_EQ(plain.CurMjsH, 3.5);
    EXPECT_EQ(plain.CurMjsC, 2);

    TJGdata big;
    ASSERT_TRUE(big.OpenTempFile(FixturePath("host/capture-06-header.txt")));
    EXPECT_EQ(big.IPoints[5].x, 50000000.0);
    EXPECT_EQ(big.IPoints[5].y, 10000000.0);
}
