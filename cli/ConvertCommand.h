// `k417cli convert` without the process around it, so that tests run the
// whole command in-process and see what it would print.
#pragma once

#include <string>
#include <vector>

#include "app/TextTypeRule.h"

struct ConvertOutcome {
    int exitCode = 0;
    std::string out;     // report for stdout, UTF-8
    std::string err;     // message for stderr, UTF-8
    bool usage = false;  // the usage belongs on stderr too
};

ConvertOutcome ConvertCommand(const std::vector<std::u16string>& args);

// The report: one line per text type that received texts, then the totals.
std::string ConvertReportText(const TextTypeReport& report);
