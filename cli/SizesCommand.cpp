// k417cli sizes: the selection's arbitrary sizes and the type convert with
// the same options would give each. It reads FILE and writes nothing.
#include "cli/SizesCommand.h"

#include "cli/Commands.h"
#include "cli/ConversionOptions.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"

// Row i joins census.sizes[i] with count.typeOf[i], so count must come from CountTypes over this
// same census. A tab follows each of the three reals, which is why the colour is appended without
// one before it.
std::string SizesText(const TSizeCensus& census, const TCensusCount& count) {
    std::u16string text = u"width\theight\tspacing\tcolour\ttexts\ttype\n";
    for (std::size_t i = 0; i < census.sizes.size(); ++i) {
        const TSizeCount& s = census.sizes[i];
        for (double v : {s.size.mw, s.size.mh, s.size.md}) {
            AppendFloatText(text, v);
            text += u'\t';
        }
        text += IntToText(s.size.col) + u'\t' + IntToText(s.texts) + u'\t' +
                IntToText(count.typeOf[i]) + u'\n';
    }
    return Shown(text);
}

// Each step that can refuse ends the command with its own outcome before the next one starts.
// ResolveRanges takes the model as well as the options, so the file has to be read first.
CommandOutcome SizesCommand(const std::vector<std::u16string>& args) {
    ConversionOptions options;
    if (auto refusal = ReadConversionOptions(args, CliCommand::Sizes, options)) return *refusal;
    // A local model, freed on return, unlike the one ProcessModel() keeps.
    TJGdata jg;
    if (auto refusal = ReadExchangeFile(options.request.file, jg)) return *refusal;
    if (auto refusal = ResolveRanges(jg, options)) return *refusal;
    const TSizeCensus census = TakeCensus(jg);
    TCensusCount count;
    CountTypes(census, options.JWWset, options.JWCset, count);
    CommandOutcome outcome;
    outcome.out = SizesText(census, count);
    return outcome;
}

int RunSizes(const std::vector<std::u16string>& args) { return PrintOutcome(SizesCommand(args)); }
