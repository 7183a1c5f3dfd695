/*
 * Builds the outcomes of refused commands and carries finished ones to stdout and stderr. What
 * WriteStdout took earlier sits in the same stdout buffer, so it comes out ahead of the outcome's
 * own text. Both writers set the line-end mode before their first byte, and PrintOutcome settles
 * the exit code last.
 */
#include "cli/CommandOutcome.h"

#include <cstdio>

#include "cli/Commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// The Windows C runtime would turn every LF into CR LF, and the output
// would differ from the native one.
void UseLfLineEnds() {
#ifdef _WIN32
    static const bool binary = [] {
        _setmode(_fileno(stdout), _O_BINARY);
        _setmode(_fileno(stderr), _O_BINARY);
        return true;
    }();
    (void)binary;
#endif
}

}  // namespace

CommandOutcome Refusal(int exitCode, const std::string& message) {
    CommandOutcome outcome;
    outcome.exitCode = exitCode;
    outcome.err = "k417cli: " + message + "\n";
    return outcome;
}

CommandOutcome UsageRefusal() {
    CommandOutcome outcome;
    outcome.exitCode = 2;
    outcome.usage = true;
    return outcome;
}

void WriteStdout(std::string_view piece) {
    UseLfLineEnds();
    std::fwrite(piece.data(), 1, piece.size(), stdout);
}

int PrintOutcome(const CommandOutcome& outcome) {
    UseLfLineEnds();
    std::fputs(outcome.out.c_str(), stdout);
    // Buffered writes can fail late, hence the flush; ferror still remembers a failure from an
    // earlier WriteStdout.
    const bool delivered = std::fflush(stdout) == 0 && !std::ferror(stdout);
    std::fputs(outcome.err.c_str(), stderr);
    if (outcome.usage) PrintUsage();
    if (!delivered && outcome.outIsTheProduct) {
        std::fputs("k417cli: the output could not be written\n", stderr);
        return 3;
    }
    return outcome.exitCode;
}
