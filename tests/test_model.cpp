// The model: initial values, list growth, the order list and the attribute
// record helpers.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwFormat.h"
#include "exchange/JwwGaibu.h"
#include "exchange/JwwGrowth.h"
#include "platform/Platform.h"
#include "tests/support/ModelState.h"

using I = TJGdataInspector;

TEST(Model, FreshObjectHoldsTheHostDefaults) {
    TJGdata d;
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.ZumenXsize, 1189.0);
    EXPECT_EQ(d.ZumenYsize, 841.0);
    for (double scale : d.LGrpScale) EXPECT_EQ(scale, 1.0);
    for (int k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(d.Mojisyu[k].mw, 3.0);
        EXPECT_EQ(d.Mojisyu[k].mh, 3.0);
        EXPECT_EQ(d.Mojisyu[k].md, 0.0);
        EXPECT_EQ(d.Mojisyu[k].mc, 2);
    }
    for (int k = 0; k <= jww::kRgbCount; ++k) EXPECT_EQ(d.RGB[k], 0);
    EXPECT_EQ(d.CurLGrp, 0);
    EXPECT_EQ(d.CurCol, 1);
    EXPECT_EQ(d.CurLtp, 1);
    EXPECT_EQ(d.CurMjs, 1);
    EXPECT_EQ(d.CurMjsW, 2.0);
    EXPECT_EQ(d.CurMjsH, 2.0);
    EXPECT_EQ(d.CurMjsC, 1);
    EXPECT_TRUE(d.CurFont.empty());
    ASSERT_EQ(d.IPoints.size(), 100u);
    for (const TJwwIndPoint& p : d.IPoints) EXPECT_FALSE(p.flg);
    EXPECT_EQ(d.LGrpStat.size(), 16u);
    EXPECT_EQ(d.LGrpName.size(), 16u);
    EXPECT_EQ(d.LayStat.size(), 256u);
    EXPECT_EQ(d.LayName.size(), 256u);
    // Unlike the fixed lists above, the entity lists hold no slots until the first append, which
    // adds a full chunk.
    EXPECT_EQ(d.EntN, 0);
    EXPECT_TRUE(d.EntNo.empty());
    EXPECT_EQ(d.EntLineN, 0);
    EXPECT_TRUE(d.EntLine.empty());
    EXPECT_TRUE(d.EntText.empty());
    EXPECT_TRUE(d.EntSldG.empty());

    // EntSunLine is one record, not a list, and starts as a segment with x running from 0 to 1
    // rather than as a point.
    const TJwwEntLine& sun = d.EntSunLine;
    EXPECT_EQ(sun.att.Col, 1);
    EXPECT_EQ(sun.att.Ltp, 1);
    EXPECT_EQ(sun.att.LGrp, 0);
    EXPECT_EQ(sun.CrvNo, 0);
    EXPECT_EQ(sun.x1, 0.0);
    EXPECT_EQ(sun.x2, 1.0);
    EXPECT_EQ(sun.y2, 0.0);
}

TEST(Model, FreshAttributeStateIsTheReadingStart) {
    TJGdata d;
    const jww::AttrState& a = I::Attrs(d);
    for (bool told : {a.LGrp.told, a.Lay.told, a.Col.told, a.Ltp.told, a.Wid.told, a.Mjs.told, a.Mbs.told,
                      a.Font.told, a.PtCol.told, a.SlCol.told})
        EXPECT_FALSE(told);
    const jww::ReadState::Given& given = I::Reading(d).given;
    EXPECT_FALSE(given.LGrp || given.Lay || given.Col || given.Ltp || given.Wid || given.Mjs);
    EXPECT_EQ(I::Col(d), 1);
    EXPECT_EQ(I::Ltp(d), 1);
    EXPECT_EQ(I::Mjs(d), 1);
    EXPECT_EQ(I::MjsW(d), 2.0);
    EXPECT_EQ(I::MjsC(d), 1);
    // The reading state starts with a font name, while the public CurFont of the same fresh object
    // is empty, so neither can stand in for the other.
    EXPECT_EQ(I::Font(d), u"<ＭＳ ゴシック>");
    EXPECT_EQ(I::PtCol(d), 1);
    EXPECT_EQ(I::SlCol(d), 0);
    EXPECT_FALSE(I::CrvFl(d));
    EXPECT_FALSE(I::DimFl(d));
}

