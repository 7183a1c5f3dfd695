// A generator of large exchange files in the host's habits, for the
// benchmarks and for k417gen: the header, the write state, then the selection
// with its attribute lines changing now and then.
//
// The same seed and stop give the same lines in every encoding: the size
// counts Shift-JIS bytes whatever the encoding written, so the UTF-8 and
// UTF-16 files of one size hold the very same lines as the Shift-JIS one.
// Numbers are written as the host writes them (up to 15 significant digits,
// "1e+06" exponents), not as our own writer would.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace benchgen {

enum class Encoding { Sjis, Utf8, Utf16 };

// Default: the mix the benchmarks' figures have always used. Dense: more
// texts, attribute changes, polylines and solids per entity, as in drawings
// of many annotated, hatched layers.
enum class Profile { Default, Dense };

struct Stop {
    std::uint64_t sjisBytes = 0;  // stop once the file holds this many (as Shift-JIS)
    std::uint64_t entities = 0;   // or once this many entities are written
};

struct Stats {
    std::uint64_t bytes = 0;  // in the encoding written, mark included
    std::uint64_t lines = 0;
    std::uint64_t entities = 0;
};

// Receives the file in pieces of about 1 MB; false stops with a failure.
using ByteSink = std::function<bool(std::string_view)>;

// False when the sink failed.
bool Generate(std::uint64_t seed, Stop stop, Encoding encoding, const ByteSink& sink,
              Stats& stats, Profile profile = Profile::Default);

// The whole file in memory.
std::string GenerateBytes(std::uint64_t seed, Stop stop, Encoding encoding,
                          Profile profile = Profile::Default);

// The text type, sizes and colour of texts as the files hold them, without
// the rest of a file: for models of very many texts.
struct TextSize {
    int cn;  // 0: arbitrary size
    double w, h, d;
    int c;
};
void GenerateTextSizes(std::uint64_t seed, std::uint64_t count,
                       const std::function<void(const TextSize&)>& take);

}  // namespace benchgen
