// Hostile and broken input: files no host would write, for the reader, the
// settings file and both k417cli commands. Each input must end without a
// crash or a hang, with the exit code the CLI promises, and must leave every
// file as it was unless the command succeeded. The CLI runs as its own
// process, so a crash shows as a signal here instead of ending this program.
// Large inputs are made at run time and removed afterwards.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "tests/support/CliProcess.h"
#include "tests/support/TestSupport.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;

// ---- Files ---------------------------------------------------------------------

// Every file of a folder with its bytes; anything else by what it is, never
// read or followed.
std::map<std::u16string, std::string> Snapshot(const std::u16string& folder) {
    std::map<std::u16string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder))) {
        const std::u16string name = entry.path().u16string();
        const fs::file_status status = entry.symlink_status();
        if (fs::is_regular_file(status))
            files[name] = ReadBytes(name);
        else if (fs::is_symlink(status))
            files[name] = "<link to " + fs::read_symlink(entry.path()).string() + ">";
        else
            files[name] = "<kind " + std::to_string(static_cast<int>(status.type())) + ">";
    }
    return files;
}

// ---- Inputs ----------------------------------------------------------------------

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += piece;
    return out;
}

std::string Numbers(int from, int to) {
    std::string out;
    for (int k = from; k <= to; ++k) out += " " + std::to_string(k);
    return out;
}

// Bytes that look like nothing: a fixed pseudo-random sequence.
std::string Junk(std::size_t size, unsigned seed) {
    std::string out(size, '\0');
    for (auto& c : out) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 16);
    }
    return out;
}

// A literal's bytes, NULs inside included.
template <std::size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

constexpr std::size_t kFiftyMegabytes = 50u << 20;

// What stands where the file should be.
enum class Stands { File, Folder, Pipe, LinkToAnEndlessDevice };

// False where the system has no such thing (the rows with pipes and devices
// are POSIX's).
bool Make(Stands what, const std::u16string& path, const std::function<std::string()>& image) {
    switch (what) {
        case Stands::File: WriteBytes(path, image()); return true;
        case Stands::Folder: return fs::create_directory(fs::path(path));
#ifndef _WIN32
        case Stands::Pipe: return mkfifo(Utf8(path).c_str(), 0644) == 0;
        case Stands::LinkToAnEndlessDevice:
            fs::create_symlink("/dev/zero", fs::path(path));
            return true;
#else
        default: return false;
#endif
    }
    return false;
}

struct ExchangeRow {
    const char* name;
    std::function<std::string()> image;
    bool readable;
    bool utf8;
    std::function<void(const TJGdata&)> check;
    Stands stands = Stands::File;
};

void NoEntities(const TJGdata& d) { EXPECT_EQ(d.EntN, 0); }

