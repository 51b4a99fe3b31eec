/*
 * Converts between settings text and a map of ints, reporting bad input in the Result instead of
 * throwing.
 */
#include "engine/settings_parser.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace engine {

SettingsParser::Result SettingsParser::Parse(std::string_view text) {
    Result r;
    // The false turns parse exceptions off; broken text comes back as a discarded value.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        r.error = json.is_discarded() ? "not valid JSON" : "not a JSON object";
        return r;
    }
    for (const auto& [key, value] : json.items()) {
        // The type test skips 1.5 and "7"; the range test skips 3000000000, which an int cannot
        // hold.
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            r.values[key] = value.get<int>();
        else
            ++r.skipped;
    }
    return r;
}

std::string SettingsParser::Write(const std::map<std::string, int>& values) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values) json[key] = value;
    // With replace, a key that is not valid UTF-8 gets substitute characters; the default handler
    // would throw.
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace engine
