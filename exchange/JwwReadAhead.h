// The lines of an exchange file cut into tokens on a second thread, a
// batch ahead of the parser: decoding, finding the lines and cutting them
// need nothing of the model, and are half of a large read.
#pragma once

#include <functional>
#include <string_view>

#include "exchange/JwwTokens.h"
#include "platform/Platform.h"

namespace jww {

// Calls onLine, on the calling thread and in file order, with the tokens of
// every line of a file image that is not blank. False, with no call made,
// when the image cannot be decoded. A small image, or one read where no
// second thread can be had, is cut on this thread, with the same result.
// Between batches of lines, onBatch (when given) hears the share of the
// image that the lines so far came from: never above the true share, since
// it counts decoded units and a unit takes at least a byte (two in UTF-16).
bool ReadTokenizedLines(std::string_view image, platform::TextEncoding& encoding,
                        const std::function<void(const JwwTokens&)>& onLine,
                        const std::function<void(double shareRead)>& onBatch = {});

}  // namespace jww
