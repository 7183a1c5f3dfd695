#include "app/SettingsFile.h"

#include "common/MyFunc.h"
#include "platform/Platform.h"

namespace {

constexpr int kLineCount = 79;

// Line numbers (1-based) of the file's blocks.
constexpr int kFirstTolerance = 7;
constexpr int kFirstBound = 10;
constexpr int kFirstFlag = 70;

int* WindowField(TK417Settings& s, int line) {
    int* const fields[] = {&s.MainLeft, &s.MainTop,    &s.MainWidth,
                           &s.MainHeight, &s.DialogLeft, &s.DialogTop};
    return fields[line - 1];
}

double* ToleranceField(TK417Settings& s, int line) {
    return &s.Tolerances[line - kFirstTolerance];
}

void ApplyLine(TK417Settings& s, int line, const std::u16string& text) {
    if (line < kFirstTolerance) {
        *WindowField(s, line) = TextToInt(text);
    } else if (line < kFirstBound) {
        *ToleranceField(s, line) = TextToFloat(text);
    } else if (line < kFirstFlag) {
        s.JWWset[line - kFirstBound] = TextToFloat(text);
    } else {
        // The window ticks a box for any non-zero value and stores 1 on the
        // next OK; the rule tests for 1, so settle the flag here.
        s.JWCset[line - kFirstFlag] = TextToInt(text) != 0 ? 1 : 0;
    }
}

}  // namespace

bool ReadSettingsFile(const std::u16string& path, TK417Settings& settings) {
    settings = TK417Settings{};
    std::u16string text;
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    if (!platform::ReadTextFile(path, text, encoding)) return false;
    TK417Settings read;
    int line = 0;
    platform::ForEachLine(text, [&](std::u16string_view content) {
        if (++line <= kLineCount) ApplyLine(read, line, std::u16string(content));
    });
    settings = read;
    return true;
}

std::vector<std::u16string> SettingsFileLines(const TK417Settings& s) {
    std::vector<std::u16string> lines;
    lines.reserve(kLineCount);
    for (int v : {s.MainLeft, s.MainTop, s.MainWidth, s.MainHeight, s.DialogLeft, s.DialogTop})
        lines.push_back(IntToText(v));
    for (int i = 0; i < TTolerances::Count; ++i) lines.push_back(FloatToText(s.Tolerances[i]));
    for (double v : s.JWWset) lines.push_back(FloatToText(v));
    for (int v : s.JWCset) lines.push_back(IntToText(v));
    return lines;
}

bool WriteSettingsFile(const std::u16string& path, const TK417Settings& settings) {
    const std::vector<std::u16string> lines = SettingsFileLines(settings);
    // Replaced in one step: a failed write keeps the earlier ranges rather
    // than dropping the user back to the defaults.
    return platform::WriteTextFileLines(path, lines.data(), lines.size(), true);
}
