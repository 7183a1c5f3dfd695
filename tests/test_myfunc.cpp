// 0-based text helpers, byte widths, and the questions put to the platform.
#include <gtest/gtest.h>

#include <string>

#include "common/MyFunc.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"

namespace {

// Positions and lengths count UTF-16 code units, not characters: 😀 is the pair D83D DE00 and so
// has length 2.
TEST(TextLength, CountsCodeUnits) {
    EXPECT_EQ(TextLength(u""), 0);
    EXPECT_EQ(TextLength(u"abc"), 3);
    EXPECT_EQ(TextLength(U("文字")), 2);
    EXPECT_EQ(TextLength(U("😀")), 2);
}

TEST(TextCharAt, GivesOneCodeUnit) {
    EXPECT_EQ(TextCharAt(u"abc", 0), u"a");
    EXPECT_EQ(TextCharAt(u"abc", 2), u"c");
    // Index 1 lands on the low half of the pair, which comes back alone, so stepping by index can
    // yield half a character.
    EXPECT_EQ(TextCharAt(U("😀"), 1), std::u16string(1, u'\xDE00'));
    // Outside the text (a caller's error) gives "" rather than a crash.
    EXPECT_EQ(TextCharAt(u"abc", 3), u"");
    EXPECT_EQ(TextCharAt(u"abc", -1), u"");
}

// The text sought comes first and the text searched second; swapping them in the first check would
// give -1.
TEST(TextIndexOf, FindsTheFirstExactOccurrence) {
    EXPECT_EQ(TextIndexOf(u"lg", u"lgn"), 0);
    EXPECT_EQ(TextIndexOf(u"x", u"abc"), -1);
    EXPECT_EQ(TextIndexOf(u"b", u"abcb"), 1);
    EXPECT_EQ(TextIndexOf(u"B", u"abc"), -1);
    // An empty search text counts as not found, unlike std::u16string::find, which would return 0.
    EXPECT_EQ(TextIndexOf(u"", u"abc"), -1);
    EXPECT_EQ(TextIndexOf(u"abcd", u"abc"), -1);
}

struct ClipCase {
    const char16_t* text;
    int index;
    int count;  // -1000: TextFrom
    const char16_t* expected;
};

TEST(TextFromAndMid, ClipInsteadOfFailing) {
    // A negative index moves to 0 without using up the count: index -2 with count 3 gives "abc",
    // not "a". In the last row index + count exceeds the int range, so clipping must not depend on
    // that sum in an int.
    const ClipCase cases[] = {
        {u"abc", -1, -1000, u"abc"},
        {u"abc", 0, -1000, u"abc"},
        {u"abc", 1, -1000, u"bc"},
        {u"abc", 3, -1000, u""},
        {u"abc", 99, -1000, u""},
        {u"", 0, -1000, u""},
        {u"abcdef", -2, 3, u"abc"},
        {u"abc", 1, 10, u"bc"},
        {u"abc", 1, 1, u"b"},
        {u"abc", 0, 0, u""},
        {u"abc", 0, -1, u""},
        {u"abc", 3, 1, u""},
        {u"abc", 2, 2147483647, u"c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << Utf8(c.text) << " index " << c.index << " count " << c.count);
        // The marker is -1000 so that -1 stays usable as a real count, for which TextMid gives "".
        const std::u16string got = c.count == -1000 ? TextFrom(c.text, c.index) : TextMid(c.text, c.index, c.count);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(TextLeftBytes, TakesWhatFitsTheBudgetAndReportsWhereItStopped) {
    const std::u16string wide(255, u'字');
    const std::u16string narrow(255, u'a');
    // No call here can report -5, so the first check of next proves that it was written.
    int next = -5;
    // A wide character weighs 2, so 127 of them use 254 of the 255 and the spare 1 cannot hold
    // another.
    EXPECT_EQ(TextLeftBytes(wide, 0, 255, next), std::u16string(127, u'字'));
    EXPECT_EQ(next, 127);
    EXPECT_EQ(TextLeftBytes(narrow, 0, 255, next), narrow);
    EXPECT_EQ(next, 255);
    EXPECT_EQ(TextLeftBytes(narrow, 10, 0, next), u"");
    EXPECT_EQ(next, 10);
    EXPECT_EQ(TextLeftBytes(narrow, 255, 10, next), u"");
    EXPECT_EQ(next, 255);
    // A start beyond the end is handed back unchanged, not pulled back to the length of 255.
    EXPECT_EQ(TextLeftBytes(narrow, 300, 10, next), u"");
    EXPECT_EQ(next, 300);
}

TEST(TextLeftBytes, AWideCharacterEndsTheRunEvenWhenNarrowOnesWouldFit) {
    int next = 0;
    // "ab" uses 2 of 3; 字 would make it 4, so the run stops there and does not skip ahead to "c".
    EXPECT_EQ(TextLeftBytes(U("ab字cd"), 0, 3, next), u"ab");
    EXPECT_EQ(next, 2);
    // The weights are 1 + 2 + 1 = 4. next is an index into the whole text, hence 4, not the 3
    // units taken.
    EXPECT_EQ(TextLeftBytes(U("ab字cd"), 1, 4, next), U("b字c"));
    EXPECT_EQ(next, 4);
    // Half-width katakana weighs 1, a control character 2.
    EXPECT_EQ(TextLeftBytes(U("ｱｲ\tz"), 0, 3, next), U("ｱｲ"));
    EXPECT_EQ(next, 2);
}

// Each half weighs 2. A budget of 3 takes "a" and the high half (1 + 2), leaving next on the low
// half; a budget of 5 takes both halves. Joining consecutive pieces restores the pair.
TEST(TextLeftBytes, ASurrogatePairWeighsFourAndMayBeSplit) {
    const std::u16string text = U("a😀b");
    int next = 0;
    EXPECT_EQ(TextLeftBytes(text, 0, 3, next), text.substr(0, 2));
    EXPECT_EQ(next, 2);
    EXPECT_EQ(TextLeftBytes(text, 0, 5, next), text.substr(0, 3));
    EXPECT_EQ(next, 3);
}

// Blanks go from anywhere in the text, the full-width space included, but 0x7F stays even though
// IsHalfWidth rejects it.
TEST(TextStripBlanks, DropsBlanksAndControlCharacters) {
    EXPECT_EQ(TextStripBlanks(U("a\tb　c ")), u"abc");
    EXPECT_EQ(TextStripBlanks(U(" \r\n\x01 ")), u"");
    EXPECT_EQ(TextStripBlanks(U("全 角!~\x7f")), U("全角!~\x7f"));
    EXPECT_EQ(TextStripBlanks(u""), u"");
}

// The accepted ranges are 0x20 to 0x7E and 0xFF61 to 0xFF9F; each end is tested together with its
// neighbour just outside.
TEST(IsHalfWidth, PrintableAsciiAndHalfWidthKatakanaOnly) {
    struct Case {
        char16_t unit;
        bool expected;
    };
    const Case cases[] = {
        {0x0020, true},  {0x007E, true},  {0x007F, false}, {0x001F, false}, {0x0041, true},
        {0xFF61, true},  {0xFF9F, true},  {0xFF60, false}, {0xFFA0, false}, {0x3042, false},
        {0xD83D, false}, {0x00A5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << static_cast<int>(c.unit));
        EXPECT_EQ(IsHalfWidth(std::u16string(1, c.unit)), c.expected);
    }
    EXPECT_FALSE(IsHalfWidth(u""));
}

// 1 means a high surrogate (D800 to DBFF), 2 a low one (DC00 to DFFF) and 0 any other unit.
TEST(SurrogateKind, LooksAtTheFirstUnitOnly) {
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD800')), 1);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDBFF')), 1);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDC00')), 2);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xDFFF')), 2);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xD7FF')), 0);
    EXPECT_EQ(SurrogateKind(std::u16string(1, u'\xE000')), 0);
    EXPECT_EQ(SurrogateKind(U("😀")), 1);
    EXPECT_EQ(SurrogateKind(u"a\xDC00"), 0);
}