TEST(Model, DataInitClearsEverythingButTheColourTable) {
    TJGdata d;
    d.RGB[5] = 1234;
    // These lines move what is checked below off its default: ZumenXsize, CurCol, CurFont, the
    // lines and the circles. Without them the reset would have nothing to undo.
    I::ParseLines(d, {u"hzs 420 297", u"lc3", u"cn\"$<Font>", u"0 0 1 1", u"ci 0 0 5"});
    d.DataInit();
    // The table outlives the reset, so a caller that reuses an object after DataInit keeps the old
    // colours until they are set again.
    EXPECT_EQ(d.RGB[5], 1234);
    EXPECT_EQ(d.ZumenXsize, 1189.0);
    EXPECT_EQ(d.CurCol, 1);
    EXPECT_TRUE(d.CurFont.empty());
    EXPECT_FALSE(I::Reading(d).given.Col);
    EXPECT_EQ(d.EntN, 0);
    EXPECT_EQ(d.EntLineN, 0);
    EXPECT_TRUE(d.EntLine.empty());
    EXPECT_TRUE(d.EntCirc.empty());
    EXPECT_TRUE(d.EntNo.empty());
}

// A list's size() is its capacity in whole thousands, and the count kept beside it says how many
// slots are in use. Loops over entities must therefore run to the count, not to size().
TEST(Model, ListsGrowInChunksOfAThousand) {
    std::vector<TJwwEntLine> list;
    int count = 0;
    struct Step {
        int appendsTo;
        std::size_t capacity;
    };
    // Exactly 1000 or 2000 appends fill the list without growing it. The chunk is added by the
    // append that finds no free slot, so 1001 gives 2000.
    for (Step step : {Step{1, 1000}, Step{999, 1000}, Step{1000, 1000}, Step{1001, 2000},
                      Step{2000, 2000}, Step{2001, 3000}, Step{2500, 3000}}) {
        while (count < step.appendsTo) jww::AppendSlot(list, count).x1 = count;
        SCOPED_TRACE(step.appendsTo);
        EXPECT_EQ(count, step.appendsTo);
        EXPECT_EQ(list.size(), step.capacity);
    }
    // C++17 evaluates the right side of an assignment first, so each slot got the count from
    // before its own append: 0 in the first, 2499 in the 2500th.
    EXPECT_EQ(list[0].x1, 0.0);
    EXPECT_EQ(list[2499].x1, 2499.0);
}

// Growing and storage set aside move the entries: texts keep their
// strings, past the sizes where the storage is made resident at once.
TEST(Model, ListsKeepTheirEntriesWhenTheyMove) {
    std::vector<TJwwEntText> list;
    int count = 0;
    // Each k gives a different text of 6 to 16 units, so some strings can fit inside the string
    // object while others need the heap. Both sorts must survive a move.
    const auto content = [](int k) { return u"文字列 " + std::u16string(k % 7 + 1, u'x') + IntToText(k); };
    for (int k = 0; k < 70000; ++k) jww::AppendSlot(list, count).st = content(k);
    // The list has 70 full chunks here, so 4 × 70,000 = 280,000 slots are asked for, and the
    // 20,000 appends that follow fit in them.
    jww::ReserveSlots(list, 4 * list.size());
    EXPECT_GE(list.capacity(), 4 * 70000u);
    for (int k = 70000; k < 90000; ++k) jww::AppendSlot(list, count).st = content(k);
    ASSERT_EQ(count, 90000);
    // Differences are counted, so a broken move gives one failure instead of up to 90,000.
    int wrong = 0;
    for (int k = 0; k < count; ++k) wrong += list[static_cast<std::size_t>(k)].st != content(k);
    EXPECT_EQ(wrong, 0);
}

