// k417cli: the add-on's conversion without a window, the selection's sizes,
// and a model dump.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "platform/Platform.h"

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
#else
int main(int argc, char** argv) {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) args.push_back(platform::PathFromNative(argv[i]));
#endif
    platform::PrepareHeapForLargeFiles();
    if (args.empty()) {
        PrintUsage();
        return 2;
    }
    const std::u16string command = args.front();
    args.erase(args.begin());
    if (command == u"--version") {
        std::puts("k417cli " K417_VERSION);  // the number comes from CMakeLists.txt
        return 0;
    }
    if (command == u"dump") return RunDump(args);
    if (command == u"convert") return RunConvert(args);
    if (command == u"sizes") return RunSizes(args);
    PrintUsage();
    return 2;
}
