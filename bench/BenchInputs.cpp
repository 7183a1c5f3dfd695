#include "bench/BenchInputs.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <utility>

#include "app/RangePresets.h"
#include "platform/Platform.h"

namespace benchinputs {

namespace {

constexpr std::uint64_t kSeed = 417;

// The stages run on the heap k417cli runs on.
const bool heapReady = (platform::PrepareHeapForLargeFiles(), true);

using Key = std::pair<int, benchgen::Encoding>;

benchgen::Stop StopAt(int megabytes) {
    benchgen::Stop stop;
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
    if (!written[Key{megabytes, encoding}]) {
        const std::string& bytes = FileBytes(megabytes, encoding);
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

const TJGdata& TextsModel(int texts) {
    static std::map<int, std::unique_ptr<TJGdata>> cache;
    auto [it, fresh] = cache.try_emplace(texts);
    if (fresh) {
        // The header of the generated files, then only texts.
        const std::filesystem::path header =
            std::filesystem::temp_directory_path() / "k417bench-header.txt";
        benchgen::Stop one;
        one.entities = 1;
        const std::string bytes = benchgen::GenerateBytes(kSeed, one, benchgen::Encoding::Sjis);
        std::ofstream(header, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        auto jg = std::make_unique<TJGdata>();
        jg->OpenTempFile(platform::PathFromNative(header.string()));
        benchgen::GenerateTextSizes(kSeed, static_cast<std::uint64_t>(texts), [&](const benchgen::TextSize& t) {
            jg->A_Mjs(t.cn, t.w, t.h, t.d, t.c, 0);
            jg->A_Text(0, 0.0, 0.0, 1.0, 0.0, u"文字");
        });
        it->second = std::move(jg);
    }
    return *it->second;
}

void MidpointRanges(const TJGdata& jg, TRanges& JWWset) {
    ReadRangeTexts(MidpointPreset(jg), JWWset);
}

}  // namespace benchinputs
