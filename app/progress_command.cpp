/*
 * Runs the show, reset and set subcommands on the progress kept in one directory. Each opens a
 * StoreSession, which points PersistableSO at that directory, loads the record in a world of its
 * own and puts the old directory back when the command returns. Failures come back as exit codes,
 * with the text on err.
 */
#include "app/progress_command.h"

#include <ostream>

#include <nlohmann/json.hpp>

#include "app/progress_assignment.h"
#include "core/persistable_so.h"
#include "engine/directory_lock.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

constexpr const char* kUsage =
    "usage: rescue-crew progress show\n"
    "       rescue-crew progress reset\n"
    "       rescue-crew progress set NAME[INDEX]=true|false\n"
    "names: LevelsStatus[0-9] AssemblingStatus WashingStatus DressupStatus FuelingStatus Status[0-9]\n";

// Points the store at another directory for the length of one command.
class DataDirectoryScope {
public:
    // The old directory is read in the initializer, before the body replaces it; the destructor
    // needs it to restore the setting.
    explicit DataDirectoryScope(const std::filesystem::path& dir) : previous_(PersistableSO::DataDirectory()) {
        PersistableSO::SetDataDirectory(dir);
    }
    ~DataDirectoryScope() { PersistableSO::SetDataDirectory(previous_); }
    DataDirectoryScope(const DataDirectoryScope&) = delete;
    DataDirectoryScope& operator=(const DataDirectoryScope&) = delete;

private:
    std::filesystem::path previous_;
};

// A world of its own holding one store, loaded; its log stays quiet and is read back.
class StoreSession {
public:
    explicit StoreSession(const std::filesystem::path& dir) : scope_(dir) {
        world_.log().SetEcho(false);
        store_ = &world_.CreateObject("PersistableSO").AddComponent<PersistableSO>();
        store_->LoadData();
    }
    PersistableSO& store() { return *store_; }

private:
    // Declared before world_ on purpose: members are built in this order and destroyed in reverse,
    // so the directory is set before the store exists and restored only after the world is gone.
    DataDirectoryScope scope_;
    engine::World world_;
    PersistableSO* store_ = nullptr;
};

int Show(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    StoreSession session(dir);
    PersistableSO& store = session.store();
    if (!store.lastError().empty()) {
        err << store.lastError() << "\n";
        return 1;
    }
    std::error_code ec;
    if (!std::filesystem::exists(store.FilePath(0), ec))
        err << "No progress stored at " << store.FilePath(0) << "; these are the defaults.\n";
    // Parsing and dumping again only indents the text by two spaces; ordered_json keeps the fields
    // in the order ToJson wrote them.
    out << nlohmann::ordered_json::parse(store.LevelStatus->ToJson()).dump(2) << "\n";
    return 0;
}

// Removes whatever is at the progress path (a damaged file, a link, a FIFO), not what it
// points to; a directory there is refused rather than emptied.
int Reset(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    StoreSession session(dir);
    const std::string path = session.store().FilePath(0);
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present. A missing path may set ec as well, which is why not_found is tested before ec.
    const auto status = std::filesystem::symlink_status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        out << "No progress stored at " << path << "; nothing to remove.\n";
        return 0;
    }
    if (ec) {
        err << "Cannot look up " << path << ": " << ec.message() << "\n";
        return 1;
    }
    if (status.type() == std::filesystem::file_type::directory) {
        err << "Cannot remove " << path << ": it is a directory, not a progress file\n";
        return 1;
    }
    // Held until the function returns, so the removal happens under the directory's lock.
    engine::DirectoryLock lock(dir, PersistableSO::kDefaultLockWait);
    if (!lock.held()) {
        err << "Cannot remove " << path << ": " << lock.why() << "\n";
        return 1;
    }
    out << "Removing " << path << "\n";
    if (!std::filesystem::remove(path, ec) || ec) {
        err << "Cannot remove " << path << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}

int Set(const std::string& assignment, const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    std::string why;
    // Parsed before any session is opened, so malformed text is answered without loading the
    // store.
    auto a = ProgressAssignment::Parse(assignment, why);
    if (!a) {
        err << why << "\n" << kUsage;
        return 2;
    }
    StoreSession session(dir);
    PersistableSO& store = session.store();
    // Stopping here keeps a file that failed to load from being overwritten by the WriteData
    // below.
    if (!store.lastError().empty()) {
        err << store.lastError() << "\nThe file is left as it is; `progress reset` starts afresh.\n";
        return 1;
    }
    if (!a->ApplyTo(*store.LevelStatus, why)) {
        err << why << "\n" << kUsage;
        return 2;
    }
    store.WriteData();
    if (!store.lastError().empty()) {
        err << store.lastError() << "\n";
        return 1;
    }
    out << assignment << " saved to " << store.FilePath(0) << "\n";
    return 0;
}

}  // namespace

int RunProgressCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir, std::ostream& out,
                       std::ostream& err) {
    if (args.size() == 1 && args[0] == "show") return Show(dataDir, out, err);
    if (args.size() == 1 && args[0] == "reset") return Reset(dataDir, out, err);
    if (args.size() == 2 && args[0] == "set") return Set(args[1], dataDir, out, err);
    err << kUsage;
    return 2;
}
