// `k417cli sizes` without the process around it, so that tests run the whole
// command in-process and see what it would print.
#pragma once

#include <string>
#include <vector>

#include "app/SizeCensus.h"
#include "cli/CommandOutcome.h"

// out: the census as tab-separated lines.
CommandOutcome SizesCommand(const std::vector<std::u16string>& args);

// The header line, then one line per size: width, height, spacing, colour,
// texts and the type convert would give them (0 for none); LF ends each.
std::string SizesText(const TSizeCensus& census, const TCensusCount& count);