// The count is a plain int that a caller can change, so an append must not take it to be within
// size(): here slot 1500 is needed while the list has 1000.
TEST(Model, CountPushedPastTheCapacityStillGrowsTheList) {
    std::vector<TJwwEntLine> list;
    int count = 0;
    jww::AppendSlot(list, count);
    count = 1500;  // an application moved the count by hand
    jww::AppendSlot(list, count);
    EXPECT_EQ(count, 1501);
    EXPECT_GE(list.size(), 1501u);
}

TEST(Model, TwoThousandFiveHundredLinesGiveCapacityThreeThousand) {
    TJGdata d;
    for (int i = 0; i < 2500; ++i) I::ParseLine(d, u"0 0 1 1");
    EXPECT_EQ(d.EntLineN, 2500);
    EXPECT_EQ(d.EntN, 2500);
    EXPECT_EQ(d.EntLine.size(), 3000u);
    EXPECT_EQ(d.EntNo.size(), 3000u);
    EXPECT_EQ(d.EntNo[2499].no, 2499);
}

// In the order list yn holds the kind and no the index within that kind's own list, from 0. The
// fourth entity read is the second line, so EntNo[3] is kLine with 1 and leads to EntLine[1].
TEST(Model, OrderListFindsEveryEntityInTheOrderRead) {
    TJGdata d;
    I::ParseLines(d, {u"0 0 1 1", u"ci 0 0 5", u"pt 1 2", u"2 2 3 3", u"ch 0 0 1 0 \"a",
                      u"ci 1 1 1", u"sl 0 0 1 0 1 1 0 1", u"BL 0 0 name"});
    const int expectedKinds[] = {jww::kLine, jww::kCircle, jww::kPoint, jww::kLine,
                                 jww::kText, jww::kCircle, jww::kSolid4, jww::kBlock};
    const int expectedIndex[] = {0, 0, 0, 1, 0, 1, 0, 0};
    ASSERT_EQ(d.EntN, 8);
    for (int i = 0; i < d.EntN; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.EntNo[i].yn, expectedKinds[i]);
        EXPECT_EQ(d.EntNo[i].no, expectedIndex[i]);
    }
    EXPECT_EQ(d.EntLine[d.EntNo[3].no].x1, 2.0);
    EXPECT_EQ(d.EntCirc[d.EntNo[5].no].cr, 1.0);
    // 2 + 2 + 1 + 1 + 1 + 1 = 8, so no entity is missing from the order list or entered twice.
    EXPECT_EQ(d.EntN, d.EntLineN + d.EntCircN + d.EntPntN + d.EntTextN + d.EntSld4N + d.EntBlkN);
}

// The values all differ, so a mixed-up copy shows. 11, 12 and 13 go to state outside the seven
// attributes and would show too if they landed in one.
TEST(Model, SetEntAttrCopiesTheSevenAttributesOnly) {
    TJGdata d;
    I::IPNo(d) = 7;
    I::LGrp(d) = 2;
    I::Lay(d) = 3;
    I::Col(d) = 4;
    I::Ltp(d) = 5;
    I::Wid(d) = 6;
    I::Attr(d) = 9;
    I::PtCol(d) = 11;
    I::SlCol(d) = 12;
    I::Mjs(d) = 13;
    TJwwEntAttr at;
    d.SetEntAttr(at);
    EXPECT_EQ(at.IPNo, 7);
    EXPECT_EQ(at.LGrp, 2);
    EXPECT_EQ(at.Lay, 3);
    EXPECT_EQ(at.Col, 4);
    EXPECT_EQ(at.Ltp, 5);
    EXPECT_EQ(at.Wid, 6);
    EXPECT_EQ(at.Attr, 9);

    TJwwEntAttr copy;
    d.CopyEntAttr(copy, at);
    EXPECT_EQ(copy.IPNo, 7);
    EXPECT_EQ(copy.Attr, 9);
    EXPECT_EQ(copy.Wid, 6);
}

