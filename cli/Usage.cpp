/*
 * Prints the synopsis of the subcommands and their options to stderr, so that standard output
 * carries none of it when a command is refused.
 */
#include <cstdio>

#include "cli/Commands.h"

void PrintUsage() {
    std::fputs(
        "usage: k417cli dump FILE\n"
        "       k417cli convert [--output OUT] [--settings DAT] [--midpoint]\n"
        "                       [--tolerance W H D] [--any-colour LIST] [--dry-run] FILE\n"
        "       k417cli sizes [--settings DAT] [--midpoint] [--tolerance W H D]\n"
        "                     [--any-colour LIST] FILE\n"
        "       k417cli --version\n",
        stderr);
}
