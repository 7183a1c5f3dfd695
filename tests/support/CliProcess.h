// The built k417cli run as its own process, beside the test program, so
// that a crash shows as a signal here instead of ending the test.
#pragma once

#include <string>
#include <vector>

struct CliRun {
    bool exited = false;  // false: killed by a signal (a crash, or the hang alarm)
    int code = -1;        // exit code, or the signal
    std::string out, err;
};

// Runs k417cli with args; name keeps this run's output folder apart.
CliRun RunCli(const std::vector<std::u16string>& args, const std::string& name);

// The exit and the start of stderr, for a failure message.
std::string Shown(const CliRun& run);
