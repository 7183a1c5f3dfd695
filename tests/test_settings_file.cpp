// The 79-line settings file: defaults, reading any shape of file, writing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/SettingsFile.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

namespace {

const std::string kMark = "\xEF\xBB\xBF";

// Size 0 x 0: the window opens at the size that shows all of it.
std::string DefaultFileBytes() {
    // Nine lines come first: four for the main window, two for the dialog and three tolerances.
    // The 70 zeros after them are the 60 values of JWWset and the 10 of JWCset, which makes 79.
    std::string bytes = kMark + "50\r\n50\r\n0\r\n0\r\n80\r\n80\r\n0.01\r\n0.01\r\n0.01\r\n";
    for (int i = 0; i < 70; ++i) bytes += "0\r\n";
    return bytes;
}

// Lines "1".."count", joined by end.
std::string NumberedLines(int count, const std::string& end) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += std::to_string(i) + end;
    return text;
}

void ExpectDefaults(const TK417Settings& s) {
    EXPECT_EQ(s.MainLeft, 50);
    EXPECT_EQ(s.MainTop, 50);
    EXPECT_EQ(s.MainWidth, 0);
    EXPECT_EQ(s.MainHeight, 0);
    EXPECT_EQ(s.DialogLeft, 80);
    EXPECT_EQ(s.DialogTop, 80);
    // Exact comparison is right here: the text 0.01 and the literal 0.01 convert to the same
    // double.
    EXPECT_EQ(s.Tolerances.S_P1, 0.01);
    EXPECT_EQ(s.Tolerances.S_P2, 0.01);
    EXPECT_EQ(s.Tolerances.S_P3, 0.01);
    for (double v : s.JWWset) EXPECT_EQ(v, 0.0);
    for (int v : s.JWCset) EXPECT_EQ(v, 0);
}

// Settings that differ from the defaults in each group of fields except the dialog position. A
// read into them shows whether the old values are really reset or merely left alone.
TK417Settings Dirty() {
    TK417Settings s;
    s.MainLeft = 999;
    s.Tolerances.S_P2 = 7.0;
    s.JWWset[30] = 5.0;
    s.JWCset[9] = 1;
    return s;
}

TEST(SettingsFile, DefaultsWrittenByteForByte) {
    const std::u16string path = ScratchFolder("settings-default") + u"k417.dat";
    ASSERT_TRUE(WriteSettingsFile(path, TK417Settings{}));
    EXPECT_EQ(ReadBytes(path), DefaultFileBytes());
}

TEST(SettingsFile, WrittenValuesReadBack) {
    const std::u16string path = ScratchFolder("settings-roundtrip") + u"k417.dat";
    TK417Settings s;
    s.MainLeft = -1200;
    s.MainTop = 7;
    s.MainWidth = 1000;
    s.MainHeight = 800;
    s.DialogLeft = -3;
    // The largest 32-bit int, to show that it passes through the text without overflow.
    s.DialogTop = 2147483647;
    s.Tolerances.S_P1 = 0.25;
    // A third has no finite decimal form, so it shows the rounding of the written text: it comes
    // back as 0.333333333333333 and not as the value that went in.
    s.Tolerances.S_P2 = 1.0 / 3.0;
    s.Tolerances.S_P3 = 0.0;
    // The values run from -40 to 48.5 in steps of 1.5. Multiples of one half are exact in binary
    // and short in decimal, so they must come back unchanged.
    for (int i = 0; i < 60; ++i) s.JWWset[i] = i * 1.5 - 40.0;
    for (int i = 0; i < 10; ++i) s.JWCset[i] = i % 2;
    ASSERT_TRUE(WriteSettingsFile(path, s));

    TK417Settings back = Dirty();
    ASSERT_TRUE(ReadSettingsFile(path, back));
    EXPECT_EQ(back.MainLeft, -1200);
    EXPECT_EQ(back.DialogTop, 2147483647);
    EXPECT_EQ(back.Tolerances.S_P1, 0.25);
    EXPECT_EQ(back.Tolerances.S_P2, 0.333333333333333);  // 15 digits on the way
    for (int i = 0; i < 60; ++i) EXPECT_EQ(back.JWWset[i], i * 1.5 - 40.0) << i;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(back.JWCset[i], i % 2) << i;
    // Thirteen bytes are 3 for the mark, 7 for "-1200" with its CR LF and 3 for "7" with its own.
    EXPECT_EQ(ReadBytes(path).substr(0, 13), kMark + "-1200\r\n7\r\n");
}

