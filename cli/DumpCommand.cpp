// k417cli dump FILE: reads FILE as the add-on reads JWC_TEMP.TXT and prints
// the model as JSON.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CommandOutcome.h"
#include "cli/Commands.h"
#include "cli/ModelJson.h"
#include "common/MyFunc.h"
#include "exchange/JwwGaibu.h"
#include "platform/Platform.h"

int RunDump(const std::vector<std::u16string>& args) {
    if (args.size() != 1 || args[0].empty() || args[0].starts_with(u"--")) {
        PrintUsage();
        return 2;
    }
    const std::u16string& path = args[0];
    TJGdata model;
    if (!model.OpenTempFile(path)) {
        const char* why = FileFound(path) ? "cannot be read or decoded" : "not found";
        std::fprintf(stderr, "k417cli dump: %s: %s\n", platform::EncodeUtf8(path).c_str(), why);
        return 1;
    }
    UseBinaryStdout();
    WriteModelJson(model, [](std::string_view piece) { std::fwrite(piece.data(), 1, piece.size(), stdout); });
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "k417cli dump: the output could not be written\n");
        return 3;
    }
    return 0;
}
