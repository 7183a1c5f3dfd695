// The platform layer's files and paths: replacing a file in one step, writing
// text lines, taking paths apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/HeapReserve.h"
#endif

namespace {

// Fixture for the replace tests that may set a write fault. The fault lives in the platform layer
// and not in the fixture object, so it would outlast the test that set it. TearDown runs even
// after a failed ASSERT has ended a test early, which keeps one test's fault from making the
// writes of the next one fail.
class ReplaceFileTest : public testing::Test {
protected:
    void TearDown() override { platform::SetWriteFault(platform::WriteFault::None); }
};

TEST_F(ReplaceFileTest, CreatesANewFile) {
    const std::u16string folder = ScratchFolder("ReplaceCreates");
    const std::u16string path = folder + U("新しい.txt");
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "fresh\r\n"));
    EXPECT_EQ(ReadBytes(path), "fresh\r\n");
    // The whole listing is compared, so a temporary file left beside the new one would show up as
    // a second name.
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"新しい.txt"});
}

TEST_F(ReplaceFileTest, ReplacesTheWholeContent) {
    const std::u16string folder = ScratchFolder("ReplaceReplaces");
    const std::u16string path = folder + u"JWC_TEMP.TXT";
    // The old content is far longer than the new: writing over it in place without cutting the
    // file would leave 99995 of the old bytes after "short".
    WriteBytes(path, std::string(100000, 'o'));
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "short"));
    EXPECT_EQ(ReadBytes(path), "short");
    // Empty content is a valid replacement and must give an empty file, not count as nothing to
    // do.
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, ""));
    EXPECT_EQ(ReadBytes(path), "");
    EXPECT_EQ(FolderNames(folder).size(), 1u);
}

// Not waiting for the disk changes nothing a reader can see.
TEST_F(ReplaceFileTest, EachFaultLeavesTheOldFileAndNoTemporaryFile) {
    for (const auto durability : {platform::Durability::Synced, platform::Durability::Unsynced}) {
        const std::string kind = durability == platform::Durability::Synced ? "synced" : "unsynced";
        for (const NamedWriteFault& f : kWriteFaults) {
            SCOPED_TRACE(kind + " " + f.name);
            // Each pair of durability and fault gets a folder of its own, so a file left behind by
            // one round cannot be mistaken for another's.
            const std::u16string folder = ScratchFolder("ReplaceFault-" + kind + "-" + f.name);
            const std::u16string path = folder + u"JWC_TEMP.TXT";
            WriteBytes(path, "old content\r\n");
            platform::SetWriteFault(f.fault);
            EXPECT_FALSE(platform::ReplaceFileAtomically(path, std::string(300000, 'n'), durability));
            // Cleared within the round, since the fault would otherwise still be in force for the
            // replacement after the loop, which has to succeed.
            platform::SetWriteFault(platform::WriteFault::None);
            EXPECT_EQ(ReadBytes(path), "old content\r\n");
            EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
        }
        // The same call without a fault succeeds for this durability, which shows that the
        // failures above come from the faults and not from the size or the arguments.
        const std::u16string path = ScratchFolder("ReplaceWhole-" + kind) + u"JWC_TEMP.TXT";
        WriteBytes(path, "old content\r\n");
        ASSERT_TRUE(platform::ReplaceFileAtomically(path, std::string(300000, 'n'), durability));
        EXPECT_EQ(ReadBytes(path), std::string(300000, 'n'));
    }
}

TEST_F(ReplaceFileTest, AFaultOnANewFileLeavesNothing) {
    const std::u16string folder = ScratchFolder("ReplaceFaultNew");
    // With no old file to fall back on, a failure must leave neither the final name nor a
    // temporary one.
    platform::SetWriteFault(platform::WriteFault::Write);
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder + u"new.txt", "content"));
    EXPECT_TRUE(FolderNames(folder).empty());
}

TEST_F(ReplaceFileTest, AProducerThatThrowsLeavesTheOldFileAndNoTemporaryFile) {
    const std::u16string folder = ScratchFolder("ReplaceThrows");
    const std::u16string path = folder + u"JWC_TEMP.TXT";
    WriteBytes(path, "old content\r\n");
    // The exception has to reach the caller unchanged in type, and the half-written replacement
    // has to be removed on the way out. The producer writes before it throws so that there is
    // something to remove.
    EXPECT_THROW(platform::ReplaceFileAtomicallyWith(path,
                                                     [](platform::ByteWriter& file) -> bool {
                                                         file.Write("part of the new");
                                                         throw std::runtime_error("stop");
                                                     }),
                 std::runtime_error);
    EXPECT_EQ(ReadBytes(path), "old content\r\n");
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}

