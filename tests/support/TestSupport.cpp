/*
 * Converts text between UTF-8 and UTF-16, and gives tests their paths, scratch folders and
 * whole-file reads and writes. Paths travel as UTF-16 strings and file contents as raw bytes,
 * opened in binary so that line ends stay as they are.
 */
#include "tests/support/TestSupport.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Platform.h"

std::u16string U(const std::string& utf8) {
    std::u16string out;
    platform::DecodeUtf8(utf8, out);
    return out;
}

std::string Utf8(const std::u16string& text) { return platform::EncodeUtf8(text); }

static std::filesystem::path NativePath(const std::u16string& path) {
    return std::filesystem::path(path);
}

std::u16string FixturePath(const std::string& name) {
    return U(std::string(K417_FIXTURES) + "/" + name);
}

std::u16string ScratchFolder(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "k417-tests" / name;
    std::error_code ec;
    // Clears what an earlier run left. An error here is ignored, while create_directories throws
    // if the folder cannot be made.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    std::u16string out = dir.u16string();
    // Callers append a file name directly, as RunCli does with out.txt.
    out += static_cast<char16_t>(std::filesystem::path::preferred_separator);
    return out;
}

std::set<std::u16string> FolderNames(const std::u16string& folder) {
    std::set<std::u16string> names;
    for (const auto& entry : std::filesystem::directory_iterator(NativePath(folder)))
        names.insert(entry.path().filename().u16string());
    return names;
}

std::string ReadBytes(const std::u16string& path) {
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::u16string& path, const std::string& bytes) {
    std::ofstream out(NativePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void SetRangesAround(TRanges& JWWset, int k, double size) {
    JWWset.Set(RangeKind::Width, k, {size, size + 0.5});
    JWWset.Set(RangeKind::Height, k, {size, size + 0.5});
    JWWset.Set(RangeKind::Spacing, k, {0, 1});
}