TEST(SettingsFile, MissingOrUnreadableFileLeavesDefaults) {
    const std::u16string folder = ScratchFolder("settings-missing");
    // The mark announces UTF-8, but the bytes FF and FE never occur in it. The valid 12 on the
    // first line must not be kept either: the file is refused whole and MainLeft is 50 again.
    WriteBytes(folder + u"broken.dat", kMark + "12\r\n\xFF\xFE\r\n");
    std::filesystem::create_directory(std::filesystem::path(folder + u"folder.dat"));
    for (const std::u16string name : {u"none.dat", u"broken.dat", u"folder.dat"}) {
        SCOPED_TRACE(Utf8(name));
        TK417Settings s = Dirty();
        EXPECT_FALSE(ReadSettingsFile(folder + name, s));
        ExpectDefaults(s);
    }
}

TEST(SettingsFile, ShortFileKeepsDefaultsForMissingLines) {
    const std::u16string path = ScratchFolder("settings-short") + u"k417.dat";
    // The nine lines end before JWWset. Reading into Dirty() shows that the missing 70 values are
    // set to their defaults, as JWWset[30] was 5 and JWCset[9] was 1.
    WriteBytes(path, "10\r\n20\r\n300\r\n400\r\n30\r\n40\r\n0.5\r\n0.6\r\n0.7\r\n");
    TK417Settings s = Dirty();
    ASSERT_TRUE(ReadSettingsFile(path, s));
    EXPECT_EQ(s.MainLeft, 10);
    EXPECT_EQ(s.MainHeight, 400);
    EXPECT_EQ(s.DialogTop, 40);
    EXPECT_EQ(s.Tolerances.S_P1, 0.5);
    EXPECT_EQ(s.Tolerances.S_P3, 0.7);
    for (double v : s.JWWset) EXPECT_EQ(v, 0.0);
    for (int v : s.JWCset) EXPECT_EQ(v, 0);
}

TEST(SettingsFile, LinesAfterThe79thAreIgnored) {
    const std::u16string path = ScratchFolder("settings-long") + u"k417.dat";
    std::string text;
    for (int i = 1; i <= 69; ++i) text += std::to_string(i) + "\r\n";
    for (int i = 70; i <= 79; ++i) text += "0\r\n";
    for (int i = 80; i <= 85; ++i) text += "abc\r\n";
    WriteBytes(path, text);
    TK417Settings s;
    ASSERT_TRUE(ReadSettingsFile(path, s));
    EXPECT_EQ(s.MainLeft, 1);
    EXPECT_EQ(s.Tolerances.S_P1, 7.0);
    EXPECT_EQ(s.JWWset[0], 10.0);
    EXPECT_EQ(s.JWWset[59], 69.0);
    for (int v : s.JWCset) EXPECT_EQ(v, 0);
}

// A line that is not a number gives 0, not the default.
TEST(SettingsFile, InvalidNumbersGiveZero) {
    const std::u16string path = ScratchFolder("settings-invalid") + u"k417.dat";
    // A leading space is accepted, so " 60" gives 60, but a trailing one makes "320 " invalid. An
    // empty line, a decimal comma and letters give 0 as well. MainLeft and S_P1 tell this apart
    // from falling back, since their defaults are 50 and 0.01.
    WriteBytes(path, "abc\r\n 60\r\n320 \r\n\r\n80\r\n80\r\n1,5\r\n0.01\r\nx\r\n2.5\r\n");
    TK417Settings s;
    ASSERT_TRUE(ReadSettingsFile(path, s));
    EXPECT_EQ(s.MainLeft, 0);
    EXPECT_EQ(s.MainTop, 60);
    EXPECT_EQ(s.MainWidth, 0);
    EXPECT_EQ(s.MainHeight, 0);
    EXPECT_EQ(s.Tolerances.S_P1, 0.0);
    EXPECT_EQ(s.Tolerances.S_P2, 0.01);
    EXPECT_EQ(s.Tolerances.S_P3, 0.0);
    EXPECT_EQ(s.JWWset[0], 2.5);
}

