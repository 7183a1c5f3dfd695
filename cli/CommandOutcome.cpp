#include "cli/CommandOutcome.h"

#include <cstdio>

#include "cli/Commands.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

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

int PrintOutcome(const CommandOutcome& outcome) {
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    if (outcome.usage) PrintUsage();
    return outcome.exitCode;
}

void UseBinaryStdout() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}