TEST_F(ReplaceFileTest, AMissingFolderFails) {
    const std::u16string folder = ScratchFolder("ReplaceNoFolder");
    // ScratchFolder's result ends in a separator, so folder.back() supplies the right one for the
    // platform. The parent "absent" does not exist, and the call reports failure for it.
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder + u"absent" + folder.back() + u"x.txt", "x"));
    EXPECT_FALSE(platform::ReplaceFileAtomically(u"", "x"));
}

TEST_F(ReplaceFileTest, AFolderInTheWayIsNotReplaced) {
    const std::u16string folder = ScratchFolder("ReplaceOverFolder");
    std::filesystem::create_directory(std::filesystem::path(folder + u"sub"));
    // The target name belongs to a folder, even an empty one. The call must fail, keep the folder
    // and take its own temporary file away again.
    EXPECT_FALSE(platform::ReplaceFileAtomically(folder + u"sub", "x"));
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"sub"});
}

TEST_F(ReplaceFileTest, AReadOnlyFileIsLeftAlone) {
    const std::u16string folder = ScratchFolder("ReplaceReadOnly");
    const std::u16string path = folder + u"locked.txt";
    WriteBytes(path, "kept");
    // Only the file loses its write permission, not the folder. On POSIX a rename onto the file
    // needs just the folder's permission and would go through, so the refusal cannot be left to
    // the rename alone.
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::group_read |
                                                                   std::filesystem::perms::others_read);
    EXPECT_FALSE(platform::ReplaceFileAtomically(path, "new"));
    EXPECT_EQ(ReadBytes(path), "kept");
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"locked.txt"});
    // Write permission is given back because Windows refuses to delete a read-only file, which
    // would get in the way of clearing the scratch folder.
    std::filesystem::permissions(std::filesystem::path(path), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

#ifndef _WIN32
TEST_F(ReplaceFileTest, KeepsThePermissionsOfTheReplacedFile) {
    const std::u16string folder = ScratchFolder("ReplaceKeepsMode");
    const std::u16string path = folder + u"mode.txt";
    WriteBytes(path, "old");
    const std::string native = Utf8(path);
    // Mode 0640 is neither the 0644 a new file gets under the common umask 022 nor the 0600 of a
    // file from mkstemp, so a replacement that kept its own mode would be noticed.
    ASSERT_EQ(chmod(native.c_str(), 0640), 0);
    ASSERT_TRUE(platform::ReplaceFileAtomically(path, "new"));
    struct stat info {};
    ASSERT_EQ(stat(native.c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permission bits together with
    // set-user-ID, set-group-ID and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(ReplaceFileTest, AReadOnlyFolderRefusesTheWrite) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, where permission bits do not stop writes; the fault seam covers this";
    }
    const std::u16string folder = ScratchFolder("ReplaceReadOnlyFolder");
    const std::u16string path = folder + u"JWC_TEMP.TXT";
    WriteBytes(path, "old");
    const std::string nativeFolder = Utf8(folder);
    // Mode 0555 still lets the folder be listed and entered, but no name in it can be created,
    // renamed or removed. The file itself stays writable, so the refusal comes from the folder.
    ASSERT_EQ(chmod(nativeFolder.c_str(), 0555), 0);
    EXPECT_FALSE(platform::ReplaceFileAtomically(path, "new"));
    // Restored before the checks, so that the folder can be cleared again even if one of them
    // fails.
    chmod(nativeFolder.c_str(), 0755);
    EXPECT_EQ(ReadBytes(path), "old");
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}
#endif

#ifdef _WIN32
// Another program holding the file open without sharing makes the replace
// fail, and the file stays as it was.
TEST_F(ReplaceFileTest, AFileHeldOpenWithoutSharingIsLeftAlone) {
    const std::u16string folder = ScratchFolder("ReplaceHeld");
    const std::u16string path = folder + u"JWC_TEMP.TXT";
    WriteBytes(path, "held");
    // A share mode of 0 refuses any other open for reading, writing or deleting while the handle
    // lives. The cast is possible because wchar_t has 16 bits on Windows, like char16_t.
    HANDLE held = CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(platform::ReplaceFileAtomically(path, "new"));
    // The handle must be closed before ReadBytes, which the share mode of 0 would shut out as
    // well.
    CloseHandle(held);
    EXPECT_EQ(ReadBytes(path), "held");
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}
#endif

// Whether an output is the only copy of its input: other spellings of a
// path and other links to a file count as the same file.
TEST(SameFile, NamesOfOneFile) {
    const std::u16string folder = ScratchFolder("SameFile");
    const std::u16string sep(1, folder.back());
    WriteBytes(folder + u"a.txt", "a");
    WriteBytes(folder + u"b.txt", "a");
    std::filesystem::create_directory(std::filesystem::path(folder + u"sub"));
    // A hard link is a second name for the same file, which no comparison of the path texts could
    // find out.
    std::filesystem::create_hard_link(std::filesystem::path(folder + u"a.txt"),
                                      std::filesystem::path(folder + u"link.txt"));
    // Two names are the same only when a file stands behind them: a missing file is not even the
    // same as itself, and neither is the empty path. Content plays no part, as a.txt and b.txt
    // show.
    const struct {
        std::u16string first, second;
        bool same;
    } cases[] = {
        {folder + u"a.txt", folder + u"a.txt", true},
        {folder + u"a.txt", folder + u"sub" + sep + u".." + sep + u"a.txt", true},
        {folder + u"a.txt", folder + u"link.txt", true},
        {folder + u"a.txt", folder + u"b.txt", false},  // equal content, another file
        {folder + u"a.txt", folder + u"absent.txt", false},
        {folder + u"absent.txt", folder + u"absent.txt", false},
        {u"", u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.first) + " / " + Utf8(c.second));
        EXPECT_EQ(platform::SameFile(c.first, c.second), c.same);
    }
}

TEST(WriteTextFileLines, WritesUtf8WithMarkAndCrLf) {
    const std::u16string path = ScratchFolder("WriteUtf8") + u"out.txt";
    // The emoji is a surrogate pair in UTF-16 and must come out as the single four-byte sequence
    // F0 9F 98 80, not as two separate halves. The empty last line still gets its own CR LF.
    const std::u16string lines[] = {u"hd", U("ch 0 0 1 0 \"文字😀"), u""};
    ASSERT_TRUE(platform::WriteTextFileLines(path, lines, 3, true));
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF" "hd\r\nch 0 0 1 0 \"\xE6\x96\x87\xE5\xAD\x97\xF0\x9F\x98\x80\r\n\r\n");
}

