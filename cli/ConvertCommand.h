// `k417cli convert` without the process around it, so that tests run the
// whole command in-process and see what it would print.
#pragma once

#include <string>
#include <vector>

#include "app/TextTypeRule.h"
#include "cli/CommandOutcome.h"

class TJGdata;

// out: the report.
CommandOutcome ConvertCommand(const std::vector<std::u16string>& args);
// The same with a model of the caller's, which must be fresh.
CommandOutcome ConvertCommand(const std::vector<std::u16string>& args, TJGdata& jg);

// The report: one line per text type that received texts, then the totals.
std::string ConvertReportText(const TextTypeReport& report);
