#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where the game keeps its files: $XDG_DATA_HOME/rescue-crew, else
// $HOME/.local/share/rescue-crew, unless a path was set (the --data-dir flag).
// Nothing is created until something is written.
class DataDirectory {
public:
    // The variables the rules look at; empty means unset.
    struct Environment {
        std::string xdgDataHome;
        std::string home;
        static Environment FromProcess();
    };

    // The rules themselves. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
    // Empty when nothing applies (no override, no usable variable).
    static std::filesystem::path Resolve(const std::filesystem::path& override, const Environment& env);

    // Reads the environment once, now.
    DataDirectory();
    explicit DataDirectory(Environment env);

    void SetOverride(std::filesystem::path path) { override_ = std::move(path); }
    std::filesystem::path path() const { return Resolve(override_, env_); }
    std::filesystem::path File(std::string_view name) const { return path() / name; }

    // Creates the directory (and its parents) if needed. On failure returns false and
    // says why in error, naming the path.
    bool Ensure(std::string& error) const;

private:
    std::filesystem::path override_;
    Environment env_;
};

}  // namespace engine
