#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

class World;

// Integer key/value settings kept in "settings.json" in the data directory. The file is
// read on first use and rewritten (atomically) on every change, so nothing waits for an
// orderly exit. A corrupt or unreadable file gives defaults with one log line; the next
// write replaces it with a good one.
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";

    explicit Settings(World& world);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    // Writes the current values; false (and a log line) when the file cannot be written.
    bool Save();

    // Empty when there is no data directory at all.
    std::filesystem::path filePath() const;

private:
    void EnsureLoaded() const;
    void Load(const std::filesystem::path& file) const;
    void RemoveLeftovers(const std::filesystem::path& file) const;

    World* world_;
    // Loaded lazily: the data directory may still change (--data-dir) after the world is made.
    mutable std::map<std::string, int> values_;
    mutable std::filesystem::path loadedFrom_;
    mutable bool loaded_ = false;
};

}  // namespace engine
