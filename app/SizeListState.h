// What the list "任意サイズ文字の一覧" keeps from one start to the next, in a
// small file of its own beside the program (the program's path with the
// extension ".lst"), so that the settings file keeps its 79 lines.
#pragma once

#include <string>
#include <vector>

#include "app/SizeList.h"

struct TSizeListState {
    // Where the list stood; without a place it opens beside the main window.
    bool Placed = false;
    int Left = 0, Top = 0;
    // Sizes at 96 DPI, as the main window's; 0 stands for the list's own
    // first size, and a column width of 0 for that column's own.
    int Width = 0, Height = 0;
    int SortColumn = -1;  // a SizeColumn; -1: the census's order
    bool Descending = false;
    bool Open = false;  // open when the main window closed: it opens again
    int ColumnWidths[kSizeColumns] = {};
};

// Next to the settings file: programFile with the extension ".lst".
std::u16string SizeListStateFile(const std::u16string& programFile);

// Starts from the defaults and takes every line of the file that holds a
// value as written; a missing line, a damaged one or a value out of its
// range keeps that value's default. False when there was no readable file.
bool ReadSizeListState(const std::u16string& path, TSizeListState& state);
// The lines, as written.
std::vector<std::u16string> SizeListStateLines(const TSizeListState& state);
// Replaces the file atomically; on failure the earlier file stays as it was.
bool WriteSizeListState(const std::u16string& path, const TSizeListState& state);
