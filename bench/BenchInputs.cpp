/*
 * Makes the benchmarks' inputs on first request and keeps them until the process ends, in static
 * maps inside the functions. The decoded text, the scratch file and the read model all come from
 * FileBytes, while TextsModel and SizesModel take the model from HeaderModel and add texts to it
 * directly. The maps have no lock, so calls must not overlap between threads.
 */
#include "bench/BenchInputs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "app/RangePresets.h"
#include "app/TextTypeRule.h"
#include "platform/Platform.h"

namespace benchinputs {

namespace {

// One seed serves every input. As generation only stops later for a larger size, the 20 MB file
// begins with the same lines as the 10 MB one.
constexpr std::uint64_t kSeed = 417;

// The stages run on the heap k417cli runs on.
const bool heapReady = (platform::PrepareHeapForLargeFiles(), true);

using Key = std::pair<int, benchgen::Encoding>;

benchgen::Stop StopAt(int megabytes) {
    benchgen::Stop stop;
    // Decimal megabytes: 10 gives 10,000,000 bytes, counted in Shift-JIS whatever is written, so
    // the UTF-16 file is larger but has the same lines.
    stop.sjisBytes = static_cast<std::uint64_t>(megabytes) * 1000 * 1000;
    return stop;
}

}  // namespace

const char* EncodingName(benchgen::Encoding encoding) {
    switch (encoding) {
        case benchgen::Encoding::Sjis: return "sjis";
        case benchgen::Encoding::Utf8: return "utf8";
        case benchgen::Encoding::Utf16: return "utf16";
    }
    return "?";
}

const std::string& FileBytes(int megabytes, benchgen::Encoding encoding) {
    static std::map<Key, std::string> cache;
    // The returned reference stays valid while other sizes are added, because a map does not move
    // its elements.
    auto [it, fresh] = cache.try_emplace(Key{megabytes, encoding});
    if (fresh) it->second = benchgen::GenerateBytes(kSeed, StopAt(megabytes), encoding);
    return it->second;
}

const std::u16string& FileText(int megabytes, benchgen::Encoding encoding) {
    static std::map<Key, std::u16string> cache;
    auto [it, fresh] = cache.try_emplace(Key{megabytes, encoding});
    if (fresh) {
        platform::TextEncoding found = platform::TextEncoding::Ansi;
        platform::DecodeTextImage(FileBytes(megabytes, encoding), it->second, found);
    }
    return it->second;
}

std::u16string FilePath(int megabytes, benchgen::Encoding encoding) {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("k417bench-" + std::string(EncodingName(encoding)) + "-" + std::to_string(megabytes) +
         "M.txt");
    static std::map<Key, bool> written;
    // The first request in a process rewrites the file even if an earlier run left one; later
    // requests only return the path.
    if (!written[Key{megabytes, encoding}]) {
        const std::string& bytes = FileBytes(megabytes, encoding);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before its path is handed out.
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        written[Key{megabytes, encoding}] = true;
    }
    return platform::PathFromNative(path.string());
}

const TJGdata& ReadModel(int megabytes) {
    static std::map<int, std::unique_ptr<TJGdata>> cache;
    auto [it, fresh] = cache.try_emplace(megabytes);
    if (fresh) {
        it->second = std::make_unique<TJGdata>();
        it->second->OpenTempImage(FileBytes(megabytes, benchgen::Encoding::Sjis));
    }
    return *it->second;
}

namespace {

// The header of the generated files, without any entity.
std::unique_ptr<TJGdata> HeaderModel() {
    const std::filesystem::path header = std::filesystem::temp_directory_path() / "k417bench-header.txt";
    benchgen::Stop one;
    one.entities = 1;
    const std::string bytes = benchgen::GenerateBytes(kSeed, one, benchgen::Encoding::Sjis);
    // As in FilePath, the temporary stream closes the file here, so the read below sees all of it.
    std::ofstream(header, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    auto jg = std::make_unique<TJGdata>();
    jg->OpenTempFile(platform::PathFromNative(header.string()));
    return jg;
}

}  // namespace

const TJGdata& TextsModel(int texts) {
    static std::map<int, std::unique_ptr<TJGdata>> cache;
    auto [it, fresh] = cache.try_emplace(texts);
    if (fresh) {
        auto jg = HeaderModel();
        benchgen::GenerateTextSizes(kSeed, static_cast<std::uint64_t>(texts), [&](const benchgen::TextSize& t) {
            // The size goes in before its text, in the order of a file, where the cn line precedes
            // the text line. Place and content are the same for all texts, so that only sizes
            // vary.
            jg->A_Mjs(t.cn, t.w, t.h, t.d, t.c, 0);
            jg->A_Text(0, 0.0, 0.0, 1.0, 0.0, u"文字");
        });
        it->second = std::move(jg);
    }
    return *it->second;
}

const TJGdata& SizesModel(int texts, int sizes) {
    static std::map<std::pair<int, int>, std::unique_ptr<TJGdata>> cache;
    auto [it, fresh] = cache.try_emplace(std::pair{texts, sizes});
    if (fresh) {
        auto jg = HeaderModel();
        // Size n: near type 1 + n % 10, its width and height in steps of
        // 0.4 % taken from the next digits; where two types' steps meet, the
        // size is skipped.
        std::vector<TTextSize> distinct;
        std::set<std::tuple<double, double, double, int>> seen;
        // Counts n up until enough different sizes are found. For example, n = 1234 takes type 5,
        // 0.892 of its width, 0.804 of its height and, as 1234 is not a multiple of 5, the type's
        // own colour.
        for (int n = 0; static_cast<int>(distinct.size()) < sizes; ++n) {
            const TJwwMojisyu& type = jg->Mojisyu[1 + n % 10];
            const TTextSize size{type.mw * (0.8 + 0.004 * (n / 10 % 100)),
                                 type.mh * (0.8 + 0.004 * (n / 1000 % 100)),
                                 type.md + 0.5 * (n / 100000), n % 5 == 0 ? 1 + n % 9 : type.mc};
            if (seen.insert({size.mw, size.mh, size.md, size.col}).second) distinct.push_back(size);
        }
        for (int i = 0; i < texts; ++i) {
            // The sizes are taken in turn: 10 texts over 4 sizes use the first two three times and
            // the others twice. The number of sizes must be at least 1, or the remainder divides
            // by zero.
            const TTextSize& size = distinct[i % sizes];
            jg->A_Mjs(0, size.mw, size.mh, size.md, size.col, 0);
            jg->A_Text(0, 0.0, 0.0, 1.0, 0.0, u"文字");
        }
        it->second = std::move(jg);
    }
    return *it->second;
}

void MidpointRanges(const TJGdata& jg, TRanges& JWWset) {
    ReadRangeTexts(MidpointPreset(jg), JWWset);
}

}  // namespace benchinputs
