// k417cli's own arguments, as a user types them: the program is started as
// a process, so what is checked is what a shell would see.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CliProcess.h"
#include "tests/support/TestSupport.h"

namespace {

struct ArgumentsRow {
    const char* name;
    std::vector<std::u16string> args;
    int code;
    std::string out;        // exactly
    std::string errStarts;  // stderr begins with it
};

void PrintTo(const ArgumentsRow& row, std::ostream* os) { *os << row.name; }

// Every line k417cli prints ends with LF, on Windows too.
const ArgumentsRow argumentsRows[] = {
    {"Version", {u"--version"}, 0, std::string("k417cli ") + K417_VERSION + "\n", ""},
    {"NoCommand", {}, 2, "", "usage: k417cli"},
    {"UnknownCommand", {u"--versions"}, 2, "", "usage: k417cli"},
    {"ConvertReport", {u"convert", u"--dry-run", FixturePath("../../examples/JWC_TEMP.TXT")}, 0,
     "converted 0 of 19 texts\n", ""},
    {"DumpOfAMissingFile", {u"dump", FixturePath("no-such-file.txt")}, 1, "", "k417cli: "},
};

class CliArguments : public testing::TestWithParam<ArgumentsRow> {};

TEST_P(CliArguments, ExitAndOutputAreWhatTheUserIsPromised) {
    const ArgumentsRow& row = GetParam();
    const CliRun run = RunCli(row.args, std::string("arguments-") + row.name);
    ASSERT_TRUE(run.exited) << Shown(run);
    EXPECT_EQ(run.code, row.code) << Shown(run);
    EXPECT_EQ(run.out, row.out);
    EXPECT_EQ(run.err.substr(0, std::string(row.errStarts).size()), row.errStarts) << run.err;
    if (row.errStarts.empty()) {
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CliArguments, testing::ValuesIn(argumentsRows),
                         [](const testing::TestParamInfo<ArgumentsRow>& info) { return info.param.name; });

}  // namespace
