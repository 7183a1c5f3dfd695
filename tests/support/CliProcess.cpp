/*
 * Runs the command-line program as a child process, sends its standard output and error to two
 * files, and returns how it ended with both texts. RunCli makes a scratch folder, calls the
 * platform's Spawn, which waits and fills in only the exit part, then reads the files and removes
 * the folder. On Windows, Spawn swaps the test program's own descriptors 1 and 2 for the length of
 * the call; elsewhere the forked child does it to itself.
 */
#include "tests/support/CliProcess.h"

#include <cstdlib>
#include <filesystem>

#include "platform/Platform.h"
#include "tests/support/TestSupport.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace {

std::u16string CliProgram() {
    std::u16string path = platform::FolderOf(platform::ProgramPath()) + u"k417cli";
#ifdef _WIN32
    path += u".exe";
#endif
    return path;
}

#ifdef _WIN32
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

// The runtime joins the arguments with blanks and does not quote them.
std::wstring Quoted(const std::u16string& arg) {
    // An empty argument must be quoted as well, or it would vanish from the joined command line.
    if (!arg.empty() && arg.find_first_of(u" \t\"") == std::u16string::npos) return Wide(arg);
    return L"\"" + Wide(arg) + L"\"";
}

CliRun Spawn(const std::vector<std::u16string>& args, const std::u16string& outPath,
             const std::u16string& errPath) {
    const std::wstring program = Wide(CliProgram());
    std::vector<std::wstring> quoted = {Quoted(CliProgram())};
    for (const auto& a : args) quoted.push_back(Quoted(a));
    std::vector<const wchar_t*> argv;
    for (const auto& q : quoted) argv.push_back(q.c_str());
    argv.push_back(nullptr);

    // Flush first: text still buffered here would otherwise land in the child's files once the
    // descriptors are swapped.
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = _dup(1), savedErr = _dup(2);
    const int out = _wopen(Wide(outPath).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    const int err = _wopen(Wide(errPath).c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY, _S_IREAD | _S_IWRITE);
    _dup2(out, 1);
    _dup2(err, 2);
    const intptr_t code = _wspawnv(_P_WAIT, program.c_str(), argv.data());
    _dup2(savedOut, 1);
    _dup2(savedErr, 2);
    for (int fd : {out, err, savedOut, savedErr}) _close(fd);
    CliRun run;
    // A failed start returns -1 and a crash a status such as 0xC0000005; both lie outside 0..255
    // and count as not exited.
    run.exited = code >= 0 && code <= 255;
    run.code = static_cast<int>(code);
    return run;
}
#else
// A sanitizer's report must not pass for one of the CLI's own exit codes.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0 || v.rfind("UBSAN_OPTIONS=", 0) == 0) continue;
        env.push_back(v);
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* ubsan = std::getenv("UBSAN_OPTIONS");
    // A later option overrides an earlier one, so detect_leaks=0 becomes
    // detect_leaks=0:exitcode=86 and 86 holds whatever was set before.
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + ":exitcode=86");
    env.push_back(std::string("UBSAN_OPTIONS=") + (ubsan ? ubsan : "") + ":exitcode=86");
    return env;
}

CliRun Spawn(const std::vector<std::u16string>& args, const std::u16string& outPath,
             const std::u16string& errPath) {
    std::vector<std::string> strings = {Utf8(CliProgram())};
    for (const auto& a : args) strings.push_back(Utf8(a));
    std::vector<char*> argv;
    for (auto& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);
    // Built before the fork, so that the child only makes system calls. The pointer lists refer
    // into these strings, which must not change afterwards.
    std::vector<std::string> envStrings = ChildEnvironment();
    std::vector<char*> envp;
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);
    const std::string out = Utf8(outPath), err = Utf8(errPath);

    const pid_t pid = fork();
    if (pid == 0) {
        const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // _exit skips the flushing of stdio buffers copied from the parent, which would print
        // their text twice.
        if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(126);
        alarm(240);  // kept across exec: a hang ends as a signal, not a stuck run
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    CliRun run;
    int status = 0;
    // Without a child to report on, the defaults stay: not exited, code -1.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return run;
    run.exited = WIFEXITED(status);
    run.code = run.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    return run;
}
#endif

}  // namespace

// Output goes to files in a folder of its own, so that a dump of many
// megabytes never passes through a pipe or into the test log.
CliRun RunCli(const std::vector<std::u16string>& args, const std::string& name) {
    const std::u16string io = ScratchFolder("cli-io-" + name);
    CliRun run = Spawn(args, io + u"out.txt", io + u"err.txt");
    run.out = ReadBytes(io + u"out.txt");
    run.err = ReadBytes(io + u"err.txt");
    std::error_code ec;
    // The error code overload keeps a failed clean-up from throwing and failing the test.
    std::filesystem::remove_all(std::filesystem::path(io), ec);
    return run;
}

std::string Shown(const CliRun& run) {
    return (run.exited ? "exit " : "signal ") + std::to_string(run.code) + ", stderr: " + run.err.substr(0, 300);
}
