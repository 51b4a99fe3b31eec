/*
 * Loads and saves a list of records, one file each, so that several running copies can share them.
 * Awake claims the single instance, Start loads, and each save takes the directory lock, then
 * merges and writes the records in turn. The snapshots in known_ tie this together: loading takes
 * them, merging compares against them to see what changed on which side, and a finished write
 * renews them. Failures in loading or saving a record are caught here and end up in the log and in
 * lastError_.
 */
#include "core/persistable_so.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "core/posix_file_system.h"
#include "engine/atomic_file.h"
#include "engine/directory_lock.h"
#include "engine/game_object.h"
#include "engine/world.h"

engine::Ref<PersistableSO> PersistableSO::Instance;

namespace {

std::filesystem::path& DataDirectoryStorage() {
    // A static inside the function is built on first use, so other static initialisers can call
    // this in any order.
    static std::filesystem::path dir = ".";
    return dir;
}

}  // namespace

void PersistableSO::SetDataDirectory(std::filesystem::path directory) { DataDirectoryStorage() = std::move(directory); }

const std::filesystem::path& PersistableSO::DataDirectory() { return DataDirectoryStorage(); }

// The member and entry 0 share one object, so loading entry 0 updates the status that is read
// through LevelStatus.
PersistableSO::PersistableSO() : LevelStatus(std::make_shared<::LevelStatus>()), fs_(PosixFileSystem::Shared()) {
    objectsToPersist.push_back(LevelStatus);
}

void PersistableSO::Awake() {
    if (Instance && Instance.get() != this) {
        // A second store removes itself and leaves claimed_ false, which keeps its Start from
        // loading.
        world().Destroy(*this);
        return;
    }
    Instance = this;
    claimed_ = true;
    world().DontDestroyOnLoad(gameObject());
}

void PersistableSO::Start() {
    if (claimed_) LoadData();
}

std::string PersistableSO::FilePath(std::size_t index) const {
    // The index is part of the name, as in RescueCrew_0.pso, so reordering objectsToPersist would
    // point records at each other's files.
    return DataDirectory().string() + "/" + persisterName + "_" + std::to_string(index) + ".pso";
}

void PersistableSO::Report(const std::string& message) {
    lastError_ = message;
    world().log().Write(message);
}

void PersistableSO::RemoveStaleTemporaries() {
    for (std::size_t i = 0; i < objectsToPersist.size(); ++i) {
        std::string left;
        engine::RemoveStaleTemporaries(FilePath(i), left);
        if (!left.empty()) world().log().Write("Progress: a save left something behind: " + left);
    }
}

void PersistableSO::LoadData() {
    lastError_.clear();
    known_.assign(objectsToPersist.size(), std::nullopt);
    {
        // Only while no save can be running: leftovers of an interrupted one.
        std::error_code ec;
        if (std::filesystem::is_directory(DataDirectory(), ec)) {
            // Does not wait: if the lock is taken, a save may be using its temporary file, and the
            // clean-up is left to a later load.
            engine::DirectoryLock lock(DataDirectory(), std::chrono::milliseconds(0));
            if (lock.held()) RemoveStaleTemporaries();
        }
    }
    for (std::size_t i = 0; i < objectsToPersist.size(); ++i) {
        const std::string path = FilePath(i);
        try {
            if (fs_->Exists(path)) {
                const std::string text = nrbf::DecodeString(fs_->ReadAll(path));
                if (objectsToPersist[i]) objectsToPersist[i]->OverwriteFromJson(text);
            }
            // The snapshot is the record's own JSON, not the file's text, so it also covers fields
            // the file lacks. With no file yet, the record's current values become the baseline.
            if (objectsToPersist[i]) known_[i] = objectsToPersist[i]->ToJson();
        } catch (const std::exception& e) {
            Report("Progress not loaded from \"" + path + "\": " + e.what());
            return;
        }
    }
}