TEST(FileFound, TellsWhetherTheFileExists) {
    // The folder text ends with a separator, so file names are appended directly.
    const std::u16string folder = ScratchFolder("FileFound");
    EXPECT_FALSE(FileFound(u""));
    EXPECT_FALSE(FileFound(folder + u"missing.txt"));
    WriteBytes(folder + u"here.txt", "x");
    EXPECT_TRUE(FileFound(folder + u"here.txt"));
    WriteBytes(folder + U("日本語.txt"), "x");
    EXPECT_TRUE(FileFound(folder + U("日本語.txt")));
}

TEST(DeleteFileQuiet, DeletesAndReportsFalseForEverythingItCannotDelete) {
    const std::u16string folder = ScratchFolder("DeleteFileQuiet");
    EXPECT_FALSE(DeleteFileQuiet(u""));
    EXPECT_FALSE(DeleteFileQuiet(folder + u"missing.txt"));

    const std::u16string name = folder + U("消す.txt");
    WriteBytes(name, "x");
    EXPECT_TRUE(DeleteFileQuiet(name));
    EXPECT_FALSE(FileFound(name));
    // The file is already gone, so a repeated delete reports false.
    EXPECT_FALSE(DeleteFileQuiet(name));

    // A folder is not a file.
    EXPECT_FALSE(DeleteFileQuiet(folder.substr(0, folder.size() - 1)));
}