TEST(WriteTextFileLines, WritesCodePage932WithoutMark) {
    const std::u16string path = ScratchFolder("WriteAnsi") + u"out.txt";
    const std::u16string lines[] = {U("文字 ｱ"), U("é😀")};
    ASSERT_TRUE(platform::WriteTextFileLines(path, lines, 2, false));
    // In code page 932 each kanji takes two bytes and the half-width kana one, B1. Characters the
    // code page lacks become one question mark each: é gives one, and the emoji gives one too
    // although it is two UTF-16 units.
    EXPECT_EQ(ReadBytes(path), "\x95\xB6\x8E\x9A \xB1\r\n??\r\n");
}

TEST(WriteTextFileLines, NoLinesWriteAnEmptyFile) {
    const std::u16string folder = ScratchFolder("WriteNone");
    // A null pointer is accepted as the line array when the count is 0.
    ASSERT_TRUE(platform::WriteTextFileLines(folder + u"a.txt", nullptr, 0, false));
    EXPECT_EQ(ReadBytes(folder + u"a.txt"), "");
    ASSERT_TRUE(platform::WriteTextFileLines(folder + u"b.txt", nullptr, 0, true));
    // The mark belongs to the file and not to its first line, so it is written even when there are
    // no lines.
    EXPECT_EQ(ReadBytes(folder + u"b.txt"), "\xEF\xBB\xBF");
}

