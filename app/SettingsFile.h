// The settings file beside the program: 79 lines, UTF-8 with mark, CR LF.
#pragma once

#include <string>
#include <vector>

#include "app/Ranges.h"

struct TK417Settings {
    // A size below what the window can use, 0 included, stands for the size
    // that shows the whole window: the window knows it, the file does not.
    int MainLeft = 50, MainTop = 50, MainWidth = 0, MainHeight = 0;
    int DialogLeft = 80, DialogTop = 80;
    TTolerances Tolerances;
    TRanges JWWset;
    int JWCset[10] = {};  // 1: "全色置換" ticked for type k (element k - 1)
};

// Starts from the defaults and applies the file where it exists and reads.
// False when there was no readable file (the defaults stand).
bool ReadSettingsFile(const std::u16string& path, TK417Settings& settings);
// The 79 lines, as written.
std::vector<std::u16string> SettingsFileLines(const TK417Settings& settings);
// Replaces the file atomically; on failure the earlier file stays as it was.
bool WriteSettingsFile(const std::u16string& path, const TK417Settings& settings);
