// Tables of lines read into a fresh model, each row with its own check.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

struct ReaderRow {
    const char* name;
    std::vector<std::u16string> lines;
    std::function<void(TJGdata&)> check;
};

void RunRows(const std::vector<ReaderRow>& rows);