// Many lines cross the encoder's chunks; a pair at a chunk's edge stays whole.
TEST(WriteTextFileLines, ManyLinesReadBackUnchanged) {
    const std::u16string path = ScratchFolder("WriteMany") + u"out.txt";
    std::vector<std::u16string> lines;
    for (int k = 0; k < 30000; ++k) lines.push_back(U("ch 1.5 -2 1 0 \"文字😀") + std::u16string(k % 7, u'x'));
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "utf-8" : "code page 932");
        ASSERT_TRUE(platform::WriteTextFileLines(path, lines.data(), lines.size(), utf8));
        // The image built in memory must match the written file byte for byte, mark and line ends
        // included.
        EXPECT_EQ(platform::TextFileLinesImage(lines.data(), lines.size(), utf8), ReadBytes(path));
        std::u16string text;
        platform::TextEncoding encoding;
        ASSERT_TRUE(platform::ReadTextFile(path, text, encoding));
        std::vector<std::u16string> read;
        platform::ForEachLine(text, [&](std::u16string_view line) { read.emplace_back(line); });
        ASSERT_EQ(read.size(), lines.size());
        for (std::size_t k = 0; k < lines.size(); ++k) {
            std::u16string expected = lines[k];
            // Code page 932 cannot hold the emoji, so its two units come back as one question
            // mark; the rest of the line survives the round trip. Each line contains the pair, so
            // find always succeeds here.
            if (!utf8) expected.replace(expected.find(U("😀")), 2, u"?");
            ASSERT_EQ(read[k], expected) << "line " << k;
        }
    }
}

// What was written before a restart is gone from the file, pieces already
// on the disk too; the UTF-8 mark comes again.
TEST(TextLineWriter, RestartDropsEveryLineSoFar) {
    const std::u16string path = ScratchFolder("WriterRestart") + u"out.txt";
    for (bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "utf-8" : "code page 932");
        ASSERT_TRUE(platform::ReplaceFileAtomicallyWith(path, [utf8](platform::ByteWriter& file) {
            platform::TextLineWriter writer(file, utf8);
            // Each line is 22 characters and a CR LF, so 4.8 million bytes go to the writer ahead
            // of the restart, and the file must show none of them.
            for (int k = 0; k < 200000; ++k) writer.Put(u"ch 1.5 -2 1 0 \"dropped");
            writer.Restart();
            // The count starts over together with the content, so the 2 checked further down
            // covers only the lines put after the restart.
            EXPECT_EQ(writer.LineCount(), 0);
            writer.Put(u"ly3");
            writer.Put(U("文字"));
            EXPECT_EQ(writer.LineCount(), 2);
            return writer.Finish();
        }));
        EXPECT_EQ(ReadBytes(path), utf8 ? "\xEF\xBB\xBF" "ly3\r\n\xE6\x96\x87\xE5\xAD\x97\r\n" : "ly3\r\n\x95\xB6\x8E\x9A\r\n");
    }
}

// Parts made by two threads taking turns land in order after the lines
// before them, in the same encoding and without a second mark, however the
// threads' speeds differ and however many parts there are.
TEST(LinesInParts, LandInOrderWhicheverThreadEndsThem) {
    const std::u16string path = ScratchFolder("LinesInParts") + u"out.txt";
    constexpr int kLinesPerPart = 3000;
    for (bool utf8 : {true, false}) {
        // One part leaves the second thread with nothing to do, 7 gives the first thread one part
        // more than the second, and 40 makes a long run of parts for the faster thread to get
        // ahead in.
        for (int partCount : {1, 2, 7, 40}) {
            SCOPED_TRACE((utf8 ? "utf-8, " : "code page 932, ") + std::to_string(partCount) + " parts");
            long long lines = 0;
            ASSERT_TRUE(platform::ReplaceFileAtomicallyWith(path, [&](platform::ByteWriter& file) {
                platform::TextLineWriter earlier(file, utf8);
                earlier.Put(u"hd");
                platform::LinesInParts parts(earlier, partCount);
                // Turn 0 makes the even parts and turn 1 the odd ones, each in rising order and
                // through a Maker of its own. With 7 parts that is 0, 2, 4, 6 against 1, 3, 5.
                const auto make = [&](int turn) {
                    platform::LinesInParts::Maker maker(parts);
                    for (int k = turn; k < partCount; k += 2) {
                        // Lines for part k go into the writer that Begin returns, and End closes
                        // the part; the reference is not used after that.
                        platform::TextLineWriter& part = maker.Begin(k);
                        // The second thread's parts are smaller: it runs ahead.
                        const int count = turn == 0 ? kLinesPerPart : kLinesPerPart / 10;
                        for (int n = 0; n < count; ++n) part.Put(U("文字 " + std::to_string(k) + " " + std::to_string(n)));
                        maker.End();
                    }
                };
                // This returns only when both makers are through, so the "ly3" put next comes
                // after the last part and the earlier writer is used by one thread again.
                platform::RunSideBySide([&] { make(0); }, [&] { make(1); });
                earlier.Put(u"ly3");
                // The count of the earlier writer takes in the lines of the parts. For 7 parts it
                // is 1 + 4 * 3000 + 3 * 300 + 1 = 12902.
                lines = earlier.LineCount();
                return earlier.Finish();
            }));
            // The 2 stands for "hd" and "ly3", the lines around the parts.
            long long expected = 2;
            std::string text = utf8 ? "\xEF\xBB\xBF" "hd\r\n" : "hd\r\n";
            const std::string word = utf8 ? "\xE6\x96\x87\xE5\xAD\x97 " : "\x95\xB6\x8E\x9A ";
            for (int k = 0; k < partCount; ++k) {
                const int count = k % 2 == 0 ? kLinesPerPart : kLinesPerPart / 10;
                for (int n = 0; n < count; ++n) text += word + std::to_string(k) + " " + std::to_string(n) + "\r\n";
                expected += count;
            }
            text += "ly3\r\n";
            EXPECT_EQ(lines, expected);
            // Compared inside EXPECT_TRUE so that a failure does not print both texts, which run
            // to 66002 lines for 40 parts.
            EXPECT_TRUE(ReadBytes(path) == text);
        }
    }
}

