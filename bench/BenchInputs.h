// Inputs shared by the stage benchmarks: generated exchange files of a few
// sizes, kept in memory once made, and the stages before the one measured.
#pragma once

#include <cstdint>
#include <string>

#include "app/Ranges.h"
#include "bench/ExchangeGenerator.h"
#include "exchange/JwwGaibu.h"

namespace benchinputs {

// Sizes of the generated files, in MB of Shift-JIS: each twice the one
// before, so that a stage's growth shows in its figures.
inline constexpr int kSizesMB[] = {10, 20, 40};

// The file image of the given size (same lines in every encoding).
const std::string& FileBytes(int megabytes, benchgen::Encoding encoding);
// Decoded, as the reader sees it before cutting it into lines.
const std::u16string& FileText(int megabytes, benchgen::Encoding encoding);
// The image written to a scratch file, for the whole read path.
std::u16string FilePath(int megabytes, benchgen::Encoding encoding);
// The model read from the Shift-JIS file's bytes.
const TJGdata& ReadModel(int megabytes);
// The header of the generated files and this many texts in their habits
// (sizes and the share of typed texts), without the other entities.
const TJGdata& TextsModel(int texts);
// The same header and this many arbitrary-size texts in exactly `sizes`
// distinct sizes (texts spread evenly over them): widths and heights from
// 0.8 to 1.2 times a type's, in its colour or another.
const TJGdata& SizesModel(int texts, int sizes);
// The midpoint ranges of the model's text types, as the CLI takes them.
void MidpointRanges(const TJGdata& jg, TRanges& JWWset);

const char* EncodingName(benchgen::Encoding encoding);

}  // namespace benchinputs
