// What a command gives back, so that tests run it in-process and see what it
// would print.
#pragma once

#include <string>

struct CommandOutcome {
    int exitCode = 0;
    std::string out;     // for stdout, UTF-8
    std::string err;     // message for stderr, UTF-8
    bool usage = false;  // the usage belongs on stderr too
};

// "k417cli: message" on stderr.
CommandOutcome Refusal(int exitCode, const std::string& message);
// Exit 2 with the usage.
CommandOutcome UsageRefusal();
// Prints the outcome and gives its exit code.
int PrintOutcome(const CommandOutcome& outcome);

// Without this the Windows C runtime would turn every LF into CR LF, and the
// output would differ from the native one.
void UseBinaryStdout();
