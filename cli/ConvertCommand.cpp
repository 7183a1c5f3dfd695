// k417cli convert: the add-on's OK without the window. The ranges take the
// same road as in the window (shown as text, read back on OK), so both give
// the same result for the same input.
#include "cli/ConvertCommand.h"

#include <cmath>

#include "app/OkSequence.h"
#include "app/RangePresets.h"
#include "app/SettingsFile.h"
#include "cli/Commands.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

namespace {

struct ConvertRequest {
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

struct OptionRow {
    const char16_t* name;
    int argCount;
    bool takesPath;  // an empty path names no file
    void (*take)(ConvertRequest& request, const std::u16string* values);
};

const OptionRow kOptions[] = {
    {u"--output", 1, true, [](ConvertRequest& r, const std::u16string* v) { r.output = v[0]; }},
    {u"--settings", 1, true, [](ConvertRequest& r, const std::u16string* v) { r.settings = v[0]; }},
    {u"--midpoint", 0, false, [](ConvertRequest& r, const std::u16string*) { r.midpoint = true; }},
    {u"--tolerance", 3, false,
     [](ConvertRequest& r, const std::u16string* v) {
         r.tolerance = true;
         for (int i = 0; i < 3; ++i) r.toleranceTexts[i] = v[i];
     }},
    {u"--any-colour", 1, false,
     [](ConvertRequest& r, const std::u16string* v) {
         r.anyColourGiven = true;
         r.anyColour = v[0];
     }},
    {u"--dry-run", 0, false, [](ConvertRequest& r, const std::u16string*) { r.dryRun = true; }},
};

const OptionRow* FindOption(const std::u16string& arg) {
    for (const OptionRow& row : kOptions)
        if (arg == row.name) return &row;
    return nullptr;
}

// False for an unknown option, a missing value, or not exactly one FILE.
bool ParseArguments(const std::vector<std::u16string>& args, ConvertRequest& request) {
    bool fileGiven = false;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::u16string& arg = args[i];
        if (!optionsEnded && arg == u"--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.size() > 1 && arg[0] == u'-') {
            const OptionRow* row = FindOption(arg);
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

std::string Shown(const std::u16string& s) { return platform::EncodeUtf8(s); }

}  // namespace

std::string ConvertReportText(const TextTypeReport& report) {
    auto texts = [](int n) { return std::to_string(n) + (n == 1 ? " text" : " texts"); };
    std::string text;
    for (int k = 1; k <= 10; ++k)
        if (report.perType[k] > 0)
            text += "type " + std::to_string(k) + ": " + texts(report.perType[k]) + "\n";
    text +=
        "converted " + std::to_string(report.converted) + " of " + texts(report.textsRead) + "\n";
    return text;
}

CommandOutcome ConvertCommand(const std::vector<std::u16string>& args) {
    ConvertRequest request;
    if (!ParseArguments(args, request)) return UsageRefusal();
    if (request.midpoint && request.tolerance)
        return Refusal(2, "--midpoint and --tolerance cannot be used together");
    bool anyColour[11] = {};
    if (request.anyColourGiven && !ParseAnyColour(request.anyColour, anyColour))
        return Refusal(2, "--any-colour takes type numbers 1..10 separated by commas, or all");

    TK417Settings settings;
    if (!request.settings.empty() && !ReadSettingsFile(request.settings, settings))
        return Refusal(2, "cannot read settings file " + Shown(request.settings));

    // The model of a file takes over twice its size; its pages are made
    // ready on the other core while the file is read.
    platform::FaultInHeapAhead(2 * platform::FileSizeOf(request.file));
    TJGdata jg;
    if (!jg.OpenTempFile(request.file))
        return Refusal(1, "cannot read " + Shown(request.file) + " (missing or undecodable)");
    jg.S_Init();

    RangeTexts texts = RangeTextsOf(settings.JWWset);
    if (request.midpoint) texts = MidpointPreset(jg);
    if (request.tolerance) {
        // As the dialog takes them: a tolerance is a distance, never negative.
        texts = TolerancePreset(jg, {std::fabs(TextToFloat(request.toleranceTexts[0])),
                                     std::fabs(TextToFloat(request.toleranceTexts[1])),
                                     std::fabs(TextToFloat(request.toleranceTexts[2]))});
    }
    TRanges JWWset;
    const int refused = ReadRangeTexts(texts, JWWset);
    if (refused >= 0)
        return Refusal(2,
                       BoundName(refused) + " " + Shown(texts[refused]) + " is outside -1000..1000");
    int JWCset[10] = {};
    for (int k = 1; k <= 10; ++k) JWCset[k - 1] = anyColour[k] ? 1 : settings.JWCset[k - 1];

    const std::u16string output = request.output.empty() ? request.file : request.output;
    // Beside an input left as it was, the answer can be made again, so it
    // does not wait for the disk; in place of the input it is the only copy.
    const platform::Durability durability =
        platform::SameFile(output, request.file) ? platform::Durability::Synced : platform::Durability::Unsynced;
    TextTypeReport report;
    if (!RunOkSequence(jg, JWWset, JWCset, output, !request.dryRun, report, durability))
        return Refusal(3, "cannot write " + Shown(output) + "; any earlier file there is unchanged");
    CommandOutcome outcome;
    outcome.out = ConvertReportText(report);
    return outcome;
}

int RunConvert(const std::vector<std::u16string>& args) { return PrintOutcome(ConvertCommand(args)); }