// A maker that ran far ahead waits for the file, until the parts are
// abandoned; then nothing more reaches the file.
TEST(LinesInParts, AbandonWakesAMakerThatWaits) {
    const std::u16string path = ScratchFolder("LinesAbandoned") + u"out.txt";
    ASSERT_TRUE(platform::ReplaceFileAtomicallyWith(path, [&](platform::ByteWriter& file) {
        platform::TextLineWriter earlier(file, false);
        platform::LinesInParts parts(earlier, 20);
        // Atomic because the maker's thread counts it up while the other thread polls it.
        std::atomic<int> ended{0};
        platform::RunSideBySide(
            [&] {
                // Part 0 never ends; the other thread runs out of room ahead.
                while (ended < 2) std::this_thread::yield();
                // The pause gives the maker time to end part 5 if nothing held it back; without it
                // the check below could pass just because the maker had not got that far.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                EXPECT_EQ(ended, 2);  // parts 1 and 3 ended; 5 is too far ahead
                // Without this call the maker would wait for ever, as nobody makes part 0, and
                // RunSideBySide would not return.
                parts.Abandon();
            },
            [&] {
                platform::LinesInParts::Maker maker(parts);
                for (int k = 1; k < 20; k += 2) {
                    // Begin, Put and End must keep working after the parts are abandoned: the
                    // maker is not told and simply goes on with its loop.
                    maker.Begin(k).Put(u"ly3");
                    maker.End();
                    ++ended;
                }
            });
        // The odd parts from 1 to 19 are ten, so the maker got through all of them once it was
        // woken.
        EXPECT_EQ(ended, 10);
        return earlier.Finish();
    }));
    // Parts 1 and 3 had ended but could not land ahead of part 0, and the earlier writer was given
    // no line itself, so the file is there and empty.
    EXPECT_EQ(ReadBytes(path), "");
}

// Both run, whichever throws; the caller gets the first one's exception
// when both throw.
TEST(RunSideBySide, RunsBothAndPassesTheirExceptionsOn) {
    const auto fails = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
    const struct {
        std::function<void()> first, second;
        const char* thrown;  // null: none
    } rows[] = {
        {[] {}, [] {}, nullptr},
        {fails("first"), [] {}, "first"},
        {[] {}, fails("second"), "second"},
        {fails("first"), fails("second"), "first"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.thrown ? row.thrown : "none");
        std::atomic<int> ran{0};
        // The wrapper keeps its own copy of the job and counts before running it, so a job that
        // throws is counted as well.
        const auto counted = [&ran](const std::function<void()>& job) {
            return [&ran, job] {
                ++ran;
                job();
            };
        };
        try {
            platform::RunSideBySide(counted(row.first), counted(row.second));
            // Reached only when nothing was thrown, so a row that expects an exception fails here.
            EXPECT_EQ(row.thrown, nullptr);
        } catch (const std::runtime_error& e) {
            ASSERT_NE(row.thrown, nullptr);
            EXPECT_STREQ(e.what(), row.thrown);
        }
        // Checked after the catch: a throw from one job must not keep the other from running.
        EXPECT_EQ(ran, 2);
    }
}

