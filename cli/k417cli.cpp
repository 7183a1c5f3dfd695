// k417cli: the add-on's conversion without a window, the selection's sizes,
// and a model dump.
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandOutcome.h"
#include "cli/Commands.h"
#include "platform/Platform.h"

namespace {

struct Subcommand {
    std::u16string_view name;
    int (*run)(const std::vector<std::u16string>& args);
};

constexpr Subcommand kSubcommands[] = {
    {u"dump", &RunDump},
    {u"convert", &RunConvert},
    {u"sizes", &RunSizes},
};

}  // namespace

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
    if (args.empty()) return PrintOutcome(UsageRefusal());
    const std::u16string command = args.front();
    args.erase(args.begin());
    if (command == u"--version") {
        CommandOutcome version;
        version.out = std::string("k417cli ") + K417_VERSION + "\n";  // the number comes from CMakeLists.txt
        return PrintOutcome(version);
    }
    for (const Subcommand& subcommand : kSubcommands)
        if (command == subcommand.name) return subcommand.run(args);
    return PrintOutcome(UsageRefusal());
}
