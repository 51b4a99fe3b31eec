#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// The text of "settings.json": a JSON object of integer values. Kept apart from the store
// so that it can be fuzzed on its own.
class SettingsParser {
public:
    struct Result {
        std::map<std::string, int> values;
        int skipped = 0;  // values that are not integers an int holds
        std::string error;  // "not valid JSON" or "not a JSON object"; empty when it is one
    };
    static Result Parse(std::string_view text);
    // The text a save writes.
    static std::string Write(const std::map<std::string, int>& values);
};

}  // namespace engine
