#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_system.h"
#include "core/level_status.h"
#include "engine/component.h"
#include "engine/ref.h"

// The progress store: loads its records when its scene starts and writes all of them
// back on every WriteData(). One per process, on an object kept across scene loads.
//
// Record i lives in DataDirectory() + "/{persisterName}_{i}.pso", as a one-string
// serialization stream holding the record's JSON. A save goes to a temporary file of its
// own next to it that is synced and then renamed over the old one, so an interrupted save
// never costs the progress already stored. Saves of the data directory take its lock in
// turn, and a save first merges what another copy of the game (or the progress command)
// stored since this store last read or wrote the file: a field this store did not change
// takes the stored value, so neither copy loses the other's stages. A copy that cannot
// get the lock says it did not save.
class PersistableSO : public engine::Component {
public:
    static engine::Ref<PersistableSO> Instance;

    // Where the progress files live; the app sets it once at start-up.
    static void SetDataDirectory(std::filesystem::path directory);
    static const std::filesystem::path& DataDirectory();

    std::string persisterName = "RescueCrew";
    std::vector<std::shared_ptr<PersistableRecord>> objectsToPersist;
    std::shared_ptr<::LevelStatus> LevelStatus;

    // A fresh progress record, all flags false, as entry 0 of objectsToPersist.
    PersistableSO();

    void Awake() override;
    void Start() override;

    // Loads every record whose file exists; stops at the first bad one and logs why.
    void LoadData();
    // Writes every record; stops at the first failure and logs why.
    void WriteData();

    std::string FilePath(std::size_t index) const;
    // Empty when the last load or write went through; otherwise what went wrong.
    const std::string& lastError() const { return lastError_; }
    // The files the store reads and writes; the real ones unless a test swaps them.
    void SetFileSystem(std::shared_ptr<FileSystem> fs) { fs_ = std::move(fs); }
    // How long a save waits for another copy's save to end before giving up.
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    static constexpr std::chrono::milliseconds kDefaultLockWait{3000};

private:
    void WriteRecord(std::size_t index);
    void MergeStored(std::size_t index);
    void RemoveStaleTemporaries();
    void Report(const std::string& message);

    std::shared_ptr<FileSystem> fs_;
    std::chrono::milliseconds lockWait_ = kDefaultLockWait;
    // Per record, its JSON as this store last read or wrote it; empty when unknown.
    std::vector<std::optional<std::string>> known_;
    std::string lastError_;
    bool claimed_ = false;
};
