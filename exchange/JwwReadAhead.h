// The lines of an exchange file cut into tokens on a second thread, a
// batch ahead of the parser: decoding, finding the lines and cutting them
// need nothing of the model, and are half of a large read.
#pragma once

#include <functional>
#include <string>

#include "exchange/JwwReaderRules.h"
#include "platform/Platform.h"

namespace jww {

// Calls onLine, on the calling thread and in file order, with the tokens of
// every line that is not blank. False, with no call made, when the file
// cannot be read or decoded. Without a second thread the same is done on
// this one.
bool ReadTokenizedLines(const std::u16string& path, platform::TextEncoding& encoding,
                        const std::function<void(const JwwTokens&)>& onLine);

}  // namespace jww
