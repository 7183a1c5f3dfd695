// The exchange file in each of its encodings and line ends gives the same
// model, read from the file or from its bytes; a file that cannot be
// decoded gives none.
#include <gtest/gtest.h>

#include <string>

#include "exchange/JwwGaibu.h"
#include "tests/support/TestSupport.h"

namespace {

// The same selection, in code page 932 with CR LF...
const std::string kShiftJis =
    "hq\r\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 10\r\n"
    "lg1\r\n"
    "lgn\x8a\xee\x8f\x80\x90\xfc\r\n"                               // 基準線
    "cn\"$<\x82\x6c\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4e>\r\n"  // ＭＳ ゴシック
    "cn0 3.5 3.5 0 2\r\n"
    "ch 10 20 1 0 \"\x93\xfa\x96\x7b\x8c\xea\x82\xcc\x95\xb6\x8e\x9a \xb6\xc0\xb6\xc5\r\n"  // 日本語の文字 ｶﾀｶﾅ
    " -5000 0 5000 0\r\n";

// ...and as text, with the line ends each other encoding gets.
std::u16string Text(const char16_t* lineEnd) {
    // The same eight lines as kShiftJis; a change to one has to be made in the other, or the
    // encodings no longer describe one selection.
    std::u16string text;
    for (const char16_t* line : {u"hq", u"hcw 2 2.5 3 4 5 6 7 8 9 10", u"lg1", u"lgn基準線",
                                 u"cn\"$<ＭＳ ゴシック>", u"cn0 3.5 3.5 0 2", u"ch 10 20 1 0 \"日本語の文字 ｶﾀｶﾅ",
                                 u" -5000 0 5000 0"}) {
        text += line;
        text += lineEnd;
    }
    return text;
}

// The result starts with the byte order mark, so a caller that wants bare text cuts two bytes off.
// For 基, U+57FA, little endian gives FA 57 and big endian 57 FA.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

// An ASSERT in here leaves just this helper, and the calling test goes on. They come before the
// indexing so that a short list is not read past its end.
void ExpectTheSelection(const TJGdata& d) {
    // hcw carries ten widths, and the tenth lands at index 10, so this list is counted from 1.
    EXPECT_EQ(d.Mojisyu[10].mw, 10.0);
    EXPECT_EQ(d.LGrpName[1], u"基準線");
    EXPECT_EQ(d.CurFont, u"<ＭＳ ゴシック>");
    EXPECT_EQ(d.CurMjs, 0);
    ASSERT_EQ(d.EntN, 2);
    ASSERT_EQ(d.EntTextN, 1);
    EXPECT_EQ(d.EntText[0].st, u"日本語の文字 ｶﾀｶﾅ");
    EXPECT_EQ(d.EntText[0].fo, u"<ＭＳ ゴシック>");
    EXPECT_EQ(d.EntText[0].mw, 3.5);
    EXPECT_EQ(d.EntText[0].att.LGrp, 1);
    ASSERT_EQ(d.EntLineN, 1);
    EXPECT_EQ(d.EntLine[0].x1, -5000.0);
    // The kinds in file order: the text (4) comes before the line (1).
    EXPECT_EQ(d.EntNo[0].yn, 4);
    EXPECT_EQ(d.EntNo[1].yn, 1);
}

struct Variant {
    const char* name;
    std::string bytes;
    // The expected MojiCode: true for UTF-8 with its mark, false for code page 932 and for both
    // UTF-16 forms.
    bool utf8;
};

}  // namespace

TEST(Encodings, EveryEncodingGivesTheSameModel) {
    const Variant variants[] = {
        {"code page 932, CR LF", kShiftJis, false},
        {"UTF-8 with mark, LF", "\xEF\xBB\xBF" + Utf8(Text(u"\n")), true},
        {"UTF-16 LE, CR", Utf16Bytes(Text(u"\r"), false), false},
        {"UTF-16 BE, CR LF", Utf16Bytes(Text(u"\r\n"), true), false},
    };
    const std::u16string path = ScratchFolder("encodings") + u"JWC_TEMP.TXT";
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        WriteBytes(path, v.bytes);
        // New objects for each variant, because a second read adds to what a model already holds.
        TJGdata fromFile, fromBytes;
        ASSERT_TRUE(fromFile.OpenTempFile(path));
        ASSERT_TRUE(fromBytes.OpenTempImage(v.bytes));
        for (const TJGdata* d : {&fromFile, &fromBytes}) {
            EXPECT_EQ(d->MojiCode, v.utf8);
            ExpectTheSelection(*d);
        }
    }
}

