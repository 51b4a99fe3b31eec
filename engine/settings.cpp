#include "engine/settings.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/data_directory.h"
#include "engine/device.h"
#include "engine/world.h"

namespace engine {

namespace {

// Settings are a handful of integers; anything bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1 << 20;

// Reads the whole file; false with a reason when it is there but cannot be read.
bool ReadFile(const std::filesystem::path& file, std::string& text, std::string& why) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    if (!std::filesystem::is_regular_file(status)) {
        why = ec ? ec.message() : "not a regular file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxFileBytes) {
        why = ec ? ec.message() : "too large";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

}  // namespace

Settings::Settings(World& world) : world_(&world) {}

std::filesystem::path Settings::filePath() const {
    const auto dir = world_->device().dataDirectory().path();
    return dir.empty() ? dir : dir / kFileName;
}

void Settings::EnsureLoaded() const {
    const auto file = filePath();
    if (loaded_ && file == loadedFrom_) return;
    Load(file);
}

void Settings::Load(const std::filesystem::path& file) const {
    values_.clear();
    loadedFrom_ = file;
    loaded_ = true;
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;  // first run: nothing saved yet

    std::string text;
    std::string why;
    if (!ReadFile(file, text, why)) {
        world_->log().Info("settings: cannot read \"", file.string(), "\" (", why, "); using defaults");
        return;
    }
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        world_->log().Info("settings: \"", file.string(), "\" is ",
                           json.is_discarded() ? "not valid JSON" : "not a JSON object", "; using defaults");
        return;
    }
    int skipped = 0;
    for (const auto& [key, value] : json.items()) {
        if (value.is_number_integer() && value >= std::numeric_limits<int>::min() &&
            value <= std::numeric_limits<int>::max())
            values_[key] = value.get<int>();
        else
            ++skipped;
    }
    if (skipped > 0)
        world_->log().Info("settings: ignored ", skipped, " value(s) in \"", file.string(),
                           "\" that are not integers");
}

int Settings::GetInt(const std::string& key, int defaultValue) const {
    EnsureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

bool Settings::HasKey(const std::string& key) const {
    EnsureLoaded();
    return values_.contains(key);
}

void Settings::SetInt(const std::string& key, int value) {
    EnsureLoaded();
    values_[key] = value;
    Save();
}

void Settings::DeleteKey(const std::string& key) {
    EnsureLoaded();
    if (values_.erase(key) > 0) Save();
}

bool Settings::Save() {
    EnsureLoaded();
    std::string error;
    if (!world_->device().dataDirectory().Ensure(error)) {
        world_->log().Info("settings: cannot save (", error, ")");
        return false;
    }
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, value] : values_) json[key] = value;
    const std::string text = json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (!WriteFileAtomically(loadedFrom_, text, error)) {
        world_->log().Info("settings: cannot save (", error, ")");
        return false;
    }
    return true;
}

}  // namespace engine
