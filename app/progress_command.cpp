#include "app/progress_command.h"

#include <charconv>
#include <optional>
#include <ostream>

#include <nlohmann/json.hpp>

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
    DataDirectoryScope scope_;
    engine::World world_;
    PersistableSO* store_ = nullptr;
};

struct Assignment {
    std::string name;
    std::optional<std::size_t> index;
    bool value = false;
};

std::optional<Assignment> ParseAssignment(const std::string& text, std::string& why) {
    auto eq = text.find('=');
    if (eq == std::string::npos) {
        why = "expected NAME=true|false or NAME[INDEX]=true|false, got \"" + text + "\"";
        return std::nullopt;
    }
    Assignment a;
    std::string lhs = text.substr(0, eq);
    std::string rhs = text.substr(eq + 1);
    if (rhs == "true")
        a.value = true;
    else if (rhs == "false")
        a.value = false;
    else {
        why = "value must be true or false, got \"" + rhs + "\"";
        return std::nullopt;
    }
    auto open = lhs.find('[');
    if (open == std::string::npos) {
        a.name = lhs;
        return a;
    }
    a.name = lhs.substr(0, open);
    if (lhs.back() != ']' || lhs.size() < open + 3) {
        why = "bad index in \"" + lhs + "\"";
        return std::nullopt;
    }
    const char* first = lhs.data() + open + 1;
    const char* last = lhs.data() + lhs.size() - 1;
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(first, last, index);
    if (ec != std::errc() || end != last) {
        why = "bad index in \"" + lhs + "\"";
        return std::nullopt;
    }
    a.index = index;
    return a;
}

// Applies the assignment to the record, or says why it cannot.
bool Apply(const Assignment& a, LevelStatus& record, std::string& why) {
    bool* flag = nullptr;
    if (a.name == "AssemblingStatus") flag = &record.AssemblingStatus;
    if (a.name == "WashingStatus") flag = &record.WashingStatus;
    if (a.name == "DressupStatus") flag = &record.DressupStatus;
    if (a.name == "FuelingStatus") flag = &record.FuelingStatus;
    if (flag) {
        if (a.index) {
            why = a.name + " is a single flag and takes no index";
            return false;
        }
        *flag = a.value;
        return true;
    }
    std::vector<bool>* array = nullptr;
    if (a.name == "LevelsStatus") array = &record.LevelsStatus;
    if (a.name == "Status") array = &record.Status;
    if (!array) {
        why = "unknown name \"" + a.name + "\"";
        return false;
    }
    if (!a.index) {
        why = a.name + " is an array; name an element, e.g. " + a.name + "[0]";
        return false;
    }
    if (*a.index >= array->size()) {
        why = a.name + " index " + std::to_string(*a.index) + " is out of range 0 to " +
              std::to_string(array->size() - 1);
        return false;
    }
    (*array)[*a.index] = a.value;
    return true;
}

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
    out << nlohmann::ordered_json::parse(store.LevelStatus->ToJson()).dump(2) << "\n";
    return 0;
}

// Removes whatever is at the progress path (a damaged file, a link, a FIFO), not what it
// points to; a directory there is refused rather than emptied.
int Reset(const std::filesystem::path& dir, std::ostream& out, std::ostream& err) {
    StoreSession session(dir);
    const std::string path = session.store().FilePath(0);
    std::error_code ec;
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
    auto a = ParseAssignment(assignment, why);
    if (!a) {
        err << why << "\n" << kUsage;
        return 2;
    }
    StoreSession session(dir);
    PersistableSO& store = session.store();
    if (!store.lastError().empty()) {
        err << store.lastError() << "\nThe file is left as it is; `progress reset` starts afresh.\n";
        return 1;
    }
    if (!Apply(*a, *store.LevelStatus, why)) {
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

int RunProgressCommand(const std::vector<std::string>& args, const std::filesystem::path& dataDir,
                       std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "show") return Show(dataDir, out, err);
    if (args.size() == 1 && args[0] == "reset") return Reset(dataDir, out, err);
    if (args.size() == 2 && args[0] == "set") return Set(args[1], dataDir, out, err);
    err << kUsage;
    return 2;
}