// The window ticks a box for any non-zero value; the rule wants 1.
TEST(SettingsFile, NonZeroFlagsCountAsTicked) {
    const std::u16string path = ScratchFolder("settings-flags") + u"k417.dat";
    std::string text;
    for (int i = 1; i <= 69; ++i) text += "0\r\n";
    // "$10" is read as a hexadecimal number and so counts as set. "abc" and the empty line are not
    // numbers and give 0, like the plain zeros. Whatever the non-zero value, negative or large, 1
    // is stored.
    for (const char* flag : {"1", "7", "-1", "$10", "0", "abc", "", "000", "2147483647", "0x0"})
        text += std::string(flag) + "\r\n";
    WriteBytes(path, text);
    TK417Settings s;
    ASSERT_TRUE(ReadSettingsFile(path, s));
    const int expected[10] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(s.JWCset[i], expected[i]) << "flag of type " << i + 1;
}

TEST(SettingsFile, AnyMarkAndLineEndReads) {
    const std::string lines = NumberedLines(9, "\n");
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char c : ascii) {
            // The braces make a string of two characters, so the zero byte is kept. Each ASCII
            // character becomes one UTF-16 unit, with the zero first in big-endian order.
            bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return bytes;
    };
    struct Row {
        const char* name;
        std::string bytes;
    };
    const Row rows[] = {
        {"UTF-8 with mark, CR LF", kMark + NumberedLines(9, "\r\n")},
        {"no mark, LF", lines},
        {"no mark, CR", NumberedLines(9, "\r")},
        {"mixed line ends", "1\r\n2\n3\r4\r\n5\n6\r7\r\n8\n9"},
        {"no end after the last line", NumberedLines(8, "\r\n") + "9"},
        {"UTF-16 LE", utf16(NumberedLines(9, "\r\n"), false)},
        {"UTF-16 BE", utf16(lines, true)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string path = ScratchFolder("settings-marks") + u"k417.dat";
        WriteBytes(path, row.bytes);
        TK417Settings s;
        ASSERT_TRUE(ReadSettingsFile(path, s));
        EXPECT_EQ(s.MainLeft, 1);
        EXPECT_EQ(s.MainHeight, 4);
        EXPECT_EQ(s.DialogTop, 6);
        EXPECT_EQ(s.Tolerances.S_P1, 7.0);
        EXPECT_EQ(s.Tolerances.S_P3, 9.0);
        EXPECT_EQ(s.JWWset[0], 0.0);
    }
}

// A failed write must not cost the user the ranges saved last time.
TEST(SettingsFile, FailedWriteKeepsTheEarlierFile) {
    for (const NamedWriteFault& f : kWriteFaults) {
        SCOPED_TRACE(f.name);
        const std::u16string folder = ScratchFolder("settings-fault");
        const std::u16string path = folder + u"k417.dat";
        // Written before the fault is set, so that there is an intact file to lose.
        ASSERT_TRUE(WriteSettingsFile(path, EarlierSettings()));
        const std::string before = ReadBytes(path);

        platform::SetWriteFault(f.fault);
        const bool written = WriteSettingsFile(path, LaterSettings());
        // Turned off before the checks, so that the next round can prepare its folder and write
        // its first file.
        platform::SetWriteFault(platform::WriteFault::None);

        EXPECT_FALSE(written);
        EXPECT_EQ(ReadBytes(path), before);
        // One name means that k417.dat is there and no temporary file is left beside it.
        EXPECT_EQ(FolderNames(folder).size(), 1u);
    }
}

TEST(SettingsFile, WriteIntoMissingFolderFailsWithoutLeavingAnything) {
    const std::u16string folder = ScratchFolder("settings-nofolder");
    // The folder path ends in the separator, so its last character supplies the one needed after
    // "missing".
    const std::u16string path = folder + u"missing" + folder.back() + u"k417.dat";
    EXPECT_FALSE(WriteSettingsFile(path, TK417Settings{}));
    EXPECT_EQ(FolderNames(folder).size(), 0u);
}

}  // namespace
