// Writes that fail: at creation, in the middle (a full disk), at the final
// replacement, and on a read-only file. Whatever fails, the earlier file
// stays byte for byte, no temporary file is left beside it, and k417cli
// convert ends with exit 3. The full disk is a real one where the machine
// lets this test mount a small tmpfs in a mount namespace of its own, else
// the platform layer's fault seam stands in for it.
//
// And the temporary file itself: a fresh name each time, in the target's
// folder, moved over the target in one step; a link planted at the target's
// name is replaced, never written through.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "cli/ConvertCommand.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WriteFaults.h"

#ifdef __linux__
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// An exchange whose answer is some kilobytes long, so that a full disk
// stops it part way.
std::string Exchange() {
    std::string text = "hq\r\nlg1\r\nly2\r\nlc3\r\ncn0 3.1 3.1 0.5 2\r\n";
    for (int k = 0; k < 400; ++k) text += "ch " + std::to_string(k) + " 0 1 0 \"text number " + std::to_string(k) + "\r\n";
    return text;
}

const std::string kEarlierAnswer = "hq\r\n";  // the host's own "nothing done"

// ---- A small disk --------------------------------------------------------------

#ifdef __linux__
bool WriteSmallFile(const char* path, const std::string& text) {
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return false;
    const bool ok = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(fd);
    return ok;
}