TEST(DeleteFileQuiet, RefusesPathsOf248UnitsOrMore) {
    const std::u16string folder = ScratchFolder("DeleteLong");
    // Pads the path to exactly 248 units: a folder of 60 gets 188 letters. A folder under 240
    // leaves at least 9, so cutting one off below still leaves a file name.
    const std::u16string atLimit = folder + std::u16string(248 - folder.size(), u'a');
    ASSERT_LT(folder.size(), 240u);
    WriteBytes(atLimit, "x");
    // Shows that the file exists, so the false that follows comes from the path's length and not
    // from a missing file.
    ASSERT_TRUE(FileFound(atLimit));
    EXPECT_FALSE(DeleteFileQuiet(atLimit));
    EXPECT_TRUE(FileFound(atLimit));

    const std::u16string belowLimit = atLimit.substr(0, 247);
    WriteBytes(belowLimit, "x");
    EXPECT_TRUE(DeleteFileQuiet(belowLimit));
}

TEST(DeleteFileQuiet, ANameWithANulIsMalformed) {
    const std::u16string folder = ScratchFolder("DeleteNul");
    // This is the file a reader stopping at the NUL would find, so it must survive the call.
    WriteBytes(folder + u"a", "x");
    // The NUL is added as a counted string because a plain literal would end at it.
    EXPECT_FALSE(DeleteFileQuiet(folder + u"a" + std::u16string(1, u'\0') + u"b"));
    EXPECT_TRUE(FileFound(folder + u"a"));
}

TEST(EscapePressed, FollowsTheKeyStateSeam) {
    bool held = true;
    // The lambda refers to the local variable, so changing held is enough to change the answer,
    // and the override must be cleared before held goes out of scope.
    platform::SetEscapeKeyOverride([&held] { return held; });
    EXPECT_TRUE(EscapePressed());
    held = false;
    EXPECT_FALSE(EscapePressed());
    platform::SetEscapeKeyOverride(nullptr);
    // The system's own answer, with its library loaded as a long job loads
    // it: nobody holds the key here.
    platform::ReadyEscapeKey();
    EXPECT_FALSE(EscapePressed());
}

}  // namespace