// SetEntNo stores the pair as given. Index 4 is accepted although the object holds no arc, so
// appending the entity itself is the caller's part.
TEST(Model, SetEntNoAppendsInOrder) {
    TJGdata d;
    d.SetEntNo(jww::kArc, 4);
    d.SetEntNo(jww::kMark, 0);
    ASSERT_EQ(d.EntN, 2);
    EXPECT_EQ(d.EntNo.size(), 1000u);
    EXPECT_EQ(d.EntNo[0].yn, jww::kArc);
    EXPECT_EQ(d.EntNo[0].no, 4);
    EXPECT_EQ(d.EntNo[1].yn, jww::kMark);
}

// ---- Storage for the whole file ----------------------------------------------
// A large file's lists are given storage for their final counts once a
// share of it has been read. Only storage: every size and count must be
// what growing line by line gives, also where the file's start misleads.

namespace {

// `times` copies of the lines, each ended by CR LF, in code page 932.
std::string Repeated(std::initializer_list<std::u16string_view> lines, int times) {
    std::u16string block;
    for (std::u16string_view line : lines) (block += line) += u"\r\n";
    std::u16string text;
    for (int k = 0; k < times; ++k) text += block;
    return platform::EncodeAnsi(text);
}

// Measures capacity(), which setting storage aside changes while size() stays. Text that the
// records' strings keep on the heap is not counted.
std::size_t StorageBytes(const TJGdata& d) {
    std::size_t bytes = d.EntNo.capacity() * sizeof(TJwwEntNo);
    jww::ForEachKind([&](const auto& kind) {
        bytes += (d.*kind.entities).capacity() * sizeof(typename std::decay_t<decltype(kind)>::record);
    });
    return bytes;
}

}  // namespace

TEST(WholeFileStorage, LeavesEverySizeAndCountAsReadingLineByLine) {
    const std::initializer_list<std::u16string_view> kDrawing = {
        u"lg2", u"ly3", u"lc4",
        u" -38496.5226802743 5403 -40797.5226802743 6661",
        u"ci 14619 -14358.17 2684",
        u"ci 7772.82885255122 -13333 805.03 5.8832362517988 7.67139947432117 1 0",
        u"ch 16044.0568981619 -24272.64 1 0 \"収納コンセント",
        u"pt 26151 2361.84130774492",
        u"pt 3371 -4242.67 2 0.5 3",
        u"msg", u" 24018.4319460961 -16622.18 26075.0122521586 -16622.18",
        u"cs 25046.7220991273 -16422.18 1 0 \"2056.58030606257",
        u"BL -8108 8321.77427685286 \"洋室66",
        u"lc10 255", u"sl -1436.32 13559.4676484208 -1055.68 13584.4676484208",
        u"sc 25111 -25841.1069251924 1329.35 1 0 0.979642214269648 2.10572444545892 5",
        u"so -4399.29 -27051.19 1141 1 0 0 5.6430986736431 433.975780248628",
        u"pl", u" 0 0 1 1", u" 1 1 2 0", u"#",
    };
    // The third file misleads: 60,000 texts of 18 bytes make up its first 1,080,000 bytes, then
    // come 3,600,000 bytes of lines. An estimate from its start expects many texts and no lines at
    // all.
    const struct {
        const char* name;
        std::string image;
    } kFiles[] = {
        {"tiny", Repeated({u"ci 1 2 3", u"ch 1 2 1 0 \"a"}, 3)},
        {"of one kind", Repeated({u"ci 1 2 3"}, 250000)},
        {"all texts first, then only lines",
         Repeated({u"ch 1 2 1 0 \"文字"}, 60000) + Repeated({u" 1.5 2.5 3.5 4.5"}, 200000)},
        {"a drawing", Repeated(kDrawing, 8000)},
    };
    for (const auto& file : kFiles) {
        SCOPED_TRACE(file.name);
        TJGdata read;
        ASSERT_TRUE(read.OpenTempImage(file.image));
        // This object gets one line at a time and is never told the size of the file, so its lists
        // grow by chunks alone.
        TJGdata lineByLine;
        platform::ForEachLine(platform::DecodeAnsi(file.image),
                              [&](std::u16string_view line) { I::ParseLine(lineByLine, line); });
        ASSERT_EQ(read.EntN, lineByLine.EntN);
        EXPECT_EQ(read.EntNo.size(), lineByLine.EntNo.size());
        for (int k = 0; k < read.EntN; ++k) {
            ASSERT_EQ(read.EntNo[k].yn, lineByLine.EntNo[k].yn) << k;
            ASSERT_EQ(read.EntNo[k].no, lineByLine.EntNo[k].no) << k;
        }
        // Counts and sizes have to match for each kind, also those the file lacks. Capacity is
        // left out because it may differ.
        jww::ForEachKind([&](const auto& kind) {
            SCOPED_TRACE(kind.list);
            EXPECT_EQ(read.*kind.count, lineByLine.*kind.count);
            EXPECT_EQ((read.*kind.entities).size(), (lineByLine.*kind.entities).size());
        });
    }
}