// Past a megabyte the file is mapped where the system can, its pieces are
// read from the file, and its lines are cut on a second thread: the model
// is still the one its bytes give, in every encoding; and a UTF-8 file
// damaged at its very end still reads nothing.
TEST(Encodings, ALargeFileGivesWhatItsBytesGive) {
    const std::string utf8Selection = Utf8(Text(u"\n"));
    // The selection is repeated many times but the mark may stand just once, at the start, so it
    // is cut off here and put back through the mark field.
    const std::string utf16Selection = Utf16Bytes(Text(u"\r\n"), false).substr(2);
    const struct {
        const char* name;
        std::string mark;
        const std::string& selection;
    } kLarge[] = {
        {"code page 932", "", kShiftJis},
        {"UTF-8 with mark", "\xEF\xBB\xBF", utf8Selection},
        {"UTF-16 LE", "\xFF\xFE", utf16Selection},
    };
    const std::u16string path = ScratchFolder("encodings-large") + u"JWC_TEMP.TXT";
    for (const auto& large : kLarge) {
        SCOPED_TRACE(large.name);
        std::string bytes = large.mark;
        int selections = 0;
        // Whole selections are added until the size reaches 3 << 20, or 3145728 bytes, so the
        // count differs by encoding while no line is cut in half.
        for (; bytes.size() < (3u << 20); ++selections) bytes += large.selection;
        WriteBytes(path, bytes);
        TJGdata fromFile, fromBytes;
        ASSERT_TRUE(fromFile.OpenTempFile(path));
        ASSERT_TRUE(fromBytes.OpenTempImage(bytes));
        for (const TJGdata* d : {&fromFile, &fromBytes}) {
            ASSERT_EQ(d->EntN, 2 * selections);
            ASSERT_EQ(d->EntTextN, selections);
            EXPECT_EQ(d->EntText[selections - 1].st, u"日本語の文字 ｶﾀｶﾅ");
            EXPECT_EQ(d->EntLine[selections - 1].x2, 5000.0);
            // The last entry in file order is a line, and its index within the lines is one less
            // than the number of selections.
            EXPECT_EQ(d->EntNo[2 * selections - 1].no, selections - 1);
        }
    }
    std::string damaged = "\xEF\xBB\xBF";
    while (damaged.size() < (3u << 20)) damaged += utf8Selection;
    // C3 opens a two-byte sequence, but 28 is no continuation byte. The valid megabytes before it
    // must leave no entities behind.
    WriteBytes(path, damaged + "\xC3\x28");
    TJGdata d;
    EXPECT_FALSE(d.OpenTempFile(path));
    EXPECT_EQ(d.EntN, 0);
}

TEST(Encodings, UndecodableFilesReadNothing) {
    // The UTF-16 rows hold NUL bytes, so their length, 11, is given by hand; that odd length is
    // what they test. The literals are split before the 5 because "\05" would be read as one octal
    // escape.
    const Variant variants[] = {
        {"invalid UTF-8 after the mark", "\xEF\xBB\xBFhk 5\r\nch 0 0 1 0 \"\xC3\x28\r\n", true},
        {"truncated UTF-8 sequence at the end", "\xEF\xBB\xBFhk 5\r\n\xE6\x97", true},
        {"UTF-16 LE of odd length", std::string("\xFF\xFEh\0k\0 \0" "5\0\n", 11), false},
        {"UTF-16 BE of odd length", std::string("\xFE\xFF\0h\0k\0 \0" "5\0", 11), false},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        TJGdata d;
        EXPECT_FALSE(d.OpenTempImage(v.bytes));
        // The model stays as constructed: neither the UTF-8 mark nor the readable hk 5 before the
        // damage may show.
        EXPECT_FALSE(d.MojiCode);
        EXPECT_EQ(d.Jikukaku, 0.0);
        EXPECT_EQ(d.EntN, 0);
    }
}

TEST(Encodings, MissingFileOrEmptyNameReadsNothing) {
    TJGdata d;
    EXPECT_FALSE(d.OpenTempFile(ScratchFolder("encodings-missing") + u"JWC_TEMP.TXT"));
    EXPECT_FALSE(d.OpenTempFile(u""));
    EXPECT_FALSE(d.MojiCode);
    EXPECT_EQ(d.ZumenXsize, 1189.0);
}

TEST(Encodings, EmptyFileReadsAsNoSelection) {
    const std::u16string path = ScratchFolder("encodings-empty") + u"JWC_TEMP.TXT";
    WriteBytes(path, "");
    TJGdata d;
    // Unlike a missing file, an empty one counts as read.
    EXPECT_TRUE(d.OpenTempFile(path));
    EXPECT_EQ(d.EntN, 0);
}

TEST(Encodings, MarkAloneStillSetsMojiCode) {
    TJGdata d;
    EXPECT_TRUE(d.OpenTempImage("\xEF\xBB\xBF"));
    EXPECT_TRUE(d.MojiCode);
}

TEST(Encodings, NulEndsTheTextAndLoneSurrogatesStay) {
    TJGdata d;
    // Length 13 takes in the NUL and the second line, six bytes plus one plus six. Reading stops
    // at the NUL, so hk 7 does not replace the 5.
    ASSERT_TRUE(d.OpenTempImage(std::string("hk 5\r\n\0hk 7\r\n", 13)));
    EXPECT_EQ(d.Jikukaku, 5.0);

    std::u16string text = u"ch 0 0 1 0 \"a";
    text += static_cast<char16_t>(0xD800);
    text += u"b\r\n";
    TJGdata lone;
    ASSERT_TRUE(lone.OpenTempImage(Utf16Bytes(text, false)));
    ASSERT_EQ(lone.EntTextN, 1);
    // Split before the b, which would otherwise be read as part of the hex escape.
    EXPECT_EQ(lone.EntText[0].st, std::u16string(u"a\xD800" u"b"));
}

TEST(Encodings, ReadingTwiceAppendsToTheModel) {
    TJGdata d;
    ASSERT_TRUE(d.OpenTempImage(kShiftJis));
    ASSERT_TRUE(d.OpenTempImage(kShiftJis));
    EXPECT_EQ(d.EntN, 4);
    EXPECT_EQ(d.EntNo[3].no, 1);
}
