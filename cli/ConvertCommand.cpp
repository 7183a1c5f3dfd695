// k417cli convert: the add-on's OK without the window.
#include "cli/ConvertCommand.h"

#include "app/OkSequence.h"
#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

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
    TJGdata jg;
    return ConvertCommand(args, jg);
}

CommandOutcome ConvertCommand(const std::vector<std::u16string>& args, TJGdata& jg) {
    ConversionOptions options;
    if (auto refusal = ReadConversionOptions(args, CliCommand::Convert, options)) return *refusal;
    const ConversionRequest& request = options.request;

    // The answer's walk polls Escape.
    if (!request.dryRun) platform::ReadyEscapeKey();
    if (auto refusal = ReadExchangeFile(request.file, jg)) return *refusal;
    jg.S_Init();
    if (auto refusal = ResolveRanges(jg, options)) return *refusal;

    const std::u16string output = request.output.empty() ? request.file : request.output;
    // Beside an input left as it was, the answer can be made again, so it
    // does not wait for the disk; in place of the input it is the only copy.
    const platform::Durability durability =
        platform::SameFile(output, request.file) ? platform::Durability::Synced : platform::Durability::Unsynced;
    TextTypeReport report;
    if (!RunOkSequence(jg, options.JWWset, options.JWCset, output, !request.dryRun, report, durability))
        return Refusal(3, "cannot write " + Shown(output) + "; any earlier file there is unchanged");
    CommandOutcome outcome;
    outcome.out = ConvertReportText(report);
    outcome.outIsTheProduct = request.dryRun;
    return outcome;
}

// The process ends right after, and the system takes a large selection's
// memory back at once: the model is left to it rather than torn down
// string by string, which took a tenth of the whole run.
int RunConvert(const std::vector<std::u16string>& args) {
    static TJGdata& model = *new TJGdata;
    return PrintOutcome(ConvertCommand(args, model));
}
