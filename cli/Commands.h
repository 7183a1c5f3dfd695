// The subcommands of k417cli, a library that the program and the tests link.
// Each returns the process exit code: 0 done, 1 input missing or
// undecodable, 2 bad arguments, 3 write failed.
#pragma once

#include <string>
#include <vector>

int RunDump(const std::vector<std::u16string>& args);     // DumpCommand.cpp
int RunConvert(const std::vector<std::u16string>& args);  // ConvertCommand.cpp
int RunSizes(const std::vector<std::u16string>& args);    // SizesCommand.cpp
// On stderr.
void PrintUsage();                                        // Usage.cpp
