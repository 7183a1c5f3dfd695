// A file another program holds open, as the host or an editor may: k417cli
// convert and the settings file either replace it whole or leave it byte for
// byte, with exit 3 from the CLI and no temporary or backup file beside it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "cli/ConvertCommand.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

#include <windows.h>

namespace {

const char* const kExchange = "hq\r\nlg1\r\ncn0 3.1 3.1 0.5 2\r\nch 0 0 1 0 \"a text\r\n ci 0 0 5\r\n";
const std::string kEarlierAnswer = "hq\r\n";

class HeldOpen {
public:
    HeldOpen(const std::u16string& path, DWORD share)
        : handle_(CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, share, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

const struct {
    const char* name;
    DWORD share;
} kShares[] = {{"no sharing", 0},
               {"shared for reading", FILE_SHARE_READ},
               {"shared for reading and writing", FILE_SHARE_READ | FILE_SHARE_WRITE}};

// Either the whole new content or the earlier bytes; never anything between,
// and nothing left beside it.
void ExpectWholeOrEarlier(bool written, const std::u16string& path, const std::string& earlier,
                          const std::u16string& folder, const std::set<std::u16string>& names) {
    const std::string now = ReadBytes(path);
    if (written) {
        EXPECT_NE(now, earlier);
    } else {
        EXPECT_EQ(now, earlier);
    }
    EXPECT_EQ(FolderNames(folder), names) << "a temporary or backup file was left behind";
}

TEST(HeldOpenFile, ConvertToAHeldOutput) {
    for (const auto& s : kShares) {
        SCOPED_TRACE(s.name);
        const std::u16string folder = ScratchFolder("held-output");
        const std::u16string file = folder + u"JWC_TEMP.TXT";
        const std::u16string output = folder + u"answer.txt";
        WriteBytes(file, kExchange);
        WriteBytes(output, kEarlierAnswer);
        const std::set<std::u16string> names = FolderNames(folder);
        CommandOutcome outcome;
        {
            HeldOpen held(output, s.share);
            ASSERT_TRUE(held.Held());
            outcome = ConvertCommand({u"--output", output, file});
        }
        if (s.share == 0) {
            EXPECT_EQ(outcome.exitCode, 3);
        }
        EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 3) << outcome.exitCode;
        if (outcome.exitCode == 3) {
            EXPECT_NE(outcome.err.find("cannot write"), std::string::npos);
        }
        ExpectWholeOrEarlier(outcome.exitCode == 0, output, kEarlierAnswer, folder, names);
        EXPECT_EQ(ReadBytes(file), kExchange);
    }
}

// The host's own file held: without sharing it cannot even be read (exit 1);
// shared for reading it is read, and the answer replaces it whole or not at all.
TEST(HeldOpenFile, ConvertAHeldFileInPlace) {
    for (const auto& s : kShares) {
        SCOPED_TRACE(s.name);
        const std::u16string folder = ScratchFolder("held-in-place");
        const std::u16string file = folder + u"JWC_TEMP.TXT";
        WriteBytes(file, kExchange);
        const std::set<std::u16string> names = FolderNames(folder);
        CommandOutcome outcome;
        {
            HeldOpen held(file, s.share);
            ASSERT_TRUE(held.Held());
            outcome = ConvertCommand({file});
        }
        if (s.share == 0) {
            EXPECT_EQ(outcome.exitCode, 1);
        }
        EXPECT_TRUE(outcome.exitCode == 0 || outcome.exitCode == 1 || outcome.exitCode == 3) << outcome.exitCode;
        ExpectWholeOrEarlier(outcome.exitCode == 0, file, kExchange, folder, names);
    }
}

TEST(HeldOpenFile, SettingsFileHeldOpen) {
    for (const auto& s : kShares) {
        SCOPED_TRACE(s.name);
        const std::u16string folder = ScratchFolder("held-settings");
        const std::u16string dat = folder + u"k417.dat";
        ASSERT_TRUE(WriteSettingsFile(dat, EarlierSettings()));
        const std::string before = ReadBytes(dat);
        const std::set<std::u16string> names = FolderNames(folder);
        bool written = false;
        {
            HeldOpen held(dat, s.share);
            ASSERT_TRUE(held.Held());
            written = WriteSettingsFile(dat, LaterSettings());
        }
        if (s.share == 0) {
            EXPECT_FALSE(written);
        }
        ExpectWholeOrEarlier(written, dat, before, folder, names);
    }
}

}  // namespace
