// What a command gives back, so that tests run it in-process and see what it
// would print. Everything k417cli prints goes out through here, and every
// line it prints ends with LF, on Windows too.
#pragma once

#include <string>
#include <string_view>

struct CommandOutcome {
    int exitCode = 0;
    std::string out;     // for stdout, UTF-8
    std::string err;     // message for stderr, UTF-8
    bool usage = false;  // the usage belongs on stderr too
    // Whether the command fails (exit 3) when stdout does not take all of
    // its output: so for dump and sizes, whose product it is, but not for
    // convert's report on a file it has written, whose exit code speaks of
    // the file.
    bool outIsTheProduct = true;
};

// "k417cli: message" on stderr.
CommandOutcome Refusal(int exitCode, const std::string& message);
// Exit 2 with the usage.
CommandOutcome UsageRefusal();

// Output too large to be gathered first (dump) goes to stdout as it is made.
void WriteStdout(std::string_view piece);
// Prints the outcome, after what WriteStdout took, and gives its exit code.
int PrintOutcome(const CommandOutcome& outcome);
