// `k417cli convert` and `k417cli sizes` end to end, in-process: arguments
// in; files, report and exit code out.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ConvertCommand.h"
#include "cli/SizesCommand.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "tests/support/HostHeader.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

namespace {

// Text types 1..10 as the host commonly has them; then three arbitrary-size
// texts: one near type 3 in type 3's colour, one near type 3 in a colour no
// type has, one far larger than any type.
const std::string kExchange =
    HostHeader("C:\\drawings\\plan 1.jww") +
    "hn 0 0 0 0\r\n"
    "lg0\r\n"
    "ly0\r\n"
    "lc2\r\n"
    "lt1\r\n"
    "cn3\r\n"
    "cn\"$<ＭＳ ゴシック>\r\n"
    "#\r\n"
    "cn0 3.1 3.1 0.5 2\r\n"
    "ch 0 0 1 0 \"近い文字\r\n"
    "cn0 3.1 3.1 0.5 7\r\n"
    "ch 0 10 1 0 \"other colour\r\n"
    "cn0 50 50 0 1\r\n"
    "ch 0 20 1 0 \"too big\r\n"
    " -5000 0 5000 0\r\n";

// Literals in this file are UTF-8, so the text goes through UTF-16 to become the ANSI code page
// bytes that the tests write as the input and look for in the answer.
std::string InCodePage(const std::string& utf8) { return platform::EncodeAnsi(U(utf8)); }

// A test gets a folder of its own holding a fresh JWC_TEMP.TXT. Convert overwrites that file
// unless told otherwise, so a test that runs it in a loop writes the file anew before each run.
struct ConvertFixture : testing::Test {
    // Ends with a path separator: file names are appended to it directly, and the refusal test
    // takes its last character as the separator.
    std::u16string folder;
    std::u16string file;

    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // Named after the running test, so that tests do not share files. Several tests compare
        // the complete folder listing, and a stray file there would fail them.
        folder = ScratchFolder(std::string("convert-") + info->name());
        file = folder + u"JWC_TEMP.TXT";
        WriteBytes(file, InCodePage(kExchange));
    }

    // FILE goes last, after the options, so an option that lacks a value swallows it. An empty
    // target stands for the fixture's file; a call with no FILE at all has to go to ConvertCommand
    // directly.
    CommandOutcome Run(std::vector<std::u16string> args, const std::u16string& target = {}) {
        args.push_back(target.empty() ? file : target);
        return ConvertCommand(args);
    }
    // Appends FILE just as Run does, so the same options can be given to both commands and their
    // answers compared.
    CommandOutcome Sizes(std::vector<std::u16string> args, const std::u16string& target = {}) {
        args.push_back(target.empty() ? file : target);
        return SizesCommand(args);
    }

    // A refusal: its exit code, nothing on stdout, the usage (message "") or
    // a message naming what was wrong; no file made, the given ones as they were.
    void ExpectRefusal(const std::function<CommandOutcome()>& run, int exitCode,
                       const std::string& message, const std::vector<std::u16string>& files) {
        // Names and contents are taken before the run. The names show a file that was made or
        // removed, the bytes show one that was rewritten in place.
        const std::set<std::u16string> namesBefore = FolderNames(folder);
        std::vector<std::string> before;
        for (const std::u16string& f : files) before.push_back(ReadBytes(f));
        const CommandOutcome outcome = run();
        EXPECT_EQ(outcome.exitCode, exitCode);
        EXPECT_EQ(outcome.out, "");
        // An empty message cannot be searched for, as find("") succeeds on any text. It therefore
        // selects the check of the usage flag instead.
        if (message.empty()) {
            EXPECT_TRUE(outcome.usage);
        } else {
            EXPECT_NE(outcome.err.find(message), std::string::npos) << outcome.err;
        }
        EXPECT_EQ(FolderNames(folder), namesBefore);
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(files[i]), before[i]);
    }

    // Text types of the texts in a written file, in order.
    std::vector<int> TypesIn(const std::u16string& path) {
        TJGdata jg;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one. After a failed open the loop still runs over what the model
        // holds.
        EXPECT_TRUE(jg.OpenTempFile(path));
        std::vector<int> types;
        // cn is 1 to 10 for a text of a numbered type and 0 for one of arbitrary size, so a 0 in
        // the result means the text was not converted.
        for (int i = 0; i < jg.EntTextN; ++i) types.push_back(jg.EntText[i].cn);
        return types;
    }
};

