/*
 * Finds the folder with the game's pictures by building a list of candidates and taking the first
 * that holds a sprites folder. The list is returned along with the result, so MissingMessage can
 * name the places that were tried.
 */
#include "engine/game_data.h"

#include <cstdlib>
#include <system_error>

namespace engine {

namespace {

bool HoldsSprites(const std::filesystem::path& root) {
    // With an error code the test does not throw; a folder that cannot be examined counts as not
    // holding sprites.
    std::error_code ec;
    return std::filesystem::is_directory(root / GameData::kSpritesFolder, ec);
}

}  // namespace

GameData::Location GameData::Find(const std::filesystem::path& executableDir, const std::string& override) {
    Location out;
    if (!override.empty()) {
        out.tried = {std::filesystem::path(override)};
    } else {
        // Normalised as text, so /usr/bin gives /usr/share/rescue-crew and messages show a plain
        // path.
        out.tried = {executableDir / kBuildTreeFolder, (executableDir / kInstalledFolder).lexically_normal()};
    }
    for (const auto& candidate : out.tried)
        if (HoldsSprites(candidate)) {
            out.root = candidate;
            break;
        }
    return out;
}

GameData::Location GameData::FindForThisProgram() {
    const char* override = std::getenv(kOverrideVariable);
    // A variable that is set but empty acts like an unset one.
    return Find(ExecutableDir(), override ? override : "");
}

std::filesystem::path GameData::ExecutableDir() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path()) return exe.parent_path();
    return std::filesystem::current_path(ec);
}

std::string GameData::MissingMessage(const Location& location) {
    std::string places;
    for (const auto& p : location.tried) {
        if (!places.empty()) places += ", ";
        places += p.string();
    }
    return std::string("cannot find the game's pictures (a folder holding \"") + kSpritesFolder + "\"); looked in " +
           places + "; set " + kOverrideVariable + " to the folder that holds them";
}

}  // namespace engine