const ExchangeRow kExchangeRows[] = {
    {"EmptyFile", [] { return std::string(); }, true, false, NoEntities},
    {"Utf8MarkAlone", [] { return std::string("\xEF\xBB\xBF"); }, true, true, NoEntities},
    {"Utf16LEMarkAlone", [] { return std::string("\xFF\xFE"); }, true, false, NoEntities},
    {"Utf16BEMarkAlone", [] { return std::string("\xFE\xFF"); }, true, false, NoEntities},
    {"Utf16WithAnOddByteCount", [] { return Bytes("\xFF\xFE" "c\0i\0 \0" "1"); }, false, false, NoEntities},
    {"InvalidUtf8AfterTheMark", [] { return std::string("\xEF\xBB\xBF" "ci 1 2 3\r\nch 0 0 1 0 \"\xC3\x28\r\n"); },
     false, false, NoEntities},
    {"EncodedSurrogateAfterTheMark", [] { return std::string("\xEF\xBB\xBF" "ci 1 2 3\r\n\xED\xA0\x80\r\n"); }, false,
     false, NoEntities},
    {"OverlongUtf8AfterTheMark", [] { return std::string("\xEF\xBB\xBF" "ci 1 2 3\r\n\xC0\xAF\r\n"); }, false, false,
     NoEntities},
    // A lead byte takes the byte after it, a line end too, as Windows does;
    // a lead byte at the very end stands alone. Nothing fails the read.
    {"InvalidShiftJisLeadBytes",
     [] { return std::string("ci 1 2 3\r\n\x81\r\nci 4 5 6\r\n\xFD\xA0\x80\xFF\r\nci 7 8 9\x81"); }, true, false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntCircN, 3);
         EXPECT_EQ(d.EntCirc[0].cr, 3.0);
         EXPECT_EQ(d.EntCirc[1].cr, 6.0);
         EXPECT_EQ(d.EntCirc[2].cr, 0.0);  // "9" and the lone lead byte are no number
     }},
    {"NulInTheMiddleOfALine", [] { return Bytes("ci 1 2 3\r\nci 4\0 5 6\r\nci 7 8 9\r\n"); }, true, false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntCircN, 1);
         EXPECT_EQ(d.EntN, 1);
     }},
    {"NulInUtf16", [] { return Bytes("\xFF\xFE" "c\0i\0 \0" "1\0 \0" "2\0 \0" "3\0\0\0" "4\0\r\0\n\0"); }, true,
     false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntCircN, 1);
         EXPECT_EQ(d.EntCirc[0].cr, 3.0);
     }},
    {"FiftyMegabyteLine",
     [] { return "cn0 3 3 0 2\r\nch 0 0 1 0 \"" + std::string(kFiftyMegabytes, 'x') + "\r\nci 0 0 1\r\n"; }, true,
     false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntTextN, 1);
         EXPECT_EQ(d.EntText[0].st.size(), kFiftyMegabytes);
         EXPECT_EQ(d.EntCircN, 1);
     }},
    // Tokens after the 400th are ignored; the line after still reads.
    {"LineOfAHundredThousandTokens", [] { return "ci" + Numbers(1, 100000) + "\r\nci 0 0 9\r\n"; }, true, false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntArcN, 1);
         EXPECT_EQ(d.EntArc[0].cx, 1.0);
         EXPECT_EQ(d.EntArc[0].ka, 7.0);
         ASSERT_EQ(d.EntCircN, 1);
         EXPECT_EQ(d.EntCirc[0].cr, 9.0);
     }},
    {"HrgbWithAThousandValues", [] { return "hrgb" + Numbers(1, 1000) + "\r\n"; }, true, false,
     [](const TJGdata& d) {
         EXPECT_EQ(d.RGB[1], 1);
         EXPECT_EQ(d.RGB[356], 356);
     }},
    {"DeeplyNestedQuotesAndEqualsSigns",
     [] {
         return "ch 0 0 1 0 \"" + Repeat("\"=", 100000) + "\r\n" + Repeat("=\"", 100000) + "\r\nfile=" +
                Repeat("\"=\"", 50000) + "\r\n" + Repeat("\"", 100000) + "\r\n";
     },
     true, false,
     [](const TJGdata& d) {
         ASSERT_EQ(d.EntTextN, 1);
         EXPECT_EQ(d.EntText[0].st, U(Repeat("\"=", 100000)));
         EXPECT_EQ(d.ZumenFile, U(Repeat("\"=\"", 50000)));
         EXPECT_EQ(d.EntN, 1);
     }},
    {"FolderWhereTheFileShouldBe", {}, false, false, NoEntities, Stands::Folder},
#ifndef _WIN32
    // A pipe would block the open and a device never ends: neither is read.
    {"PipeWhereTheFileShouldBe", {}, false, false, NoEntities, Stands::Pipe},
    {"LinkToAnEndlessDevice", {}, false, false, NoEntities, Stands::LinkToAnEndlessDevice},
#endif
};

