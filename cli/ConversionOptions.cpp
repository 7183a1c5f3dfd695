/*
 * Turns the arguments of convert and sizes into the ranges and ticks that the conversion rule
 * takes. A table of options drives the parsing, which only records flags and texts in the request;
 * their meaning is checked afterwards. ReadConversionOptions comes first, then ReadExchangeFile,
 * then ResolveRanges, because the presets are worked out from the model that the second step
 * fills. Each step gives a refusal to stop with, or nothing to go on.
 */
#include "cli/ConversionOptions.h"

#include "app/RangePresets.h"
#include "common/MyFunc.h"
#include "platform/Platform.h"

namespace {

// One option. take gets a pointer to the first of its argCount values, which ParseArguments has
// already found to be present; with argCount 0 it must not read them.
struct OptionRow {
    const char16_t* name;
    int argCount;
    bool takesPath;     // an empty path names no file
    bool convertOnly;   // only convert writes
    void (*take)(ConversionRequest& request, const std::u16string* values);
};

const OptionRow kOptions[] = {
    {u"--output", 1, true, true, [](ConversionRequest& r, const std::u16string* v) { r.output = v[0]; }},
    {u"--settings", 1, true, false, [](ConversionRequest& r, const std::u16string* v) { r.settings = v[0]; }},
    {u"--midpoint", 0, false, false, [](ConversionRequest& r, const std::u16string*) { r.midpoint = true; }},
    {u"--tolerance", 3, false, false,
     [](ConversionRequest& r, const std::u16string* v) {
         r.tolerance = true;
         for (int i = 0; i < 3; ++i) r.toleranceTexts[i] = v[i];
     }},
    {u"--any-colour", 1, false, false,
     [](ConversionRequest& r, const std::u16string* v) {
         r.anyColourGiven = true;
         r.anyColour = v[0];
     }},
    {u"--dry-run", 0, false, true, [](ConversionRequest& r, const std::u16string*) { r.dryRun = true; }},
};

// For sizes, a convert-only option gives null just as an unknown one does, so both end in the
// usage.
const OptionRow* FindOption(const std::u16string& arg, CliCommand command) {
    for (const OptionRow& row : kOptions)
        if (arg == row.name && (command == CliCommand::Convert || !row.convertOnly)) return &row;
    return nullptr;
}

// False for an unknown option, a missing value, or not exactly one FILE.
bool ParseArguments(const std::vector<std::u16string>& args, CliCommand command,
                    ConversionRequest& request) {
    bool fileGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
            continue;
        }
        // A single "-" is too short to be an option and passes as FILE, as does anything after
        // "--".
        if (!optionsEnded && arg.size() > 1 && arg[0] == u'-') {
            const OptionRow* row = FindOption(arg, command);
            // Counts the arguments left after the option: "--tolerance 1 2" at the end leaves 2,
            // fewer than the 3 needed. The values themselves are not inspected, so one may begin
            // with a dash.
            if (row == nullptr || args.size() - i - 1 < static_cast<std::size_t>(row->argCount))
                return false;
            if (row->takesPath && args[i + 1].empty()) return false;
            row->take(request, args.data() + i + 1);
            i += row->argCount;
            continue;
        }
        if (fileGiven || arg.empty()) return false;
        request.file = arg;
        fileGiven = true;
    }
    return fileGiven;
}

// One or two digits: "07" passes and reads as 7, while "100", "+3" and " 3" do not.
bool IsDigits(const std::u16string& s) {
    if (s.empty() || s.size() > 2) return false;
    for (char16_t c : s)
        if (c < u'0' || c > u'9') return false;
    return true;
}

// "all" or comma-separated type numbers 1..10; false for anything else.
bool ParseAnyColour(const std::u16string& list, bool (&types)[11]) {
    if (list == u"all") {
        for (int k = 1; k <= 10; ++k) types[k] = true;
        return true;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(u',', start);
        // Without a further comma the length is larger than what remains, and substr cuts it to
        // the end of the list. An empty item, as in "3,,5" or "3,", is refused by IsDigits.
        const std::u16string item = list.substr(start, comma - start);
        if (!IsDigits(item)) return false;
        const int k = TextToInt(item);
        if (k < 1 || k > 10) return false;
        types[k] = true;
        if (comma == std::u16string::npos) return true;
        start = comma + 1;
    }
}

// "type 3 width upper bound" for element index of JWWset.
std::string BoundName(int index) {
    static const char* const kKinds[] = {"width", "height", "spacing"};
    const TBoundPlace place = BoundPlaceOf(index);
    return "type " + std::to_string(place.type) + " " + kKinds[static_cast<int>(place.kind)] +
           " " + (place.upper ? "upper" : "lower") + " bound";
}

}  // namespace

std::string Shown(const std::u16string& s) { return platform::EncodeUtf8(s); }

std::optional<CommandOutcome> ReadConversionOptions(const std::vector<std::u16string>& args,
                                                    CliCommand command, ConversionOptions& options) {
    const ConversionRequest& request = options.request;
    if (!ParseArguments(args, command, options.request)) return UsageRefusal();
    if (request.midpoint && request.tolerance)
        return Refusal(2, "--midpoint and --tolerance cannot be used together");
    if (request.anyColourGiven && !ParseAnyColour(request.anyColour, options.anyColour))
        return Refusal(2, "--any-colour takes type numbers 1..10 separated by commas, or all");
    if (!request.settings.empty() && !ReadSettingsFile(request.settings, options.settings))
        return Refusal(2, "cannot read settings file " + Shown(request.settings));
    return std::nullopt;
}

std::optional<CommandOutcome> ReadExchangeFile(const std::u16string& file, TJGdata& jg) {
    // Whether the file exists is asked only after the read has failed, to choose the message.
    if (jg.OpenTempFile(file)) return std::nullopt;
    return Refusal(1, Shown(file) + (FileFound(file) ? ": cannot be read or decoded" : ": not found"));
}

std::optional<CommandOutcome> ResolveRanges(const TJGdata& jg, ConversionOptions& options) {
    const ConversionRequest& request = options.request;
    // The settings' ranges are the starting point; a preset replaces them all, not just some
    // bounds. Both presets cannot be asked for, as ReadConversionOptions refuses the pair.
    RangeTexts texts = RangeTextsOf(options.settings.JWWset);
    if (request.midpoint) texts = MidpointPreset(jg);
    if (request.tolerance) {
        TTolerances tolerances;
        for (int i = 0; i < TTolerances::Count; ++i)
            tolerances[i] = ToleranceFromText(request.toleranceTexts[i]);
        texts = TolerancePreset(jg, tolerances);
    }
    // Gives the index of the bound it refused, or a negative number when all were taken.
    const int refused = ReadRangeTexts(texts, options.JWWset);
    if (refused >= 0)
        return Refusal(2,
                       BoundName(refused) + " " + Shown(texts[refused]) + " is outside -1000..1000");
    // anyColour counts types from 1 and the JWCset arrays from 0: ticking type 3 sets element 2.
    // The option only adds ticks; types it does not name keep the settings' value.
    for (int k = 1; k <= 10; ++k)
        options.JWCset[k - 1] = options.anyColour[k] ? 1 : options.settings.JWCset[k - 1];
    return std::nullopt;
}
