/*
 * Chooses the folder for the program's data from an override or the environment, and creates it on
 * request.
 */
#include "engine/data_directory.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {
constexpr const char* kAppFolder = "rescue-crew";

std::string Getenv(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, which a std::string must not be built from; unset
    // and empty then look alike.
    return v ? std::string(v) : std::string();
}
}  // namespace

DataDirectory::Environment DataDirectory::Environment::FromProcess() {
    return {Getenv("XDG_DATA_HOME"), Getenv("HOME")};
}

// The first usable source wins: with no override, a relative XDG_DATA_HOME and HOME=/home/user,
// the result is /home/user/.local/share/rescue-crew. An empty path means no source was usable.
std::filesystem::path DataDirectory::Resolve(const std::filesystem::path& override, const Environment& env) {
    if (!override.empty()) return override;
    if (!env.xdgDataHome.empty() && std::filesystem::path(env.xdgDataHome).is_absolute())
        return std::filesystem::path(env.xdgDataHome) / kAppFolder;
    if (!env.home.empty()) return std::filesystem::path(env.home) / ".local" / "share" / kAppFolder;
    return {};
}

DataDirectory::DataDirectory() : env_(Environment::FromProcess()) {}

DataDirectory::DataDirectory(Environment env) : env_(std::move(env)) {}

bool DataDirectory::Ensure(std::string& error) const {
    const std::filesystem::path dir = path();
    if (dir.empty()) {
        error = "no data directory: set XDG_DATA_HOME or HOME, or pass --data-dir";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // A directory that already exists sets no error, so ec is tested rather than the return value.
    if (ec || !std::filesystem::is_directory(dir, ec)) {
        error = "data directory \"" + dir.string() +
                "\" cannot be created: " + (ec ? ec.message() : std::string("not a directory"));
        return false;
    }
    return true;
}

}  // namespace engine
