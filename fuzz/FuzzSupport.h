// Shared by the fuzz targets: turning the fuzzer's bytes into a file image in
// one of the text encodings, a scratch file to hand it over through, an
// independent answer to "can this image be decoded?", and texts and doubles
// shown in a finding.
#pragma once

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <unistd.h>

namespace fuzz {

[[noreturn]] inline void Fail(const char* target, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", target, what.c_str());
    std::abort();
}

// A text as ASCII in quotes, any other unit as \uXXXX.
inline std::string Shown(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) {
        if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return "\"" + out + "\"";
}

// A double with all its digits and its bits.
inline std::string Bits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g (0x%016llx)", v, static_cast<unsigned long long>(bits));
    return buf;
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The first byte picks how the rest becomes a file, so that every encoding
// and its decoder are fuzzed, not only the code page that raw bytes fall
// into. The UTF-16 forms widen the rest: a byte is one unit, except that
// 0xFF makes the next two bytes one unit (any unit, surrogates included);
// the raw forms put the bytes after the mark as they are.
enum class Form { Raw, Utf8Mark, Utf16LE, Utf16BE, Utf16LERaw, Utf16BERaw, Count };

// Widen and Utf16Bytes run on every input: each sizes its string once.
inline std::u16string Widen(const std::uint8_t* data, std::size_t size) {
    std::u16string units;
    units.reserve(size);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            units += static_cast<char16_t>(data[i + 1] << 8 | data[i + 2]);
            i += 2;
        } else {
            units += static_cast<char16_t>(data[i]);
        }
    }
    return units;
}

inline std::string Utf16Bytes(const std::u16string& units, bool littleEndian) {
    std::string out(2 * units.size(), '\0');
    char* at = out.data();
    for (char16_t u : units) {
        const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
        *at++ = littleEndian ? low : high;
        *at++ = littleEndian ? high : low;
    }
    return out;
}

inline std::string Image(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return {};
    const Form form = static_cast<Form>(data[0] % static_cast<int>(Form::Count));
    const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (form) {
        case Form::Raw: return rest;
        case Form::Utf8Mark: return "\xEF\xBB\xBF" + rest;
        case Form::Utf16LE: return "\xFF\xFE" + Utf16Bytes(Widen(data + 1, size - 1), true);
        case Form::Utf16BE: return "\xFE\xFF" + Utf16Bytes(Widen(data + 1, size - 1), false);
        case Form::Utf16LERaw: return "\xFF\xFE" + rest;
        case Form::Utf16BERaw: return "\xFE\xFF" + rest;
        case Form::Count: break;
    }
    return rest;
}

// Strict UTF-8: shortest forms only, no surrogates, nothing above U+10FFFF.
inline bool IsStrictUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int follow = 0;
        std::uint32_t cp = 0, least = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            follow = 1, cp = c & 0x1F, least = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            follow = 2, cp = c & 0x0F, least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            follow = 3, cp = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        if (i + follow >= s.size()) return false;
        for (int k = 1; k <= follow; ++k) {
            const unsigned char t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(follow) + 1;
    }
    return true;
}

// Invalid UTF-8 after the UTF-8 mark, or an odd byte count after a UTF-16
// mark, cannot be decoded; everything else can (the code page maps every
// byte to something).
inline bool Decodable(const std::string& image) {
    if (image.rfind("\xEF\xBB\xBF", 0) == 0) return IsStrictUtf8(image.substr(3));
    if (image.rfind("\xFF\xFE", 0) == 0 || image.rfind("\xFE\xFF", 0) == 0) return image.size() % 2 == 0;
    return true;
}

// One scratch folder per fuzzing process, removed at exit; a process that
// found something ends without its destructors, so the folders of processes
// that are gone are removed by the next one. In memory where the machine has
// it: saving syncs the file and its folder, which on a disk would cost more
// than everything else an input does.
class ScratchFile {
public:
    explicit ScratchFile(const char* target) {
        std::error_code ec;
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            std::filesystem::is_directory(memory, ec) ? memory : std::filesystem::temp_directory_path();
        const std::string prefix = "k417-" + std::string(target) + "-";
        for (const auto& entry : std::filesystem::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
            if (pid > 0 && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(entry.path(), ec);
        }
        folder_ = base / (prefix + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
    }
    ~ScratchFile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::u16string Path(const char* name) const { return (folder_ / name).u16string(); }
    void Write(const char* name, const std::string& bytes) const {
        std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string Read(const char* name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::filesystem::path folder_;
};

}  // namespace fuzz

// Every append to an empty list of the model allocates its first chunk of
// 1000 records; a smaller quarantine of freed blocks keeps the sanitizer's
// page faults for those from eating most of each run.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }
