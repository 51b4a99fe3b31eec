#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where the game's own files (its pictures, under "sprites/") are found at run time,
// relative to the running program and never through the folder it was built from:
// $RESCUE_CREW_DATA when set, else "data" beside the executable (a build tree), else
// "../share/rescue-crew" from the executable's folder (an installed copy).
class GameData {
public:
    static constexpr const char* kOverrideVariable = "RESCUE_CREW_DATA";
    static constexpr const char* kBuildTreeFolder = "data";
    static constexpr const char* kInstalledFolder = "../share/rescue-crew";
    static constexpr const char* kSpritesFolder = "sprites";

    struct Location {
        // Empty when no candidate holds a sprites folder.
        std::filesystem::path root;
        // Every folder looked at, in order.
        std::vector<std::filesystem::path> tried;
    };

    // Looks for the folder from the given executable's folder; the override, when not
    // empty, is the only candidate.
    static Location Find(const std::filesystem::path& executableDir, const std::string& override);
    // The same for this process.
    static Location FindForThisProgram();
    // The folder of the running executable; the working directory if it cannot be told.
    static std::filesystem::path ExecutableDir();
    // One sentence naming every folder looked at, for a missing data folder.
    static std::string MissingMessage(const Location& location);
};

}  // namespace engine