// Storage brought in on another thread keeps what its filler writes there
// meanwhile, side by side in several lists as a model fills them; storage
// freed at once harms nothing.
TEST(FaultInSoon, StorageKeepsWhatItsFillerWrites) {
    constexpr std::size_t kEntries = std::size_t{1} << 20;
    std::vector<std::vector<std::uint64_t>> lists(3);
    for (auto& list : lists) {
        // Reserving the full size first means that push_back never moves the storage, so the
        // address handed to FaultInSoon stays valid during the filling. Each list takes 8 MiB.
        list.reserve(kEntries);
        platform::FaultInSoon(list.data(), kEntries * sizeof(std::uint64_t));
    }
    // The lists grow in step, one entry each in turn, while their storage may still be on its way
    // in. Adding n makes the lists differ, so entries landing in the wrong list would be found;
    // the product wraps around, which is well defined for unsigned numbers.
    for (std::uint64_t k = 0; k < kEntries; ++k)
        for (std::size_t n = 0; n < lists.size(); ++n) lists[n].push_back(k * 0x9E3779B97F4A7C15u + n);
    for (std::size_t n = 0; n < lists.size(); ++n) {
        // Mismatches are counted so that a failure gives one message per list instead of up to a
        // million.
        std::size_t wrong = 0;
        for (std::uint64_t k = 0; k < kEntries; ++k) wrong += lists[n][k] != k * 0x9E3779B97F4A7C15u + n;
        EXPECT_EQ(wrong, 0u) << "list " << n;
    }
    {
        // The storage is freed right after the request, possibly before the other thread has got
        // to it.
        std::vector<char> gone(std::size_t{8} << 20);
        platform::FaultInSoon(gone.data(), gone.size());
    }
    // The allocator may hand out the addresses just freed. A late touch that wrote anything there
    // would then turn an x into something else.
    std::vector<char> after(std::size_t{8} << 20, 'x');
    EXPECT_EQ(std::count(after.begin(), after.end(), 'x'), static_cast<std::ptrdiff_t>(after.size()));
}

#ifndef _WIN32
// The mode in force is the bracketed word of the kernel's line; a line that
// could not be read offers none.
TEST(HugePagesOffered, ReadsTheModeInForce) {
    // The first three lines hold the same words, so only the brackets can decide. The mode madvise
    // counts as offered too, since a program can ask for huge pages with that call.
    const std::pair<const char*, bool> cases[] = {
        {"[always] madvise never\n", true},
        {"always [madvise] never\n", true},
        {"always madvise [never]\n", false},
        {"", false},
    };
    for (const auto& [setting, offered] : cases) EXPECT_EQ(platform::HugePagesOffered(setting), offered) << setting;
}
#endif

TEST(FaultInNow, LeavesWhatStorageHolds) {
    std::vector<std::uint64_t> list(std::size_t{1} << 20);
    for (std::size_t k = 0; k < list.size(); ++k) list[k] = k * 0x9E3779B97F4A7C15u;
    platform::FaultInNow(list.data(), list.size() * sizeof list[0]);
    // Starts 8 bytes into the list and covers only 100 bytes, so neither end needs to lie on a
    // page boundary; the neighbouring entries must survive as well.
    platform::FaultInNow(list.data() + 1, 100);
    // A null address with a size above 0 must be put up with.
    platform::FaultInNow(nullptr, 4096);
    std::size_t wrong = 0;
    for (std::size_t k = 0; k < list.size(); ++k) wrong += list[k] != k * 0x9E3779B97F4A7C15u;
    EXPECT_EQ(wrong, 0u);
}

