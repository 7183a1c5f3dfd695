// What `convert` and `sizes` share: their options, FILE, and the road the
// ranges take. The bounds go the window's way (shown as text, read back on
// OK), so the window and the CLI give the same result for the same input.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/Ranges.h"
#include "app/SettingsFile.h"
#include "cli/CommandOutcome.h"
#include "exchange/JwwGaibu.h"

struct ConversionRequest {
    std::u16string file;
    std::u16string output;
    std::u16string settings;
    bool midpoint = false;
    bool tolerance = false;
    std::u16string toleranceTexts[3];
    bool anyColourGiven = false;
    std::u16string anyColour;
    bool dryRun = false;
};

// sizes writes nothing, so it takes neither --output nor --dry-run.
enum class CliCommand { Convert, Sizes };

struct ConversionOptions {
    ConversionRequest request;
    TK417Settings settings;   // from --settings, else the defaults
    bool anyColour[11] = {};  // 1..10: ticked by --any-colour
    // What reaches the rule, once ResolveRanges has run.
    TRanges JWWset;
    int JWCset[10] = {};
};

// Each returns the refusal, or nothing when the command may go on.
// The arguments and what can be checked before FILE is read (exit 2).
std::optional<CommandOutcome> ReadConversionOptions(const std::vector<std::u16string>& args,
                                                    CliCommand command, ConversionOptions& options);
// FILE read as the add-on reads JWC_TEMP.TXT (exit 1; dump, convert and
// sizes alike).
std::optional<CommandOutcome> ReadExchangeFile(const std::u16string& file, TJGdata& jg);
// The ranges from the settings or a preset of FILE's text types, and the
// ticks (exit 2 for a bound outside -1000..1000).
std::optional<CommandOutcome> ResolveRanges(const TJGdata& jg, ConversionOptions& options);

std::string Shown(const std::u16string& s);
