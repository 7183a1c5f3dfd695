// k417cli dump FILE: reads FILE as the add-on reads JWC_TEMP.TXT and prints
// the model as JSON.
#include "cli/DumpCommand.h"

#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "exchange/JwwGaibu.h"

CommandOutcome DumpCommand(const std::vector<std::u16string>& args, const JsonSink& out) {
    if (args.size() != 1 || args[0].empty() || args[0].starts_with(u"--")) return UsageRefusal();
    TJGdata model;
    if (auto refusal = ReadExchangeFile(args[0], model)) return *refusal;
    WriteModelJson(model, out);
    return {};
}

int RunDump(const std::vector<std::u16string>& args) { return PrintOutcome(DumpCommand(args, WriteStdout)); }