TEST(WriteTextFileLines, AFailedWriteLeavesTheOldFile) {
    const std::u16string path = ScratchFolder("WriteFails") + u"out.txt";
    WriteBytes(path, "old");
    const std::u16string lines[] = {u"new"};
    platform::SetWriteFault(platform::WriteFault::Write);
    // An EXPECT and not an ASSERT: this test has no fixture to clear the fault, so the reset on
    // the next line must be reached even when the check fails.
    EXPECT_FALSE(platform::WriteTextFileLines(path, lines, 1, true));
    platform::SetWriteFault(platform::WriteFault::None);
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST(ReadFileBytes, ReadsEveryByte) {
    const std::u16string path = ScratchFolder("ReadBytes") + U("バイト.bin");
    std::string bytes;
    // As 7 is odd, k * 7 runs through all 256 byte values, zero, CR and LF among them, so a reader
    // that stopped at a zero or translated line ends would be caught.
    for (int k = 0; k < 70000; ++k) bytes += static_cast<char>(k * 7);
    WriteBytes(path, bytes);
    std::string read;
    ASSERT_TRUE(platform::ReadFileBytes(path, read));
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(platform::ReadFileBytes(path + u"x", read));
    // The string still held the 70000 bytes of the first read; a failed read must empty it and not
    // leave old content for the caller.
    EXPECT_TRUE(read.empty());
}

// Small files are read and large ones mapped; both give every byte, and
// what ReadFileBytes refuses is refused.
TEST(OpenFileImage, GivesEveryByteOfSmallAndLargeFiles) {
    const std::u16string folder = ScratchFolder("FileImage");
    for (std::size_t size : {std::size_t{0}, std::size_t{70000}, std::size_t{3} << 20}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // k * 7 alone repeats every 256 bytes and would make all 4096-byte blocks alike. Adding k
        // / 4096 shifts each block by one, so a block swapped with its neighbour is noticed.
        for (std::size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 + k / 4096);
        const std::u16string path = folder + U("画像") + platform::PathFromNative(std::to_string(size));
        WriteBytes(path, bytes);
        platform::FileImage image;
        ASSERT_TRUE(platform::OpenFileImage(path, image));
        EXPECT_TRUE(image.bytes == bytes);
        EXPECT_EQ(platform::FileSizeOf(path), size);
        // Bytes done with may leave memory, but read the same should
        // anything look again; bytes of no image stay as they are.
        platform::ImageBytesDone(image.bytes);
        EXPECT_TRUE(image.bytes == bytes);
        // These bytes are equal to the image's but lie in ordinary memory, where the call has to
        // leave them alone.
        std::string copy = bytes;
        platform::ImageBytesDone(copy);
        EXPECT_TRUE(copy == bytes);
        // A piece of an image read from its file is the same bytes, also
        // into storage too large from before; other bytes are given back
        // as they stand.
        std::string read(size, 'x');
        // For 70000 bytes the pieces are 23333 bytes from offset 23333, and everything from 35000
        // on. Both are shorter than the storage, so the result must be cut to the piece's length;
        // for the empty file both pieces are empty.
        for (const std::string_view piece : {image.bytes.substr(size / 3, size / 3), image.bytes.substr(size / 2)})
            EXPECT_TRUE(platform::ImageBytesRead(piece, read) == piece);
        // The addresses are compared, not the content: bytes from no image come back as the same
        // view, without a copy into the storage.
        EXPECT_EQ(platform::ImageBytesRead(copy, read).data(), copy.data());
    }
    // Once its image is gone, a file can be replaced and deleted: the host's
    // file is read and then written over.
    {
        const std::u16string path = folder + U("画像") + platform::PathFromNative(std::to_string(std::size_t{3} << 20));
        {
            platform::FileImage image;
            ASSERT_TRUE(platform::OpenFileImage(path, image));
        }
        const std::u16string line = u"hq";
        EXPECT_TRUE(platform::WriteTextFileLines(path, &line, 1, false));
        // "hq" and its CR LF are 4 bytes, so nothing of the 3 MiB from before is left.
        EXPECT_EQ(platform::FileSizeOf(path), 4u);
        EXPECT_TRUE(platform::DeleteFileNamed(path));
    }
    for (const std::u16string& refused : {folder + u"missing", folder, std::u16string()}) {
        platform::FileImage image;
        EXPECT_FALSE(platform::OpenFileImage(refused, image));
        EXPECT_TRUE(image.bytes.empty());
        // A refused path gives 0 just as an empty file does, so the size alone does not tell
        // whether there is a file.
        EXPECT_EQ(platform::FileSizeOf(refused), 0u);
    }
}

#ifndef _WIN32
TEST(FileExists, FollowsLinks) {
    const std::u16string folder = ScratchFolder("FileExistsLinks");
    WriteBytes(folder + u"target", "x");
    // A relative link target is resolved from the link's own folder, so "target" finds the file
    // beside it whatever the working directory is.
    std::filesystem::create_symlink("target", std::filesystem::path(folder + u"good"));
    std::filesystem::create_symlink("nowhere", std::filesystem::path(folder + u"dangling"));
    EXPECT_TRUE(platform::FileExists(folder + u"good"));
    // The link itself is an entry in the folder, but the answer is about what it leads to, and
    // that is missing.
    EXPECT_FALSE(platform::FileExists(folder + u"dangling"));
}
#endif

TEST(FileExists, AFolderIsNotAFile) {
    const std::u16string folder = ScratchFolder("FileExistsFolder");
    EXPECT_FALSE(platform::FileExists(folder));
    // Without its trailing separator the path looks like a file's name, and must still be
    // recognised as a folder.
    EXPECT_FALSE(platform::FileExists(folder.substr(0, folder.size() - 1)));
    EXPECT_FALSE(platform::FileExists(u""));
}

// One path with the folder expected from FolderOf, which keeps its trailing separator so that a
// name can be appended directly, and the path expected after changing the extension to ".dat".
struct PathCase {
    const char16_t* path;
    const char16_t* folder;
    const char16_t* withDat;
};

TEST(Paths, FolderAndExtension) {
    // Only the last dot of the file name starts an extension: k417.tar.gz becomes k417.tar.dat,
    // and the dot in the folder k417.d is left alone, so ".dat" is appended there. On Windows a
    // backslash, a slash or a drive's colon ends the folder; backslash and colon are ordinary name
    // characters on POSIX, so those rows are for Windows only.
    const PathCase cases[] = {
#ifdef _WIN32
        {u"C:\\k417\\k417.exe", u"C:\\k417\\", u"C:\\k417\\k417.dat"},
        {u"C:\\k417.d\\k417", u"C:\\k417.d\\", u"C:\\k417.d\\k417.dat"},
        {u"C:/a/b.exe", u"C:/a/", u"C:/a/b.dat"},
        {u"C:k417.exe", u"C:", u"C:k417.dat"},
#endif
        {u"/opt/k417/k417", u"/opt/k417/", u"/opt/k417/k417.dat"},
        {u"/opt/k417.d/k417", u"/opt/k417.d/", u"/opt/k417.d/k417.dat"},
        {u"/opt/k417/k417.tar.gz", u"/opt/k417/", u"/opt/k417/k417.tar.dat"},
        {u"k417.exe", u"", u"k417.dat"},
        {u"", u"", u".dat"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf8(c.path));
        EXPECT_EQ(platform::FolderOf(c.path), c.folder);
        EXPECT_EQ(platform::ChangeExtension(c.path, u".dat"), c.withDat);
    }
}

TEST(Paths, ProgramPathNamesThisTestProgram) {
    const std::u16string path = platform::ProgramPath();
    ASSERT_FALSE(path.empty());
    EXPECT_TRUE(platform::FileExists(path));
    // Looks for the name within the path, since the folder depends on the build and Windows adds
    // an extension.
    EXPECT_NE(Utf8(path).find("test_platform"), std::string::npos);
    EXPECT_FALSE(platform::FolderOf(path).empty());
}

TEST(Paths, PathFromNativeReadsUtf8Arguments) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows hands arguments over as UTF-16";
#else
    // The three bytes E6 96 87 become one UTF-16 unit, not three separate characters.
    EXPECT_EQ(platform::PathFromNative("/tmp/\xE6\x96\x87.txt"), U("/tmp/文.txt"));
    EXPECT_EQ(platform::PathFromNative("plain"), u"plain");
#endif
}

TEST(Beep, IsHarmless) { platform::Beep(0); }

TEST(EscapeKeyDown, TheSeamOverridesAndResets) {
    platform::SetEscapeKeyOverride([] { return true; });
    EXPECT_TRUE(platform::EscapeKeyDown());
    platform::SetEscapeKeyOverride([] { return false; });
    EXPECT_FALSE(platform::EscapeKeyDown());
    // Null takes the override away. Left in place, it would go on answering for every later caller
    // in this program.
    platform::SetEscapeKeyOverride(nullptr);
#ifndef _WIN32
    EXPECT_FALSE(platform::EscapeKeyDown());
#endif
}

}  // namespace
