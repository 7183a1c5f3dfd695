// The model of one exchange as a JSON object, UTF-8: the public fields of
// TJGdata by name, each entity list with its valid entries only. Doubles are
// written in their shortest form that reads back to the same double, so the
// output is the same on every platform.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "exchange/JwwGaibu.h"

using JsonSink = std::function<void(std::string_view)>;

// Hands the JSON text out in pieces of about a megabyte, so that a large
// model is never held twice in memory.
void WriteModelJson(const TJGdata& model, const JsonSink& sink);
std::string ModelJson(const TJGdata& model);

// One JSON number or string, appended to out. A double that is not finite
// has no JSON form and is written as null; a lone surrogate as its \u escape.
void AppendJsonNumber(std::string& out, double value);
void AppendJsonString(std::string& out, std::u16string_view text);
