// `k417cli convert` without the process around it, so that tests run the
// whole command in-process and see what it would print.
#pragma once

#include <string>
#include <vector>

#include "app/TextTypeRule.h"
#include "cli/CommandOutcome.h"

// out: the report.
CommandOutcome ConvertCommand(const std::vector<std::u16string>& args);

// The report: one line per text type that received texts, then the totals.
std::string ConvertReportText(const TextTypeReport& report);
