// Arbitrary argument lists (words split at NUL bytes): the parser must never crash, and
// what it accepts must hold up: a data folder is never empty, progress always has a verb.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    if (size == 0) args.clear();
    const app::ParseResult r = app::ParseCommandLine(args);
    if (!r.error.empty()) return 0;
    const app::Options& o = r.options;
    if (o.dataDir && o.dataDir->empty()) std::abort();
    if (!args.empty() && args[0] == "progress" && o.progress.empty()) std::abort();
    if (o.frames && *o.frames <= 0) std::abort();
    return 0;
}
