// Arbitrary bytes as a settings file: the parser must never crash, and whatever it keeps
// must come back unchanged from the file a save would write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/settings_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = engine::SettingsParser::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.error.empty() && !parsed.values.empty()) std::abort();
    const auto again = engine::SettingsParser::Parse(engine::SettingsParser::Write(parsed.values));
    if (!again.error.empty() || again.skipped != 0 || again.values != parsed.values) std::abort();
    return 0;
}
