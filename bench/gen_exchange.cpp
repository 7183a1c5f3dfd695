// k417gen: writes large exchange files for the benchmarks (ExchangeGenerator.h).
//
//   k417gen [--seed N] (--size BYTES[K|M|G] | --entities N)
//           [--encoding sjis|utf8|utf16] [--profile default|dense] --output FILE
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "bench/ExchangeGenerator.h"

namespace {

// Reads a decimal number with an optional one-letter unit in powers of 1000, in either case: "25M"
// gives 25 * 1000 * 1000 = 25000000. The seed and the entity count come through here too, so
// "--entities 2K" means 2000. On failure value keeps what it had.
bool ParseSize(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text, &end, 10);
    // strtoull leaves end at the start when it found no digits.
    if (end == text) return false;
    std::uint64_t unit = 1;
    if (*end == 'K' || *end == 'k') unit = 1000, ++end;
    else if (*end == 'M' || *end == 'm') unit = 1000 * 1000, ++end;
    else if (*end == 'G' || *end == 'g') unit = 1000 * 1000 * 1000, ++end;
    // Nothing may follow the unit: "10MB" stops at the B and is refused.
    if (*end != '\0') return false;
    value = n * unit;
    return true;
}

int Usage() {
    std::fputs("usage: k417gen [--seed N] (--size BYTES[K|M|G] | --entities N)\n"
               "               [--encoding sjis|utf8|utf16] [--profile default|dense]\n"
               "               --output FILE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using benchgen::Encoding;
    std::uint64_t seed = 417;
    benchgen::Stop stop;
    Encoding encoding = Encoding::Sjis;
    benchgen::Profile profile = benchgen::Profile::Default;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Every option takes a value, so the arguments are read in pairs, and a last argument
        // standing alone brings up the usage.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value) return Usage();
        ++i;
        if (arg == "--seed") {
            if (!ParseSize(value, seed)) return Usage();
        } else if (arg == "--size") {
            if (!ParseSize(value, stop.sjisBytes)) return Usage();
        } else if (arg == "--entities") {
            if (!ParseSize(value, stop.entities)) return Usage();
        } else if (arg == "--encoding") {
            const std::string_view e = value;
            if (e == "sjis") encoding = Encoding::Sjis;
            else if (e == "utf8") encoding = Encoding::Utf8;
            else if (e == "utf16") encoding = Encoding::Utf16;
            else return Usage();
        } else if (arg == "--profile") {
            const std::string_view p = value;
            if (p == "default") profile = benchgen::Profile::Default;
            else if (p == "dense") profile = benchgen::Profile::Dense;
            else return Usage();
        } else if (arg == "--output") {
            output = value;
        } else {
            return Usage();
        }
    }
    // Exactly one limit must be nonzero. The comparison is true both when neither is set and when
    // both are; a limit given as 0 counts as not given.
    if (!output || (stop.sjisBytes == 0) == (stop.entities == 0)) return Usage();

    // "-" stands for stdout. A named file is opened in binary mode, so that no line end is
    // translated and the byte count holds.
    std::FILE* file = std::strcmp(output, "-") == 0 ? stdout : std::fopen(output, "wb");
    if (!file) {
        std::fprintf(stderr, "k417gen: cannot create %s\n", output);
        return 1;
    }
    benchgen::Stats stats;
    bool written = benchgen::Generate(seed, stop, encoding, [&](std::string_view piece) {
        // A short write gives false, the sign of failure to the generator.
        return std::fwrite(piece.data(), 1, piece.size(), file) == piece.size();
    }, stats, profile);
    // Closing writes out what stdio still buffers, so a full disk may show only here.
    if (file != stdout && std::fclose(file) != 0) written = false;
    if (!written) {
        std::fprintf(stderr, "k417gen: writing %s failed\n", output);
        return 1;
    }
    // The summary goes to stderr, where it cannot mix with the data when the output is stdout.
    std::fprintf(stderr, "k417gen: %s: %llu bytes, %llu lines, %llu entities\n", output,
                 static_cast<unsigned long long>(stats.bytes),
                 static_cast<unsigned long long>(stats.lines),
                 static_cast<unsigned long long>(stats.entities));
    return 0;
}
