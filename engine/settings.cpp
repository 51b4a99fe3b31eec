/*
 * Keeps integer settings in memory and mirrors them to a JSON file. Reads and changes go through
 * EnsureLoaded first, which loads the file on first use and again when its path has changed. A
 * change then writes the whole map back through Save, under a directory lock. Trouble while
 * loading leaves the map empty, so callers get their defaults.
 */
#include "engine/settings.h"

#include <chrono>
#include <system_error>

#include "engine/atomic_file.h"
#include "engine/directory_lock.h"
#include "engine/regular_file.h"
#include "engine/settings_parser.h"
#include "engine/data_directory.h"
#include "engine/device.h"
#include "engine/world.h"

namespace engine {

namespace {

// Settings are a handful of integers; anything bigger is not ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;
// Another copy of the game saving its settings takes a moment at most.
constexpr std::chrono::milliseconds kLockWait{1000};

}  // namespace

Settings::Settings(World& world) : world_(&world) {}

std::filesystem::path Settings::filePath() const {
    const auto dir = world_->device().dataDirectory().path();
    // Joining an empty directory would give a bare "settings.json" relative to the working
    // directory, so the empty path is handed on instead.
    return dir.empty() ? dir : dir / kFileName;
}

void Settings::EnsureLoaded() const {
    const auto file = filePath();
    // A different path drops the values in memory and reads the file at the new place.
    if (loaded_ && file == loadedFrom_) return;
    Load(file);
}

// A killed save leaves its temporary file; clear those while no other copy is saving.
void Settings::RemoveLeftovers(const std::filesystem::path& file) const {
    // With ec the test reports no error by exception; a directory that does not exist yet simply
    // ends the cleanup.
    std::error_code ec;
    if (!std::filesystem::is_directory(file.parent_path(), ec)) return;
    // No waiting: the cleanup is optional, so when another copy holds the lock it is left for a
    // later load.
    DirectoryLock lock(file.parent_path(), std::chrono::milliseconds(0));
    if (!lock.held()) return;
    std::string left;
    RemoveStaleTemporaries(file, left);
    if (!left.empty()) world_->log().Info("settings: an earlier save left something behind: ", left);
}

void Settings::Load(const std::filesystem::path& file) const {
    values_.clear();
    loadedFrom_ = file;
    // Set before the read, so a missing or bad file is not tried again on every GetInt.
    loaded_ = true;
    if (file.empty()) return;
    RemoveLeftovers(file);
    std::string text;
    std::string why;
    const RegularFile::Result read = RegularFile::Read(file, kMaxFileBytes, text, why);
    if (read == RegularFile::Result::Missing) return;  // first run: nothing saved yet
    if (read == RegularFile::Result::Failed) {
        world_->log().Info("settings: cannot read \"", file.string(), "\" (", why, "); using defaults");
        return;
    }
    const SettingsParser::Result parsed = SettingsParser::Parse(text);
    if (!parsed.error.empty()) {
        world_->log().Info("settings: \"", file.string(), "\" is ", parsed.error, "; using defaults");
        return;
    }
    // Skipped entries are not in this map, so the next save leaves them out of the file.
    values_ = parsed.values;
    if (parsed.skipped > 0)
        world_->log().Info("settings: ignored ", parsed.skipped, " value(s) in \"", file.string(),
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
    // erase returns 0 for an unknown key, and then the file is not touched.
    if (values_.erase(key) > 0) Save();
}

// A failed save keeps the values in memory; since the whole map is written each time, the next
// change tries them again.
bool Settings::Save() {
    EnsureLoaded();
    std::string error;
    if (!world_->device().dataDirectory().Ensure(error)) {
        world_->log().Info("settings: cannot save (", error, ")");
        return false;
    }
    const std::string text = SettingsParser::Write(values_);
    // Held until the function returns, so it covers the write below. Another copy gets up to
    // kLockWait to finish before this save gives up.
    DirectoryLock lock(loadedFrom_.parent_path(), kLockWait);
    if (!lock.held()) {
        world_->log().Info("settings: cannot save (", lock.why(), ")");
        return false;
    }
    if (!WriteFileAtomically(loadedFrom_, text, error)) {
        world_->log().Info("settings: cannot save (", error, ")");
        return false;
    }
    return true;
}

}  // namespace engine
