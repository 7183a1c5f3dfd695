// `k417cli dump` without the process around it, so that tests run the whole
// command in-process and see what it would print.
#pragma once

#include <string>
#include <vector>

#include "cli/CommandOutcome.h"
#include "cli/ModelJson.h"

// The JSON goes to out as it is made; the outcome carries the rest.
CommandOutcome DumpCommand(const std::vector<std::u16string>& args, const JsonSink& out);