// A mount namespace of this test program alone, with nothing shared back, so
// that its mounts vanish with it and are never seen outside. As root the
// namespace is enough; otherwise a user namespace gives the right to mount.
bool PrivateMountNamespace() {
    static const bool entered = [] {
        if (unshare(CLONE_NEWNS) != 0) {
            const uid_t uid = getuid();
            const gid_t gid = getgid();
            if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
            WriteSmallFile("/proc/self/setgroups", "deny");
            if (!WriteSmallFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
                !WriteSmallFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
                return false;
        }
        return mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return entered;
}

// A 64 KiB tmpfs on folder, filled up once the earlier files are in it.
class SmallDisk {
public:
    explicit SmallDisk(const std::u16string& folder) : folder_(Utf8(folder)) {
        mounted_ = PrivateMountNamespace() && mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~SmallDisk() {
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
    }
    bool Mounted() const { return mounted_; }
    // Fills the rest of the disk; the filler's name is returned.
    std::u16string Fill() {
        const std::string filler = folder_ + "filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const std::string block(4096, 'f');
        while (fd >= 0 && write(fd, block.data(), block.size()) > 0) {
        }
        const std::string byte = "f";
        while (fd >= 0 && write(fd, byte.data(), 1) > 0) {
        }
        if (fd >= 0) close(fd);
        return u"filler";
    }

private:
    std::string folder_;
    bool mounted_ = false;
};
#endif

// ---- The failures ----------------------------------------------------------------

enum class Failure { Creation, MiddleOfTheWrite, Replacement, FullDisk, ReadOnlyFile };

const struct {
    Failure failure;
    const char* name;
} kFailures[] = {{Failure::Creation, "Creation"},
                 {Failure::MiddleOfTheWrite, "MiddleOfTheWrite"},
                 {Failure::Replacement, "Replacement"},
                 {Failure::FullDisk, "FullDisk"},
                 {Failure::ReadOnlyFile, "ReadOnlyFile"}};

// The writes that can fail: the CLI answering in place or into another file,
// and the add-on's settings file.
enum class Writer { ConvertInPlace, ConvertToOutput, SettingsFile };

const struct {
    Writer writer;
    const char* name;
} kWriters[] = {{Writer::ConvertInPlace, "ConvertInPlace"},
                {Writer::ConvertToOutput, "ConvertToOutput"},
                {Writer::SettingsFile, "SettingsFile"}};

struct Case {
    Failure failure;
    Writer writer;
    std::string name;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const auto& f : kFailures)
        for (const auto& w : kWriters) cases.push_back({f.failure, w.writer, std::string(f.name) + "_" + w.name});
    return cases;
}

class FailingWrite : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        folder = ScratchFolder("failing-" + GetParam().name);
        file = folder + u"JWC_TEMP.TXT";
        output = folder + u"answer.txt";
        dat = folder + u"k417.dat";
    }
    void TearDown() override {
        platform::SetWriteFault(platform::WriteFault::None);
        for (const auto& path : {file, output, dat}) {
            std::error_code ec;
            fs::permissions(fs::path(path), fs::perms::owner_write, fs::perm_options::add, ec);
        }
    }

    // The file the write must leave alone.
    std::u16string Target() const {
        switch (GetParam().writer) {
            case Writer::ConvertInPlace: return file;
            case Writer::ConvertToOutput: return output;
            case Writer::SettingsFile: return dat;
        }
        return file;
    }

    void WriteEarlierFiles() {
        WriteBytes(file, Exchange());
        WriteBytes(output, kEarlierAnswer);
        ASSERT_TRUE(WriteSettingsFile(dat, EarlierSettings()));
    }

    // Sets the failure up.
    void Arrange(Failure failure) {
        switch (failure) {
            case Failure::Creation: platform::SetWriteFault(platform::WriteFault::Create); break;
            case Failure::MiddleOfTheWrite: platform::SetWriteFault(platform::WriteFault::Write); break;
            case Failure::Replacement: platform::SetWriteFault(platform::WriteFault::Replace); break;
            case Failure::ReadOnlyFile:
                fs::permissions(fs::path(Target()), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
                break;
            case Failure::FullDisk:
#ifdef __linux__
                if (disk && disk->Mounted()) {
                    extra.insert(disk->Fill());
                    break;
                }
#endif
                std::cout << "[ NOTE     ] no tmpfs can be mounted here: the fault seam stands in for a full disk\n";
                platform::SetWriteFault(platform::WriteFault::Write);
                break;
        }
    }

    // Runs the write; true when it reported success.
    bool Write(int& exitCode, std::string& err) {
        exitCode = 0;
        switch (GetParam().writer) {
            case Writer::ConvertInPlace:
            case Writer::ConvertToOutput: {
                std::vector<std::u16string> args = {u"--midpoint"};
                if (GetParam().writer == Writer::ConvertToOutput) args.insert(args.end(), {u"--output", output});
                args.push_back(file);
                const CommandOutcome outcome = ConvertCommand(args);
                exitCode = outcome.exitCode;
                err = outcome.err;
                return outcome.exitCode == 0;
            }
            case Writer::SettingsFile: {
                TK417Settings later = LaterSettings();
                later.MainLeft = 123;
                return WriteSettingsFile(dat, later);
            }
        }
        return false;
    }

    std::u16string folder, file, output, dat;
    std::set<std::u16string> extra;  // files the arrangement itself added
#ifdef __linux__
    std::unique_ptr<SmallDisk> disk;
#endif
};

TEST_P(FailingWrite, LeavesTheEarlierFileAndNoTemporaryFile) {
    const Case& c = GetParam();
#ifdef __linux__
    if (c.failure == Failure::FullDisk) disk = std::make_unique<SmallDisk>(folder);
#endif
    WriteEarlierFiles();
    const std::string before[] = {ReadBytes(file), ReadBytes(output), ReadBytes(dat)};
    Arrange(c.failure);
    std::set<std::u16string> names = FolderNames(folder);

    int exitCode = 0;
    std::string err;
    EXPECT_FALSE(Write(exitCode, err));
    if (c.writer != Writer::SettingsFile) {
        EXPECT_EQ(exitCode, 3);
        EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    }
    EXPECT_EQ(ReadBytes(file), before[0]);
    EXPECT_EQ(ReadBytes(output), before[1]);
    EXPECT_EQ(ReadBytes(dat), before[2]);
    EXPECT_EQ(FolderNames(folder), names) << "a temporary file was left behind";

    // Once the cause is gone the same write goes through.
    platform::SetWriteFault(platform::WriteFault::None);
    std::error_code ec;
    fs::permissions(fs::path(Target()), fs::perms::owner_write, fs::perm_options::add, ec);
    for (const auto& name : extra) fs::remove(fs::path(folder + name), ec);
    EXPECT_TRUE(Write(exitCode, err)) << err;
    EXPECT_NE(ReadBytes(Target()), c.writer == Writer::ConvertInPlace ? before[0] : c.writer == Writer::ConvertToOutput ? before[1] : before[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, FailingWrite, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// ---- The temporary file -----------------------------------------------------------

#ifdef __linux__
// Every save creates a fresh name in the target's own folder and moves it
// over the target; two saves never use the same name.
TEST(TemporaryFile, FreshNameInTheTargetsFolderMovedOverTheTarget) {
    const std::u16string folder = ScratchFolder("failing-temporary-names");
    const std::u16string target = folder + u"JWC_TEMP.TXT";
    WriteBytes(target, kEarlierAnswer);
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, Utf8(folder).c_str(), IN_CREATE | IN_MOVED_FROM | IN_MOVED_TO), 0);

    std::vector<std::string> created, movedFrom, movedTo;
    for (int save = 0; save < 3; ++save) ASSERT_TRUE(platform::ReplaceFileAtomically(target, "hd\r\n"));
    alignas(inotify_event) char buffer[8192];
    ssize_t got = 0;
    while ((got = read(watch, buffer, sizeof buffer)) > 0) {
        for (char* p = buffer; p < buffer + got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(p);
            const std::string name = event->len ? event->name : "";
            if (event->mask & IN_CREATE) created.push_back(name);
            if (event->mask & IN_MOVED_FROM) movedFrom.push_back(name);
            if (event->mask & IN_MOVED_TO) movedTo.push_back(name);
            p += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);

    ASSERT_EQ(created.size(), 3u);
    EXPECT_EQ(std::set<std::string>(created.begin(), created.end()).size(), 3u) << "a name came twice";
    for (const auto& name : created) {
        EXPECT_NE(name, "JWC_TEMP.TXT");
        EXPECT_GE(name.size(), 16u) << name;
    }
    EXPECT_EQ(movedFrom, created);
    EXPECT_EQ(movedTo, std::vector<std::string>(3, "JWC_TEMP.TXT"));
    EXPECT_EQ(FolderNames(folder), std::set<std::u16string>{u"JWC_TEMP.TXT"});
}
#endif

#ifndef _WIN32
// Only a regular file is replaced. A pipe, a device (through a link, as
// /dev/stdout is one) or a folder where the answer should go stays what it
// is, and convert ends with exit 3.
TEST(TemporaryFile, OnlyARegularFileIsReplaced) {
    const struct {
        const char* name;
        std::function<bool(const std::string& path)> make;
    } rows[] = {
        {"pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0644) == 0; }},
        {"link to a device", [](const std::string& path) { return symlink("/dev/null", path.c_str()) == 0; }},
        {"device", [](const std::string& path) { return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"folder", [](const std::string& path) { return mkdir(path.c_str(), 0755) == 0; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string folder = ScratchFolder("failing-not-a-file");
        const std::u16string file = folder + u"JWC_TEMP.TXT";
        const std::u16string output = folder + u"answer.txt";
        WriteBytes(file, Exchange());
        if (!row.make(Utf8(output))) {
            std::cout << "[ NOTE     ] cannot make a " << row.name << " here\n";
            continue;
        }
        const fs::file_type before = fs::symlink_status(fs::path(output)).type();
        const CommandOutcome outcome = ConvertCommand({u"--output", output, file});
        EXPECT_EQ(outcome.exitCode, 3) << outcome.err;
        EXPECT_EQ(fs::symlink_status(fs::path(output)).type(), before);
        EXPECT_EQ(ReadBytes(file), Exchange());
        EXPECT_EQ(FolderNames(folder), (std::set<std::u16string>{u"JWC_TEMP.TXT", u"answer.txt"}));
    }
}

// A link someone planted where the answer goes is replaced by the answer;
// the file it points to, or would create, is never touched.
TEST(TemporaryFile, LinkPlantedAtTheTargetIsReplacedNotFollowed) {
    for (bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        const std::u16string folder = ScratchFolder("failing-planted-link");
        const std::u16string victimFolder = ScratchFolder("failing-planted-link-victim");
        const std::u16string victim = victimFolder + u"precious.txt";
        if (!dangling) WriteBytes(victim, "precious\r\n");
        const std::u16string file = folder + u"JWC_TEMP.TXT";
        const std::u16string output = folder + u"answer.txt";
        WriteBytes(file, Exchange());
        fs::create_symlink(fs::path(victim), fs::path(output));

        const CommandOutcome outcome = ConvertCommand({u"--output", output, file});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(output))));
        EXPECT_EQ(ReadBytes(output).substr(0, 4), "hd\r\n");
        if (dangling) {
            EXPECT_FALSE(fs::exists(fs::path(victim)));
        } else {
            EXPECT_EQ(ReadBytes(victim), "precious\r\n");
        }
        EXPECT_EQ(FolderNames(folder), (std::set<std::u16string>{u"JWC_TEMP.TXT", u"answer.txt"}));
    }
}
#endif

}  // namespace