TEST(WholeFileStorage, NothingIsSetAsideBeyondTwiceTheFile) {
    // The first sixteenth of a 32 MB file of one kind read. Short texts or
    // circles make lists many times the file; long lines of numbers lists
    // below twice the file, which get storage for all of it.
    const struct {
        const char* name;
        std::u16string_view line;
        bool setAside;
    } kKinds[] = {
        {"texts", u"ch 1 2 1 0 \"文字", false},
        {"circles", u"ci 1 2 3", false},
        {"lines", u" -38496.5226802743 5403.125 -40797.5226802743 6661.875", true},
    };
    constexpr std::size_t kFileBytes = 32u << 20;
    for (const auto& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TJGdata d;
        const std::size_t lineBytes = platform::EncodeAnsi(kind.line).size() + 2;
        // A sixteenth of 33,554,432 bytes is 2,097,152. "ci 1 2 3" with its CR LF takes 10 of
        // them, so 209,715 circles are read.
        const int linesRead = static_cast<int>(kFileBytes / 16 / lineBytes);
        for (int k = 0; k < linesRead; ++k) I::ParseLine(d, kind.line);
        ASSERT_EQ(d.EntN, linesRead);
        const std::size_t sizeBefore = d.EntNo.size();
        const std::size_t storageBefore = StorageBytes(d);

        // Told that a sixteenth has been read, the call has to expect 16 times the present counts.
        // The long lines take 56 bytes each, so 37,449 are read and 599,184 expected.
        jww::ReserveForWholeFile(d, 1.0 / 16, kFileBytes);
        EXPECT_EQ(d.EntN, linesRead);
        EXPECT_EQ(d.EntNo.size(), sizeBefore);
        if (kind.setAside) {
            EXPECT_GE(d.EntNo.capacity(), 16u * linesRead);
            EXPECT_GE(d.EntLine.capacity(), 16u * linesRead);
            // One chunk over per list for the rounding.
            EXPECT_LE(StorageBytes(d), 2 * kFileBytes + 16 * 1000 * sizeof(TJwwEntDim));
        } else {
            // It is all or nothing: where the estimate goes over the limit, no list gets even a
            // part of its storage.
            EXPECT_EQ(StorageBytes(d), storageBefore);
        }
    }
}

TEST(WholeFileStorage, StorageRefusedLeavesTheListAsItWas) {
    std::vector<TJwwEntLine> list;
    int count = 0;
    for (int k = 0; k < 1500; ++k) jww::AppendSlot(list, count).x1 = k;
    // A vector throws std::length_error when asked to reserve more than max_size(). That must not
    // leave ReserveSlots, and the 1500 entries must still stand in their 2000 slots.
    jww::ReserveSlots(list, list.max_size() + 1);
    EXPECT_EQ(list.size(), 2000u);
    EXPECT_EQ(list[1499].x1, 1499.0);
    // A request below the present size must not shrink the list.
    jww::ReserveSlots(list, 0);
    EXPECT_EQ(list.size(), 2000u);
}