void PersistableSO::WriteData() {
    lastError_.clear();
    // Unlike the reset on loading, this keeps existing snapshots and only adds unknown ones for
    // records appended since.
    known_.resize(objectsToPersist.size());
    try {
        // A fresh installation has no data directory until the first save.
        fs_->CreateDirectories(DataDirectory().string());
    } catch (const std::exception& e) {
        Report("Progress not saved to \"" + FilePath(0) + "\": " + e.what());
        return;
    }
    // Taken before the stored files are read, so that merge and rename act as one step towards
    // other copies that use the lock.
    engine::DirectoryLock lock(DataDirectory(), lockWait_);
    if (!lock.held()) {
        Report("Progress not saved to \"" + FilePath(0) + "\": " + lock.why() + "; the stored file is kept");
        return;
    }
    for (std::size_t i = 0; i < objectsToPersist.size(); ++i) {
        try {
            // Must come before the write, which serialises the record afresh and so includes what
            // was merged in. Records written before a later failure stay written.
            MergeStored(i);
            WriteRecord(i);
        } catch (const std::exception& e) {
            Report("Progress not saved to \"" + FilePath(i) + "\": " + e.what() + "; the previous file is kept");
            return;
        }
    }
}

namespace {

using OrderedJson = nlohmann::ordered_json;

// Three-way: what this copy changed since `known` wins, everything else takes `stored`.
void Merge(OrderedJson& mine, const OrderedJson& known, const OrderedJson& stored) {
    if (!mine.is_object() || !known.is_object() || !stored.is_object()) return;
    for (auto& [key, value] : mine.items()) {
        // A field missing on either side has nothing to compare with, so this copy's value stands.
        if (!known.contains(key) || !stored.contains(key)) continue;
        const OrderedJson& k = known[key];
        const OrderedJson& s = stored[key];
        if (value.is_array() && k.is_array() && s.is_array()) {
            // Arrays merge element by element up to the shortest: known [0,0,0], mine [1,0,0] and
            // stored [0,1,0] give [1,1,0].
            for (std::size_t j = 0; j < value.size() && j < k.size() && j < s.size(); ++j)
                if (value[j] == k[j]) value[j] = s[j];
        } else if (value == k && s.type() == value.type()) {
            // Reached only when the types agree, so a stored value of another kind does not
            // replace the field. Nested objects are taken whole.
            value = s;
        }
    }
}

}  // namespace

void PersistableSO::MergeStored(std::size_t index) {
    PersistableRecord* record = objectsToPersist[index].get();
    const std::string path = FilePath(index);
    if (!record || !known_[index] || !fs_->Exists(path)) return;
    std::string stored;
    try {
        stored = nrbf::DecodeString(fs_->ReadAll(path));
    } catch (const std::exception&) {
        return;  // a damaged file is simply replaced
    }
    // The file still matches the snapshot, so there are no outside changes to bring in.
    if (stored == *known_[index]) return;
    // With exceptions turned off, bad JSON yields a discarded value, and the check below then
    // leaves the record unmerged.
    OrderedJson mine = OrderedJson::parse(record->ToJson(), nullptr, false);
    const OrderedJson known = OrderedJson::parse(*known_[index], nullptr, false);
    const OrderedJson theirs = OrderedJson::parse(stored, nullptr, false);
    if (mine.is_discarded() || known.is_discarded() || theirs.is_discarded()) return;
    Merge(mine, known, theirs);
    // This changes the live record as well as the coming file, so the running game takes on the
    // other copy's progress.
    record->OverwriteFromJson(mine.dump());
    world().log().Write("Progress in \"" + path + "\" was changed by another copy of the game; kept its stages too");
}

void PersistableSO::WriteRecord(std::size_t index) {
    // The exception ends the save in WriteData, so a null entry also stops the records after it.
    if (!objectsToPersist[index]) throw std::runtime_error("no record at this index");
    const std::string text = objectsToPersist[index]->ToJson();
    // An empty stream would only fail to load again; keep what is stored instead.
    if (text.empty()) throw std::runtime_error("the record has no JSON text");
    const std::string bytes = nrbf::EncodeString(text);

    const std::string path = FilePath(index);
    auto file = fs_->CreateTemporary(path);
    const std::string temp = file->path();
    try {
        file->Write(bytes);
        // Synced before the rename, so the final name does not come to point at data that has not
        // reached the disk.
        file->Sync();
        file->Close();
        fs_->Rename(temp, path);
    } catch (...) {
        // Clears away the temporary, then passes the error on for WriteData to report.
        fs_->Remove(temp);
        throw;
    }
    // Renewed only after the rename: if a save fails, the old baseline remains and the next save
    // still recognises this copy's changes as its own.
    known_[index] = text;
}
