// The settings file reader on arbitrary files, in every encoding
// (FuzzSupport.h). A file that can be decoded is read, one that cannot
// leaves every default; the flags come out 0 or 1; and what is read, once
// written, is a 79-line ASCII file that reads back to the same lines, so the
// settings do not drift from one run to the next.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "common/MyFunc.h"
#include "fuzz/FuzzSupport.h"

namespace {

const char* const kTarget = "fuzz_settings";

void Check(bool ok, const std::string& what) {
    if (!ok) fuzz::Fail(kTarget, what);
}

bool SameSettings(const TK417Settings& a, const TK417Settings& b) {
    return SettingsFileLines(a) == SettingsFileLines(b);
}

// Rounded to 15 digits, a value just below the largest double goes beyond
// it and reads back as 0; every other value is stable after one writing.
bool RoundsBeyondTheRange(double v) {
    return std::fabs(v) > 1.79769313486231e308;
}

std::string Ascii(const std::u16string& s) {
    std::string out;
    for (char16_t u : s) out += u < 0x80 ? static_cast<char>(u) : '?';
    return out;
}

void CheckWrittenFile(const std::string& bytes) {
    Check(bytes.rfind("\xEF\xBB\xBF", 0) == 0, "written file lacks the UTF-8 mark");
    int lines = 0;
    for (std::size_t i = 3; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        Check(c < 0x80 && c != 0, "written file is not ASCII");
        if (c == '\r') {
            Check(i + 1 < bytes.size() && bytes[i + 1] == '\n', "CR without LF in the written file");
            ++lines;
            ++i;
        } else {
            Check(c != '\n', "LF without CR in the written file");
        }
    }
    Check(lines == 79 && bytes.size() >= 2 && bytes.substr(bytes.size() - 2) == "\r\n",
          "written file has " + std::to_string(lines) + " lines, not 79 ending with CR LF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::ScratchFile scratch(kTarget);
    const std::string image = fuzz::Image(data, size);
    scratch.Write("k417.dat", image);

    TK417Settings read;
    read.MainLeft = -12345;  // the reader must start from the defaults itself
    const bool ok = ReadSettingsFile(scratch.Path("k417.dat"), read);
    Check(ok == fuzz::Decodable(image), ok ? "read an undecodable file" : "refused a decodable file");
    if (!ok) {
        Check(SameSettings(read, TK417Settings{}), "an unread file changed the defaults");
        return 0;
    }
    for (int flag : read.JWCset) Check(flag == 0 || flag == 1, "colour flag " + std::to_string(flag));

    Check(WriteSettingsFile(scratch.Path("written.dat"), read), "writing the settings failed");
    CheckWrittenFile(scratch.Read("written.dat"));

    TK417Settings again;
    Check(ReadSettingsFile(scratch.Path("written.dat"), again), "the written file does not read");
    const std::vector<std::u16string> first = SettingsFileLines(read);
    const std::vector<std::u16string> second = SettingsFileLines(again);
    const double doubles[] = {read.Tolerances.S_P1, read.Tolerances.S_P2, read.Tolerances.S_P3};
    for (std::size_t k = 0; k < first.size(); ++k) {
        if (first[k] == second[k]) continue;
        const double v = k >= 6 && k < 9 ? doubles[k - 6] : k >= 9 && k < 69 ? read.JWWset[k - 9] : 0.0;
        Check(RoundsBeyondTheRange(v), "line " + std::to_string(k + 1) + " drifts from " + Ascii(first[k]) +
                                           " to " + Ascii(second[k]) + " after one writing");
    }
    return 0;
}
