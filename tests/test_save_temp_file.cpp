// Saving the output buffer as the host's JWC_TEMP.TXT: the bytes in each
// encoding, and that a failed save leaves the host's old file exactly as it
// was (its "hq" answer means "nothing done"), with no stray temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// The UTF-8 byte order mark. A saved file is expected to start with it when MojiCode is true and
// to have no mark otherwise.
const std::string kMark = "\xEF\xBB\xBF";

class SaveTempFile : public testing::Test {
protected:
    // Each test works in a folder named after itself. The checks with FolderNames compare the
    // whole content of that folder, so they rely on it starting empty. The folder path ends in a
    // separator, which is why a file name can simply be appended.
    void SetUp() override {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        folder = ScratchFolder(std::string("save-") + info->name());
        fn = folder + u"JWC_TEMP.TXT";
    }
    // The write fault is set outside the fixture, so it would outlive the test. A failing ASSERT
    // leaves a test body at once, but TearDown still runs and keeps the fault from reaching the
    // next test.
    void TearDown() override { platform::SetWriteFault(platform::WriteFault::None); }

    void Buffer(const std::vector<std::string>& lines) {
        // Lines go in without a line end; saving adds CR LF to each of them.
        for (const std::string& line : lines) d.SendMem(U(line));
    }

    TJGdata d;
    std::u16string folder;
    std::u16string fn;
};

TEST_F(SaveTempFile, EmptyBufferSavesTheNothingDoneLine) {
    for (bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
        // The same empty buffer is saved twice under one name, so the second round also replaces
        // the file of the first.
        d.MojiCode = utf8;
        ASSERT_TRUE(d.SaveTempFile(fn));
        EXPECT_EQ(ReadBytes(fn), (utf8 ? kMark : "") + "hq\r\n");
    }
}

TEST_F(SaveTempFile, Utf8HasTheMarkAndCrLfAfterEveryLine) {
    d.MojiCode = true;
    // The last element is an empty line, not an empty buffer: it must come out as a bare CR LF,
    // which is why the expected bytes end in two of them.
    Buffer({"hd", "cn\"$<ＭＳ ゴシック>", "ch 0 0 1 0 \"日本語 é 😀", ""});
    ASSERT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(ReadBytes(fn), kMark + "hd\r\ncn\"$<ＭＳ ゴシック>\r\nch 0 0 1 0 \"日本語 é 😀\r\n\r\n");
}

TEST_F(SaveTempFile, AnsiIsShiftJisWithOneQuestionMarkPerUnmappableCharacter) {
    d.MojiCode = false;
    Buffer({"hd", "cn\"$<ＭＳ ゴシック>", "ch 0 0 1 0 \"日本語", "é", "a😀b"});
    // Sent as UTF-16 directly, because valid UTF-8 cannot express half a surrogate pair.
    d.SendMem(std::u16string(u"x\xD800y"));  // a lone surrogate
    ASSERT_TRUE(d.SaveTempFile(fn));
    // The escapes are the Shift_JIS bytes of the Japanese characters, two for each. ASCII
    // characters, the space in the font name among them, stay single bytes.
    EXPECT_EQ(ReadBytes(fn), std::string("hd\r\n"
                                         "cn\"$<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>\r\n"
                                         "ch 0 0 1 0 \"\x93\xFA\x96\x7B\x8C\xEA\r\n"
                                         "?\r\n"
                                         "a?b\r\n"
                                         "x?y\r\n"));
}

TEST_F(SaveTempFile, ThousandAndOneLinesInOrder) {
    std::string expected;
    for (int i = 1; i <= 1001; ++i) {
        // The number in each line makes a lost, doubled or swapped line visible in the comparison.
        // MojiCode is left at its default, for which no mark is expected.
        d.SendMem(U("ci 0 0 ") + IntToText(i));
        expected += "ci 0 0 " + Utf8(IntToText(i)) + "\r\n";
    }
    ASSERT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(ReadBytes(fn), expected);
}