class HostileExchange : public testing::TestWithParam<ExchangeRow> {
protected:
    void SetUp() override {
        folder = ScratchFolder(std::string("hostile-") + GetParam().name);
        file = folder + u"JWC_TEMP.TXT";
        if (!Make(GetParam().stands, file, GetParam().image)) GTEST_SKIP() << "nothing of the kind here";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(fs::path(folder), ec);
    }
    std::u16string folder;
    std::u16string file;
};

TEST_P(HostileExchange, ReaderReadsOrRefusesWithoutHarm) {
    const ExchangeRow& row = GetParam();
    TJGdata d;
    EXPECT_EQ(d.OpenTempFile(file), row.readable);
    EXPECT_EQ(d.MojiCode, row.utf8);
    row.check(d);
}

TEST_P(HostileExchange, DumpPrintsOrFailsWithExitOne) {
    const ExchangeRow& row = GetParam();
    const auto before = Snapshot(folder);
    const CliRun run = RunCli({u"dump", file}, row.name);
    ASSERT_TRUE(run.exited) << Shown(run);
    EXPECT_EQ(run.code, row.readable ? 0 : 1) << Shown(run);
    if (row.readable) {
        EXPECT_EQ(run.out.substr(0, 1), "{");
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    }
    EXPECT_TRUE(Snapshot(folder) == before) << "dump changed a file";
}

TEST_P(HostileExchange, ConvertAnswersOrLeavesTheFileAlone) {
    const ExchangeRow& row = GetParam();
    const auto before = Snapshot(folder);
    const CliRun run = RunCli({u"convert", file}, row.name);
    ASSERT_TRUE(run.exited) << Shown(run);
    EXPECT_EQ(run.code, row.readable ? 0 : 1) << Shown(run);
    if (!row.readable) {
        EXPECT_TRUE(Snapshot(folder) == before) << "a refused convert changed a file";
        return;
    }
    // The answer replaced the file, in the input's encoding, and nothing
    // else appeared beside it.
    std::vector<std::u16string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(folder))) names.push_back(entry.path().u16string());
    EXPECT_EQ(names, std::vector<std::u16string>{file});
    const std::string answer = ReadBytes(file);
    EXPECT_EQ(answer.substr(0, row.utf8 ? 7 : 4), row.utf8 ? "\xEF\xBB\xBFhd\r\n" : "hd\r\n");
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileExchange, testing::ValuesIn(kExchangeRows),
                         [](const testing::TestParamInfo<ExchangeRow>& info) { return info.param.name; });

// ---- Settings files given to convert ---------------------------------------------

// One arbitrary-size text near type 3 (3 × 3, spacing 0.5, colour 2).
const char* const kSmallExchange =
    "hcw 2 2.5 3 4 5 6 7 8 9 10\r\nhch 2 2.5 3 4 5 6 7 8 9 10\r\nhcd 0 0 0.5 0.5 0.5 0.5 1 1 1 1\r\n"
    "hcc 1 1 2 2 3 3 4 4 5 5\r\ncn0 3.1 3.1 0.5 2\r\nch 0 0 1 0 \"near type 3\r\n";