TEST_F(ConvertFixture, MidpointConvertsTheTextNearAType) {
    const CommandOutcome outcome = Run({u"--midpoint"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "type 3: 1 text\nconverted 1 of 3 texts\n");
    EXPECT_EQ(outcome.err, "");
    // The first two texts have the same size, 3.1 x 3.1 with spacing 0.5. Only the first has
    // colour 2, the colour of type 3; the second has colour 7 and stays as it is.
    EXPECT_EQ(TypesIn(file), (std::vector<int>{3, 0, 0}));

    const std::string written = ReadBytes(file);
    EXPECT_EQ(written.substr(0, 4), "hd\r\n");  // no mark: the input had none
    EXPECT_NE(written.find(InCodePage("\"近い文字\r\n")), std::string::npos);
    TJGdata jg;
    ASSERT_TRUE(jg.OpenTempFile(file));
    // A converted text takes the size of its type: the width read back is 3.0, no longer the 3.1
    // of the input. Its colour and its characters stay.
    EXPECT_EQ(jg.EntText[0].mw, 3.0);
    EXPECT_EQ(jg.EntText[0].att.Col, 2);
    EXPECT_EQ(jg.EntText[0].st, U("近い文字"));
    // The input's single line must still be there after the file has been rewritten.
    EXPECT_EQ(jg.EntLineN, 1);
}

TEST_F(ConvertFixture, WithoutOptionsNothingConverts) {
    const CommandOutcome outcome = Run({});
    // Converting nothing is a success, not an error.
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "converted 0 of 3 texts\n");
    EXPECT_EQ(TypesIn(file), (std::vector<int>{0, 0, 0}));
    // The file starts with the same hd line as after a run that converted a text.
    EXPECT_EQ(ReadBytes(file).substr(0, 4), "hd\r\n");
}

TEST_F(ConvertFixture, AnyColourAppliesAfterThePreset) {
    struct Row {
        const char* list;
        std::vector<int> types;
    };
    // A ticked box lifts the colour condition only; the sizes must still fit.
    const Row rows[] = {{"3", {3, 3, 0}},
                        {"1,2", {3, 0, 0}},
                        {"4,3", {3, 3, 0}},
                        {"all", {3, 3, 0}},
                        {"10", {3, 0, 0}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.list);
        // The previous row converted the file in place; without a fresh copy its texts would
        // already have a type.
        WriteBytes(file, InCodePage(kExchange));
        // The list is given before --midpoint on purpose: the ticked boxes must still count once
        // the preset is in force, whatever the order of the arguments.
        const CommandOutcome outcome = Run({u"--any-colour", U(row.list), u"--midpoint"});
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(TypesIn(file), row.types);
    }
}

