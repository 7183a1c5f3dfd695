// What OK does to the exchange, shared by the window and the CLI so that the
// two can never drift apart.
#pragma once

#include <string>

#include "app/TextTypeRule.h"
#include "exchange/JwwGaibu.h"

// After the text types were assigned: buffers "hd", re-emits every stored
// entity with every override off, restores the host's current layer group
// and layer, and, when write is true, saves to exchangeFile. The result is
// whether the file was saved (true for a dry run that did not write).
bool AnswerHost(TJGdata& jg, const std::u16string& exchangeFile, bool write,
                platform::Durability durability = platform::Durability::Synced);

// The whole of OK: AssignTextTypes, then AnswerHost.
bool RunOkSequence(TJGdata& jg, const TRanges& JWWset, const int (&JWCset)[10],
                   const std::u16string& exchangeFile, bool write, TextTypeReport& report,
                   platform::Durability durability = platform::Durability::Synced);
