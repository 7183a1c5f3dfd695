#include <cstdio>

#include "cli/Commands.h"

void PrintUsage() {
    std::fputs(
        "usage: k417cli dump FILE\n"
        "       k417cli convert [--output OUT] [--settings DAT] [--midpoint]\n"
        "                       [--tolerance W H D] [--any-colour LIST] [--dry-run] FILE\n",
        stderr);
}