// Tolerances are distances: the dialog and the CLI both take |W|, |H|, |D|.
TEST_F(ConvertFixture, ToleranceRangesAroundEachType) {
    struct Row {
        std::u16string w, h, d;
        std::vector<int> types;
    };
    // For type 3, a width tolerance of 0.2 gives 2.8 to 3.2, which takes in 3.1. The spacing
    // tolerance of 0 still accepts a spacing equal to the type's, 0.5 here, while a height exactly
    // on its upper bound does not fit. The colour 7 text stays 0 throughout, as no box is ticked.
    const Row rows[] = {
        {u"0.2", u"0.2", u"0", {3, 0, 0}},
        {u"-0.2", u"-0.2", u"-0", {3, 0, 0}},
        {u"0.05", u"0.2", u"0", {0, 0, 0}},  // 3.1 is not below 3.05
        {u"0.2", u"0.1", u"0", {0, 0, 0}},   // 3.1 is not below 3 + 0.1
        // Types 2 to 4 fit by size; 2 has another colour, 3 wins over 4.
        {u"1", u"1", u"0.5", {3, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Utf8(row.w + u" " + row.h + u" " + row.d));
        WriteBytes(file, InCodePage(kExchange));
        const CommandOutcome outcome = Run({u"--tolerance", row.w, row.h, row.d});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(TypesIn(file), row.types);
    }
}

// Type 5: width and height 3..3.2, spacing 0..1, flag 7 (counts as ticked).
std::u16string WriteTypeFiveSettings(const std::u16string& folder) {
    std::string dat = "50\r\n50\r\n320\r\n240\r\n80\r\n80\r\n0.01\r\n0.01\r\n0.01\r\n";
    for (int line = 10; line <= 79; ++line) {
        const char* value = "0";
        if (line == 18 || line == 38) value = "3";
        if (line == 19 || line == 39) value = "3.2";
        if (line == 59) value = "1";
        if (line == 74) value = "7";
        dat += std::string(value) + "\r\n";
    }
    const std::u16string datPath = folder + u"k417.dat";
    // The leading three bytes are the UTF-8 mark, so this also covers a settings file that starts
    // with one.
    WriteBytes(datPath, "\xEF\xBB\xBF" + dat);
    return datPath;
}

TEST_F(ConvertFixture, SettingsFileGivesRangesAndFlags) {
    const std::u16string datPath = WriteTypeFiveSettings(folder);
    const CommandOutcome outcome = Run({u"--settings", datPath});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Both 3.1 x 3.1 texts lie within 3 to 3.2 with spacing 0.5 within 0 to 1, and the flag lifts
    // the colour condition, so colours 2 and 7 both become type 5. The bounds of the other types
    // are all 0 and catch nothing.
    EXPECT_EQ(outcome.out, "type 5: 2 texts\nconverted 2 of 3 texts\n");
    EXPECT_EQ(TypesIn(file), (std::vector<int>{5, 5, 0}));
}

TEST_F(ConvertFixture, OutputOptionLeavesTheInputAlone) {
    const std::string before = ReadBytes(file);
    const std::u16string out = folder + u"answer.txt";
    EXPECT_EQ(Run({u"--midpoint", u"--output", out}).exitCode, 0);
    // With --output the answer goes to the other file only, and the input keeps its bytes even
    // though a text was converted.
    EXPECT_EQ(ReadBytes(file), before);
    EXPECT_EQ(TypesIn(out), (std::vector<int>{3, 0, 0}));
}

TEST_F(ConvertFixture, Utf8InputIsAnsweredInUtf8) {
    // kExchange is already UTF-8, so putting the mark in front is enough to make it a UTF-8 input.
    WriteBytes(file, "\xEF\xBB\xBF" + kExchange);
    EXPECT_EQ(Run({u"--midpoint"}).exitCode, 0);
    const std::string written = ReadBytes(file);
    // Seven bytes are the three of the mark and the four of "hd" with CR LF: the answer keeps the
    // mark of its input.
    EXPECT_EQ(written.substr(0, 7), "\xEF\xBB\xBFhd\r\n");
    EXPECT_NE(written.find("\"近い文字\r\n"), std::string::npos);
    EXPECT_EQ(TypesIn(file), (std::vector<int>{3, 0, 0}));
}

TEST_F(ConvertFixture, DryRunReportsAndWritesNothing) {
    const std::string before = ReadBytes(file);
    const std::u16string out = folder + u"answer.txt";
    TJGdata model;
    // This form of the command takes the model from the caller, which lets the test look into it
    // after the run.
    const CommandOutcome outcome = ConvertCommand({u"--dry-run", u"--midpoint", u"--output", out, file}, model);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "type 3: 1 text\nconverted 1 of 3 texts\n");
    EXPECT_EQ(ReadBytes(file), before);
    // --output was given as well, so a folder holding only the input shows that a dry run does not
    // create the output either.
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
    // Nor is an answer held instead: on a large file it took more memory
    // than the model.
    EXPECT_EQ(model.t_MemN, 0);
}

