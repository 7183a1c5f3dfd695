// What OK does to the exchange, shared by the window and the CLI so that the
// two can never drift apart.
#pragma once

#include <string>

#include "app/TextTypeRule.h"
#include "exchange/JwwGaibu.h"

// The whole of OK: AssignTextTypes, then the answer: "hd", every stored
// entity re-emitted with every override off, and the host's current layer
// group and layer, saved to exchangeFile when write is true (a dry run
// makes no answer). The result is whether the file was saved (true for a
// dry run).
bool RunOkSequence(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10],
                   const std::u16string& exchangeFile, bool write, TextTypeReport& report,
                   platform::Durability durability = platform::Durability::Synced);