// 79 lines giving type 3 the ranges 3..3.2 (width, height) and 0..1 (spacing).
std::vector<std::string> RangesForTypeThree() {
    std::vector<std::string> lines = {"50", "50", "320", "240", "80", "80", "0.01", "0.01", "0.01"};
    for (int line = 10; line <= 79; ++line) {
        std::string v = "0";
        if (line == 14 || line == 34) v = "3";
        if (line == 15 || line == 35) v = "3.2";
        if (line == 55) v = "1";
        lines.push_back(v);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

struct SettingsRow {
    const char* name;
    std::function<std::string()> image;
    bool readable;
    int convertExit;
    const char* report;  // convert's stdout when it succeeds
    Stands stands = Stands::File;
};

const char* const kNothing = "converted 0 of 1 text\n";
const char* const kTypeThree = "type 3: 1 text\nconverted 1 of 1 text\n";

const SettingsRow kSettingsRows[] = {
    // Junk that decodes reads as invalid numbers, that is 0 everywhere.
    {"BinaryJunk", [] { return "\x01" + Junk(4096, 7); }, true, 0, kNothing},
    {"BinaryJunkAfterTheUtf8Mark", [] { return "\xEF\xBB\xBF" + Junk(4096, 7); }, false, 2, nullptr},
    {"Utf16WithAnOddByteCount", [] { return std::string("\xFF\xFE" "5\0" "0", 5); }, false, 2, nullptr},
    {"TenMegabytes",
     [] {
         std::vector<std::string> lines = RangesForTypeThree();
         lines[0] = std::string(10u << 20, '7');  // the left edge: no integer
         return Joined(lines);
     },
     true, 0, kTypeThree},
    {"TenMegabytesOfLines", [] { return Joined(RangesForTypeThree()) + Repeat("1E300\r\n", (10u << 20) / 7); },
     true, 0, kTypeThree},
    {"AThousandLines",
     [] {
         std::vector<std::string> lines = RangesForTypeThree();
         for (int k = 80; k <= 1000; ++k) lines.push_back(k % 2 ? "-1E300" : "junk");
         return Joined(lines);
     },
     true, 0, kTypeThree},
    {"BoundBeyondTheRange",
     [] {
         std::vector<std::string> lines = RangesForTypeThree();
         lines[14] = "1E300";
         return Joined(lines);
     },
     true, 2, nullptr},
    {"FolderWhereTheFileShouldBe", {}, false, 2, nullptr, Stands::Folder},
#ifndef _WIN32
    {"PipeWhereTheFileShouldBe", {}, false, 2, nullptr, Stands::Pipe},
#endif
};

class HostileSettings : public testing::TestWithParam<SettingsRow> {
protected:
    void SetUp() override {
        folder = ScratchFolder(std::string("hostile-settings-") + GetParam().name);
        file = folder + u"JWC_TEMP.TXT";
        dat = folder + u"k417.dat";
        WriteBytes(file, kSmallExchange);
        if (!Make(GetParam().stands, dat, GetParam().image)) GTEST_SKIP() << "nothing of the kind here";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(fs::path(folder), ec);
    }
    std::u16string folder, file, dat;
};

TEST_P(HostileSettings, ReaderReadsOrKeepsTheDefaults) {
    const SettingsRow& row = GetParam();
    TK417Settings s;
    EXPECT_EQ(ReadSettingsFile(dat, s), row.readable);
    for (int flag : s.JWCset) EXPECT_TRUE(flag == 0 || flag == 1) << flag;
    if (!row.readable) {
        EXPECT_EQ(SettingsFileLines(s), SettingsFileLines(TK417Settings{}));
    }
}

TEST_P(HostileSettings, ConvertUsesOrRefusesTheSettings) {
    const SettingsRow& row = GetParam();
    const auto before = Snapshot(folder);
    const CliRun run = RunCli({u"convert", u"--settings", dat, file}, std::string("settings-") + row.name);
    ASSERT_TRUE(run.exited) << Shown(run);
    EXPECT_EQ(run.code, row.convertExit) << Shown(run);
    if (row.convertExit == 0) {
        EXPECT_EQ(run.out, row.report);
        EXPECT_EQ(ReadBytes(file).substr(0, 4), "hd\r\n");
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err, "");
        EXPECT_EQ(ReadBytes(file), kSmallExchange);
    }
    // The CLI only reads settings files; the add-on writes its own.
    auto after = Snapshot(folder);
    after.erase(file);
    auto unchanged = before;
    unchanged.erase(file);
    EXPECT_TRUE(after == unchanged);
}

INSTANTIATE_TEST_SUITE_P(Rows, HostileSettings, testing::ValuesIn(kSettingsRows),
                         [](const testing::TestParamInfo<SettingsRow>& info) { return info.param.name; });

}  // namespace