// Every refusal leaves every file as it was and creates none.
TEST_F(ConvertFixture, RefusalsGiveTheirExitCodeAndTouchNothing) {
    // The last character of the folder path is the platform's separator. It is used below to name
    // a file in a subfolder that does not exist.
    const std::u16string sep(1, folder.back());
    const std::u16string dat = folder + u"big.dat";
    std::string datText;
    for (int line = 1; line <= 79; ++line)
        datText += (line == 15 ? "1200" : "0") + std::string("\r\n");
    WriteBytes(dat, datText);
    const std::u16string broken = folder + u"broken.txt";
    // The mark declares UTF-8, but C3 opens a two-byte sequence and 28 is no continuation byte, so
    // the text cannot be decoded. The file serves both as settings and as FILE.
    WriteBytes(broken, "\xEF\xBB\xBFhq\r\n\xC3\x28\r\n");

    struct Row {
        const char* name;
        std::vector<std::u16string> args;  // FILE is appended unless target is set
        // Empty stands for the fixture's file, "-" for a call with no FILE argument at all.
        std::u16string target;
        int exitCode;
        std::string message;  // part of stderr; empty: the usage
    };
    // Exit code 2 is for wrong arguments or settings, 1 for a FILE that cannot be read, 3 for an
    // answer that cannot be written. --tolerance takes three values, so with two it uses up FILE
    // as the third. The bounds in the messages are the type's size plus or minus the tolerance:
    // spacing 0.5 + 1000 = 1000.5 for type 3, width 2 - 1002.5 = -1000.5 for type 1.
    const Row rows[] = {
        {"unknown option", {u"--fast"}, {}, 2, ""},
        {"single dash option", {u"-m"}, {}, 2, ""},
        {"missing option value", {u"--output"}, u"-", 2, ""},
        {"tolerance with two values eats FILE", {u"--tolerance", u"1", u"1"}, {}, 2, ""},
        {"two files", {file}, {}, 2, ""},
        {"empty output path", {u"--output", u""}, {}, 2, ""},
        {"midpoint with tolerance",
         {u"--midpoint", u"--tolerance", u"1", u"1", u"1"},
         {},
         2,
         "--midpoint and --tolerance"},
        {"any-colour 0", {u"--any-colour", u"0"}, {}, 2, "--any-colour"},
        {"any-colour 11", {u"--any-colour", u"11"}, {}, 2, "--any-colour"},
        {"any-colour empty item", {u"--any-colour", u"1,,2"}, {}, 2, "--any-colour"},
        {"any-colour trailing comma", {u"--any-colour", u"1,"}, {}, 2, "--any-colour"},
        {"any-colour word", {u"--any-colour", u"three"}, {}, 2, "--any-colour"},
        {"any-colour hex", {u"--any-colour", u"$A"}, {}, 2, "--any-colour"},
        {"missing settings", {u"--settings", folder + u"none.dat"}, {}, 2, "settings file"},
        {"undecodable settings", {u"--settings", broken}, {}, 2, "settings file"},
        {"bound from settings",
         {u"--settings", dat},
         {},
         2,
         "type 3 width upper bound 1200 is outside -1000..1000"},
        {"bound from tolerance",
         {u"--tolerance", u"0", u"0", u"1000"},
         {},
         2,
         "type 3 spacing upper bound 1000.5 is outside -1000..1000"},
        {"negative bound from tolerance",
         {u"--tolerance", u"1002.5", u"0", u"0"},
         {},
         2,
         "type 1 width lower bound -1000.5 is outside -1000..1000"},
        {"missing file", {}, folder + u"none.txt", 1, "none.txt"},
        {"undecodable file", {}, broken, 1, "broken.txt"},
        {"output folder missing",
         {u"--output", folder + u"no" + sep + u"out.txt"},
         {},
         3,
         "cannot write"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one input without rewriting it, since a refusal must leave it alone. The
        // settings file is watched along with it.
        ExpectRefusal(
            [&] { return row.target == u"-" ? ConvertCommand(row.args) : Run(row.args, row.target); },
            row.exitCode, row.message, {file, dat});
    }
}

TEST_F(ConvertFixture, FailedWriteLeavesTheExistingOutput) {
    const std::u16string out = folder + u"answer.txt";
    // An output from an earlier run must outlive a failed one, so it gets contents that no
    // conversion would produce.
    WriteBytes(out, "earlier answer\r\n");
    for (const NamedWriteFault& f : kWriteFaults) {
        SCOPED_TRACE(f.name);
        platform::SetWriteFault(f.fault);
        const CommandOutcome outcome = Run({u"--midpoint", u"--output", out});
        // The fault stays set until it is cleared, so it is lifted straight after the run, before
        // the checks and the next row.
        platform::SetWriteFault(platform::WriteFault::None);
        EXPECT_EQ(outcome.exitCode, 3);
        EXPECT_NE(outcome.err.find("answer.txt"), std::string::npos);
        // Texts did match, but with no answer written the report must not claim a conversion.
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(ReadBytes(out), "earlier answer\r\n");
        // The exact listing also rules out a partly written or temporary file left beside the
        // output.
        EXPECT_EQ(FolderNames(folder), (std::set<std::u16string>{u"JWC_TEMP.TXT", u"answer.txt"}));
    }
}

TEST_F(ConvertFixture, ReadOnlyOutputIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::u16string out = folder + u"answer.txt";
    WriteBytes(out, "earlier answer\r\n");
    // All three write permissions go, so that no class of user keeps one. On POSIX systems a
    // rename over a read-only file needs only write permission on the folder, so the file's own
    // permission would not stop a replacement made that way.
    fs::permissions(fs::path(out),
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    const CommandOutcome outcome = Run({u"--midpoint", u"--output", out});
    // Given back before the checks, so that the file does not stay read-only whatever they find;
    // Windows refuses to delete a read-only file.
    fs::permissions(fs::path(out), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(ReadBytes(out), "earlier answer\r\n");
    EXPECT_EQ(FolderNames(folder), (std::set<std::u16string>{u"JWC_TEMP.TXT", u"answer.txt"}));
}

// ---- k417cli sizes -----------------------------------------------------------

TEST_F(ConvertFixture, SizesListsEachSizeWithTheTypeConvertGives) {
    struct Row {
        const char* name;
        std::vector<std::u16string> args;
        // One digit per size, picked out by index below, so type 10 cannot be written here.
        std::string types;  // of the three sizes, in their order
    };
    const Row rows[] = {
        {"no options", {}, "000"},
        {"midpoint", {u"--midpoint"}, "300"},
        {"midpoint, any colour for type 3", {u"--midpoint", u"--any-colour", u"3"}, "330"},
        {"tolerance", {u"--tolerance", u"1", u"1", u"0.5"}, "300"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Nothing is rewritten between the rows: sizes only reads, and the comparison at the end
        // of the loop holds it to that.
        const std::string before = ReadBytes(file);
        const CommandOutcome outcome = Sizes(row.args);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.out, std::string("width\theight\tspacing\tcolour\ttexts\ttype\n") +
                                   "3.1\t3.1\t0.5\t2\t1\t" + row.types[0] + "\n" +
                                   "3.1\t3.1\t0.5\t7\t1\t" + row.types[1] + "\n" +
                                   "50\t50\t0\t1\t1\t" + row.types[2] + "\n");
        EXPECT_EQ(ReadBytes(file), before);
        EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
    }
}

// What sizes says per type, added up, is what convert then reports.
TEST_F(ConvertFixture, SizesAddUpToConvertsReport) {
    const std::u16string dat = WriteTypeFiveSettings(folder);
    // The sets cover no ranges, the preset, ticked boxes, tolerances and a settings file, the last
    // also combined with a list of types.
    const std::vector<std::vector<std::u16string>> optionSets = {
        {}, {u"--midpoint"}, {u"--any-colour", u"all", u"--midpoint"}, {u"--tolerance", u"1", u"1", u"0.5"},
        {u"--settings", dat}, {u"--settings", dat, u"--any-colour", u"1,5"}};
    for (const auto& options : optionSets) {
        SCOPED_TRACE(options.empty() ? std::string("none") : Utf8(options.front()));
        // The convert run at the end of the loop turns texts into typed ones, which sizes would no
        // longer list. Hence the fresh file, and sizes before convert.
        WriteBytes(file, InCodePage(kExchange));
        const CommandOutcome sizes = Sizes(options);
        ASSERT_EQ(sizes.exitCode, 0) << sizes.err;
        TextTypeReport added;
        // Skips the header line, whose columns are not numbers.
        std::size_t at = sizes.out.find('\n') + 1;
        // Each pass takes one line without its LF; the loop ends when no further LF is found, just
        // past the last line.
        for (std::size_t end; (end = sizes.out.find('\n', at)) != std::string::npos; at = end + 1) {
            const std::string line = sizes.out.substr(at, end - at);
            const std::size_t typeAt = line.rfind('\t') + 1;
            // The last column is the type, the one before it the number of texts. The search
            // starts at typeAt - 2, just before the last tab, to find the tab ahead of it. In
            // "3.1, 3.1, 0.5, 2, 1, 3", with tabs for the commas, typeAt is 16, the search from 14
            // finds the tab at 13, and textsAt is 14 with a length of 1.
            const std::size_t textsAt = line.rfind('\t', typeAt - 2) + 1;
            const int texts = std::stoi(line.substr(textsAt, typeAt - 1 - textsAt));
            const int type = std::stoi(line.substr(typeAt));
            added.textsRead += texts;  // the file has no typed text
            // Type 0 means the size fits no type: its texts count as read but not as converted.
            if (type != 0) {
                added.perType[type] += texts;
                added.converted += texts;
            }
        }
        const CommandOutcome convert = Run(options);
        ASSERT_EQ(convert.exitCode, 0) << convert.err;
        // Comparing the finished report covers the count of each type and both totals at once.
        EXPECT_EQ(ConvertReportText(added), convert.out);
    }
}

TEST_F(ConvertFixture, SizesOfASelectionWithoutArbitrarySizesIsTheHeaderOnly) {
    // The text follows cn3 and so already has type 3. With no arbitrary size to list, the header
    // alone is still a success.
    WriteBytes(file, "hq\r\ncn3\r\nch 0 0 1 0 \"typed\r\n");
    const CommandOutcome outcome = Sizes({u"--midpoint"});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, "width\theight\tspacing\tcolour\ttexts\ttype\n");
}

// The printed bytes: UTF-8 with LF only, on Windows too.
TEST_F(ConvertFixture, SizesPrintsLinesEndedByLf) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // RunSizes prints where SizesCommand only returns its text, so stdout and stderr are captured
    // around it.
    const int exitCode = RunSizes({u"--midpoint", file});
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, Sizes({u"--midpoint"}).out);
    // A stdout in text mode would turn each LF into CR LF on Windows.
    EXPECT_EQ(out.find('\r'), std::string::npos);
}

