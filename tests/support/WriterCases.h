// The writer's buffer as lines, and tables of commands with the lines they
// must leave there.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "exchange/JwwGaibu.h"

using Lines = std::vector<std::string>;

// The buffer's lines, in UTF-8.
Lines Written(const TJGdata& d);

struct WriterCase {
    const char* name;
    std::function<void(TJGdata&)> run;
    Lines expected;
};

// How the writer each case runs on starts: as constructed, or fresh from
// S_Init as an application's answer starts.
enum class WriterStart { Constructed, AfterSInit };

void CheckCases(WriterStart start, const std::vector<WriterCase>& cases);
