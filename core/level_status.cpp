/*
 * Converts the progress record to JSON and back. Reading is strict about types but lenient about
 * missing keys: a wrong type throws std::runtime_error, while an absent key keeps the record's
 * current value.
 */
#include "core/level_status.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

bool ReadBool(const Json& j, const char* name) {
    // Checked by hand so that the error names the field.
    if (!j.is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is not a boolean");
    return j.get<bool>();
}

std::vector<bool> ReadBoolArray(const Json& j, const char* name) {
    if (!j.is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not an array");
    std::vector<bool> out;
    out.reserve(j.size());
    for (const auto& e : j) {
        if (!e.is_boolean())
            throw std::runtime_error(std::string("\"") + name + "\" holds a value that is not a boolean");
        out.push_back(e.get<bool>());
    }
    // Only grows the array: entries beyond the vehicle count are kept, and an empty array becomes
    // all false.
    if (out.size() < static_cast<std::size_t>(VehicleCatalogue::Count)) out.resize(VehicleCatalogue::Count, false);
    return out;
}

}  // namespace

std::string LevelStatus::ToJson() const {
    // The ordered type writes the keys in the order they are added here; the plain one would sort
    // them.
    nlohmann::ordered_json j;
    j["LevelsStatus"] = LevelsStatus;
    j["AssemblingStatus"] = AssemblingStatus;
    j["WashingStatus"] = WashingStatus;
    j["DressupStatus"] = DressupStatus;
    j["FuelingStatus"] = FuelingStatus;
    j["Status"] = Status;
    return j.dump();
}

void LevelStatus::OverwriteFromJson(const std::string& json) {
    Json j;
    try {
        j = Json::parse(json);
    } catch (const Json::exception& e) {
        // Turns the library's exception into std::runtime_error, the same type the other failures
        // here throw.
        throw std::runtime_error(std::string("progress JSON cannot be read: ") + e.what());
    }
    if (!j.is_object()) throw std::runtime_error("progress JSON is not an object");

    // Read into a copy so a bad value leaves the record as it was.
    LevelStatus next = *this;
    // Gives a null pointer for a missing key, which makes the matching line below skip that field.
    auto field = [&j](const char* name) -> const Json* {
        auto it = j.find(name);
        return it == j.end() ? nullptr : &*it;
    };
    if (auto* v = field("LevelsStatus")) next.LevelsStatus = ReadBoolArray(*v, "LevelsStatus");
    if (auto* v = field("AssemblingStatus")) next.AssemblingStatus = ReadBool(*v, "AssemblingStatus");
    if (auto* v = field("WashingStatus")) next.WashingStatus = ReadBool(*v, "WashingStatus");
    if (auto* v = field("DressupStatus")) next.DressupStatus = ReadBool(*v, "DressupStatus");
    if (auto* v = field("FuelingStatus")) next.FuelingStatus = ReadBool(*v, "FuelingStatus");
    if (auto* v = field("Status")) next.Status = ReadBoolArray(*v, "Status");
    *this = std::move(next);
}
