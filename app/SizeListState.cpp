/*
 * Saves and restores the placement, sorting and column widths of the size list as a text file with
 * one value per line. A line's position alone tells its meaning, so SizeListStateLines must write
 * in the order of LineOf, which ReadSizeListState uses to read. Reading checks each value
 * separately, so one damaged line does not cost the others.
 */
#include "app/SizeListState.h"

#include <climits>

#include "common/MyFunc.h"
#include "platform/Platform.h"

namespace {

// The lines: left, top, width, height, sort column, descending, open, then
// the column widths.
enum LineOf { kLeft, kTop, kWidth, kHeight, kSortColumn, kDescending, kOpen, kFirstColumnWidth };

// A value is taken only as it is written, within its range: anything else
// is damage, and the value keeps its default.
bool Take(const std::vector<std::u16string>& lines, int line, int least, int most, int& value) {
    // A file with fewer lines simply leaves the later values at their defaults.
    if (line >= static_cast<int>(lines.size())) return false;
    const int read = TextToInt(lines[line]);
    // Converting back and comparing rejects text that is not in plain form: "007" reads as 7,
    // which is written "7" and does not match. value is untouched on failure.
    if (IntToText(read) != lines[line] || read < least || read > most) return false;
    value = read;
    return true;
}

}  // namespace

std::u16string SizeListStateFile(const std::u16string& programFile) {
    return platform::ChangeExtension(programFile, u".lst");
}

bool ReadSizeListState(const std::u16string& path, TSizeListState& state) {
    // Reset first, so the caller has the defaults even when the file cannot be read.
    state = TSizeListState{};
    std::u16string text;
    platform::TextEncoding encoding = platform::TextEncoding::Ansi;
    if (!platform::ReadTextFile(path, text, encoding)) return false;
    std::vector<std::u16string> lines;
    platform::ForEachLine(text, [&lines](std::u16string_view line) { lines.emplace_back(line); });

    int left = 0, top = 0, flag = 0;
    // Left and top count only together; the temporaries keep a lone valid one out of state. Any
    // int passes, since coordinates can be negative on a monitor left of or above the main one.
    if (Take(lines, kLeft, INT_MIN, INT_MAX, left) && Take(lines, kTop, INT_MIN, INT_MAX, top)) {
        state.Placed = true;
        state.Left = left;
        state.Top = top;
    }
    Take(lines, kWidth, 0, INT_MAX, state.Width);
    Take(lines, kHeight, 0, INT_MAX, state.Height);
    Take(lines, kSortColumn, -1, kSizeColumns - 1, state.SortColumn);
    if (Take(lines, kDescending, 0, 1, flag)) state.Descending = flag == 1;
    if (Take(lines, kOpen, 0, 1, flag)) state.Open = flag == 1;
    for (int c = 0; c < kSizeColumns; ++c)
        Take(lines, kFirstColumnWidth + c, 0, INT_MAX, state.ColumnWidths[c]);
    return true;
}

std::vector<std::u16string> SizeListStateLines(const TSizeListState& s) {
    // Without a place the lines stay empty, and read back as none.
    std::vector<std::u16string> lines = {s.Placed ? IntToText(s.Left) : u"",
                                         s.Placed ? IntToText(s.Top) : u"",
                                         IntToText(s.Width),
                                         IntToText(s.Height),
                                         IntToText(s.SortColumn),
                                         IntToText(s.Descending ? 1 : 0),
                                         IntToText(s.Open ? 1 : 0)};
    // Must stay last: the widths follow the seven fixed lines, where kFirstColumnWidth expects
    // them.
    for (int width : s.ColumnWidths) lines.push_back(IntToText(width));
    return lines;
}

bool WriteSizeListState(const std::u16string& path, const TSizeListState& state) {
    const std::vector<std::u16string> lines = SizeListStateLines(state);
    return platform::WriteTextFileLines(path, lines.data(), lines.size(), true);
}