TEST_F(ConvertFixture, SizesRefusesAsConvertDoesAndWritesNothing) {
    const std::u16string big = folder + u"big.dat";
    std::string datText;
    for (int line = 1; line <= 79; ++line) datText += (line == 15 ? "1200" : "0") + std::string("\r\n");
    WriteBytes(big, datText);
    const std::u16string broken = folder + u"broken.txt";
    WriteBytes(broken, "\xEF\xBB\xBFhq\r\n\xC3\x28\r\n");

    struct Row {
        const char* name;
        std::vector<std::u16string> args;
        std::u16string target;
        int exitCode;
        std::string message;  // part of stderr; empty: the usage
    };
    // --output and --dry-run are valid for convert but end in the usage here. The other rows
    // expect the same exit codes as for convert; 3 does not occur, as sizes has no answer file to
    // write.
    const Row rows[] = {
        {"output is convert's", {u"--output", folder + u"out.txt"}, {}, 2, ""},
        {"dry-run is convert's", {u"--dry-run"}, {}, 2, ""},
        {"unknown option", {u"--fast"}, {}, 2, ""},
        {"two files", {file}, {}, 2, ""},
        {"midpoint with tolerance",
         {u"--midpoint", u"--tolerance", u"1", u"1", u"1"},
         {},
         2,
         "--midpoint and --tolerance"},
        {"any-colour 11", {u"--any-colour", u"11"}, {}, 2, "--any-colour"},
        {"missing settings", {u"--settings", folder + u"none.dat"}, {}, 2, "settings file"},
        {"bound from settings", {u"--settings", big}, {}, 2, "type 3 width upper bound 1200 is outside"},
        {"missing file", {}, folder + u"none.txt", 1, "none.txt"},
        {"undecodable file", {}, broken, 1, "broken.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRefusal([&] { return Sizes(row.args, row.target); }, row.exitCode, row.message,
                      {file, big});
    }
}

TEST(ConvertReport, OneLinePerTypeThenTotals) {
    TextTypeReport report;
    report.textsRead = 40;
    report.converted = 12;
    // The three counts add up to converted, 1 + 4 + 7 = 12. The types left at 0 get no line, and a
    // count of 1 gives "text" in the singular.
    report.perType[1] = 1;
    report.perType[3] = 4;
    report.perType[10] = 7;
    EXPECT_EQ(ConvertReportText(report),
              "type 1: 1 text\ntype 3: 4 texts\ntype 10: 7 texts\nconverted 12 of 40 texts\n");
    // The braces fill textsRead, then converted, then perType. The noun in the last line follows
    // the texts read, not the texts converted: 0 of 1 is "text".
    EXPECT_EQ(ConvertReportText(TextTypeReport{1, 0, {}}), "converted 0 of 1 text\n");
}

}  // namespace