TEST_F(SaveTempFile, BufferSurvivesAndSavesTheSameTwice) {
    Buffer({"hd", "lg0"});
    ASSERT_TRUE(d.SaveTempFile(fn));
    const std::string first = ReadBytes(fn);
    // Saving must neither empty the buffer nor add to it. Lines count from 0, so t_Mem[1] is the
    // second one.
    EXPECT_EQ(d.t_MemN, 2);
    EXPECT_EQ(d.t_Mem[1], U("lg0"));
    ASSERT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(ReadBytes(fn), first);
    EXPECT_EQ(first, "hd\r\nlg0\r\n");
}

TEST_F(SaveTempFile, ReplacesALongerExistingFileWhole) {
    // The old content is longer than the new, so writing over it without cutting it off would
    // leave its tail after "hd".
    WriteBytes(fn, "hq\r\nfile=\r\nhk 0\r\n and much more of the host's file\r\n");
    Buffer({"hd"});
    ASSERT_TRUE(d.SaveTempFile(fn));
    EXPECT_EQ(ReadBytes(fn), "hd\r\n");
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

TEST_F(SaveTempFile, FailedCreateWriteOrReplaceLeavesTheOldFileAndNoTemporary) {
    const std::string old = "hq\r\nfile=\r\nhk 0\r\n";
    Buffer({"hd", "lg0"});
    for (const NamedWriteFault& f : kWriteFaults) {
        SCOPED_TRACE(f.name);
        // The successful save at the end of each round has replaced the file, so the old content
        // has to be put back before the next fault.
        WriteBytes(fn, old);
        platform::SetWriteFault(f.fault);
        EXPECT_FALSE(d.SaveTempFile(fn));
        // The fault has to be off before the later save in this round, which is expected to
        // succeed.
        platform::SetWriteFault(platform::WriteFault::None);
        EXPECT_EQ(ReadBytes(fn), old);
        EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
        // The buffer survives the failure and a later save writes all of it.
        EXPECT_EQ(d.t_MemN, 2);
        ASSERT_TRUE(d.SaveTempFile(fn));
        EXPECT_EQ(ReadBytes(fn), "hd\r\nlg0\r\n");
    }
}

TEST_F(SaveTempFile, FailedSaveWithoutAnOldFileLeavesNothing) {
    // The buffer is empty here, but a save would still have the "hq" line to write, so every fault
    // has something to hit. The faults need no reset between rounds because each round sets its
    // own.
    for (const NamedWriteFault& f : kWriteFaults) {
        SCOPED_TRACE(f.name);
        platform::SetWriteFault(f.fault);
        EXPECT_FALSE(d.SaveTempFile(fn));
        EXPECT_TRUE(FolderNames(folder).empty());
    }
}

TEST_F(SaveTempFile, MissingFolderFails) {
    // The save must not create the missing folder either, so the scratch folder has to stay empty.
    EXPECT_FALSE(d.SaveTempFile(folder + u"missing/JWC_TEMP.TXT"));
    EXPECT_TRUE(FolderNames(folder).empty());
}

TEST_F(SaveTempFile, TargetThatIsAFolderFailsAndStays) {
    // A folder occupies the target name. Replacing must fail without removing it, and the one name
    // expected at the end is that folder.
    fs::create_directory(fs::path(fn));
    Buffer({"hd"});
    EXPECT_FALSE(d.SaveTempFile(fn));
    EXPECT_TRUE(fs::is_directory(fs::path(fn)));
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

TEST_F(SaveTempFile, ReadOnlyFolderLeavesTheOldFileAndNoTemporary) {
    const std::string old = "hq\r\n";
    WriteBytes(fn, old);
    const fs::path dir(folder);
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // Creating or renaming a file needs write permission on the folder, not on the file, so this
    // is what makes the save fail.
    fs::permissions(dir, writable, fs::perm_options::remove);
    const fs::path probe = dir / "probe";
    // Whether the removal has any effect is found by trying to create a file. The stream is a
    // temporary that closes at the end of this statement, so the probe can be removed afterwards.
    bool enforced = !std::ofstream(probe).is_open();
    if (!enforced) {
        fs::remove(probe);
        // The permission is given back before skipping, since GTEST_SKIP returns from the test and
        // would leave a folder that is hard to clean up.
        fs::permissions(dir, writable, fs::perm_options::add);
        GTEST_SKIP() << "this OS or user (root; Windows ignores it on folders) may create files "
                        "in a read-only folder, so there is no failure to observe";
    }
    Buffer({"hd"});
    EXPECT_FALSE(d.SaveTempFile(fn));
    // Given back before the checks. The EXPECT above does not end the test when it fails, so this
    // line is still reached.
    fs::permissions(dir, writable, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(fn), old);
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

// POSIX replaces a read-only file by renaming over it; Windows refuses. Either
// way the file holds exactly the old or exactly the new content, and the
// result says which.
TEST_F(SaveTempFile, ReadOnlyFileIsReplacedWholeOrNotAtAll) {
    const std::string old = "hq\r\n";
    WriteBytes(fn, old);
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions(fs::path(fn), writable, fs::perm_options::remove);
    Buffer({"hd"});
    bool saved = d.SaveTempFile(fn);
    // Changing the permissions of a missing path throws, which would hide the real failure if the
    // save had lost the file.
    if (fs::exists(fs::path(fn))) fs::permissions(fs::path(fn), writable, fs::perm_options::add);
    EXPECT_EQ(ReadBytes(fn), saved ? "hd\r\n" : old);
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

// ---- Saving while sending ---------------------------------------------------

// A selection whose answer is a few megabytes, so that it reaches the file
// in several pieces, with entities the entity commands drop between the
// others: their "z" flags must not reach the file either.
std::string LargeSelection() {
    // The 60000 entities fall evenly into four kinds, 15000 of each. The dotted texts supply most
    // of the volume, at over 100 bytes apiece.
    std::string text = "hq\r\nlg0\r\nly0\r\n";
    for (int i = 0; i < 60000; ++i) {
        const std::string n = std::to_string(i);
        text += "lc" + std::to_string(i % 5 + 1) + "\r\n";
        switch (i % 4) {
            case 0: text += " " + n + " 0 " + n + ".5 10\r\n"; break;
            case 1: text += "z1\r\nz3\r\n 5 5 5 5\r\n"; break;  // coincident ends: dropped
            case 2: text += "ci " + n + " 1 2.25\r\n"; break;
            // The escapes are two characters in Shift_JIS, so the UTF-8 round has to convert them.
            // The space after \x7b also ends the escape. No text contains the letter z, so a "z"
            // in the output could only come from a flag.
            case 3: text += "ch " + n + " 2 1 0 \"\x93\xfa\x96\x7b " + n + std::string(80, '.') + "\r\n"; break;
        }
    }
    return text;
}

// Both ways of saving go through this one function, so any difference between the files comes from
// the saving and not from what was sent.
void SendSelection(TJGdata& d) {
    d.SendMem(u"hd");
    d.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
}

TEST_F(SaveTempFile, SendingStraightToTheFileWritesWhatSavingAfterwardsWrites) {
    const std::string input = LargeSelection();
    for (bool utf8 : {false, true}) {
        SCOPED_TRACE(utf8 ? "UTF-8" : "ANSI");
        TJGdata plain;
        // Two objects with the same input: plain collects the whole answer before saving, sending
        // writes it out while the callback is still producing lines.
        TJGdata sending;
        for (TJGdata* jg : {&plain, &sending}) {
            ASSERT_TRUE(jg->OpenTempImage(input));
            jg->MojiCode = utf8;
            jg->S_Init();
        }
        SendSelection(plain);
        ASSERT_TRUE(plain.SaveTempFile(folder + u"plain.txt"));
        ASSERT_TRUE(sending.SaveTempFileWhileSending(fn, [&] { SendSelection(sending); }));
        const std::string expected = ReadBytes(folder + u"plain.txt");
        // At least 2 MiB (2 << 20 = 2097152 bytes) is demanded, so that the test cannot pass on an
        // answer too small to be written in pieces.
        EXPECT_GT(expected.size(), 2u << 20);
        EXPECT_EQ(expected.find("z"), std::string::npos);
        EXPECT_EQ(ReadBytes(fn), expected);
        // Unlike SaveTempFile, which keeps the buffer, saving while sending leaves it empty.
        EXPECT_EQ(sending.t_MemN, 0);
    }
}

// Lines buffered before come first; an answer of no lines is "hq".
TEST_F(SaveTempFile, WhileSendingTheBufferedLinesComeFirst) {
    // The "hq" line may appear only if both lists are empty. The second row has buffered lines but
    // sends none, and must not get it.
    const struct {
        std::vector<std::string> buffered, sent;
        std::string saved;
    } rows[] = {
        {{}, {}, "hq\r\n"},
        {{"hd"}, {}, "hd\r\n"},
        {{}, {"hd", "lg1"}, "hd\r\nlg1\r\n"},
        {{"hd", "lg1"}, {"ly2"}, "hd\r\nlg1\r\nly2\r\n"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.saved);
        TJGdata jg;
        for (const std::string& line : row.buffered) jg.SendMem(U(line));
        ASSERT_TRUE(jg.SaveTempFileWhileSending(fn, [&] {
            for (const std::string& line : row.sent) jg.SendMem(U(line));
        }));
        EXPECT_EQ(ReadBytes(fn), row.saved);
        EXPECT_EQ(jg.t_MemN, 0);
    }
}

// Escape throws away what was sent, the megabytes already written to the
// file too; what is saved is what the buffer kept whole would save.
TEST_F(SaveTempFile, EscapeWhileSendingSavesWhatTheWholeBufferWould) {
    const std::string input = LargeSelection();
    TJGdata plain;
    for (TJGdata* jg : {&plain, &d}) {
        ASSERT_TRUE(jg->OpenTempImage(input));
        jg->S_Init();
        jg->CurLay = 3;  // the host's own layer comes back after the stop
    }
    // Asked from both writers of a large answer at once.
    std::atomic<int> asked{0};
    // The increment is atomic, so each call gets its own number and exactly one of them sees 400,
    // even with two threads asking.
    platform::SetEscapeKeyOverride([&] { return ++asked == 400; });  // two thirds in
    SendSelection(plain);
    ASSERT_TRUE(plain.SaveTempFile(folder + u"plain.txt"));
    // Counting starts again, so the second run is stopped at the same number of questions as the
    // first.
    asked = 0;
    // The result is kept and asserted only after the override is gone, because a failing ASSERT
    // returns at once and the override refers to the local counter.
    const bool saved = d.SaveTempFileWhileSending(fn, [&] { SendSelection(d); });
    platform::SetEscapeKeyOverride(nullptr);
    ASSERT_TRUE(saved);
    // Proves that the stop really happened in the second run; with fewer questions Escape would
    // never have been reported.
    EXPECT_GE(asked, 400);
    // Even the "hd" sent first is gone. Only the line that restores layer 3 remains.
    EXPECT_EQ(ReadBytes(fn), "ly3\r\n");
    EXPECT_EQ(ReadBytes(fn), ReadBytes(folder + u"plain.txt"));
}

TEST_F(SaveTempFile, FailedWriteWhileSendingLeavesTheOldFileAndNoTemporary) {
    const std::string old = "hq\r\nfile=\r\nhk 0\r\n";
    ASSERT_TRUE(d.OpenTempImage(LargeSelection()));
    for (const NamedWriteFault& f : kWriteFaults) {
        SCOPED_TRACE(f.name);
        // The input is opened once, but the sending state is set up afresh for each fault, as the
        // previous round ended in a failed save.
        d.S_Init();
        WriteBytes(fn, old);
        platform::SetWriteFault(f.fault);
        EXPECT_FALSE(d.SaveTempFileWhileSending(fn, [&] { SendSelection(d); }));
        platform::SetWriteFault(platform::WriteFault::None);
        EXPECT_EQ(ReadBytes(fn), old);
        EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
    }
}

}  // namespace
