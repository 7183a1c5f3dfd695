#include "app/OkSequence.h"

#include "exchange/JwwFormat.h"

namespace {

bool AnswerHost(TJGdata& jg, const std::u16string& exchangeFile, bool write,
                platform::Durability durability) {
    auto send = [&jg] {
        jg.SendMem(std::u16string(jww::kReplaceSelectionWord));
        // Every override off: each entity goes back with its own attributes,
        // so the types and sizes just assigned reach the host. The walk ends
        // on the host's current layer group and layer, also after Escape.
        jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, 0);
    };
    // A dry run reports and writes nothing: an answer made only to be
    // dropped took twice the time of a real run and held it whole.
    if (!write) return true;
    // Straight to the file: a large selection's answer is never held whole.
    return jg.SaveTempFileWhileSending(exchangeFile, send, durability);
}

}  // namespace

bool RunOkSequence(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10],
                   const std::u16string& exchangeFile, bool write, TextTypeReport& report,
                   platform::Durability durability) {
    report = AssignTextTypes(jg, JWWset, JWCset);
    return AnswerHost(jg, exchangeFile, write, durability);
}
