#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace harness {

// Ways a progress (or settings) file can be there yet not be readable, each built under
// `root`. `dataDir` is the folder to use; the file is `fileName` in it.
struct UnreadablePlace {
    const char* what;
    // Builds the place and returns the data folder; empty when it cannot be built here.
    std::filesystem::path (*make)(const std::filesystem::path& root, const std::string& fileName);
    bool resetRemovesIt;  // `progress reset` can clear it away
};

inline const std::vector<UnreadablePlace>& UnreadablePlaces() {
    namespace fs = std::filesystem;
    static const std::vector<UnreadablePlace> kPlaces = {
        {"a FIFO",
         [](const fs::path& root, const std::string& f) {
             return ::mkfifo((root / f).c_str(), 0644) == 0 ? root : fs::path();
         },
         true},
        {"a link to an endless device",
         [](const fs::path& root, const std::string& f) {
             fs::create_symlink("/dev/zero", root / f);
             return root;
         },
         true},
        {"a directory",
         [](const fs::path& root, const std::string& f) {
             fs::create_directory(root / f);
             return root;
         },
         false},
        {"a file far too large",
         [](const fs::path& root, const std::string& f) {
             std::ofstream(root / f, std::ios::binary) << std::string(std::size_t{3} << 20, '{');
             return root;
         },
         true},
        {"a link loop",
         [](const fs::path& root, const std::string& f) {
             fs::create_symlink(f, root / f);
             return root;
         },
         true},
        {"a data folder that is a link loop",
         [](const fs::path& root, const std::string&) {
             fs::create_symlink("loop", root / "loop");
             return root / "loop";
         },
         false},
        {"a path longer than the system allows",
         [](const fs::path& root, const std::string&) { return root / std::string(5000, 'x'); }, false},
        {"a folder it may not search",
         [](const fs::path& root, const std::string&) {
             if (::geteuid() == 0) return fs::path();  // root searches everything
             fs::create_directories(root / "locked" / "data");
             fs::permissions(root / "locked", fs::perms::none);
             return root / "locked" / "data";
         },
         false},
    };
    return kPlaces;
}

// Undoes what would stop the folder from being removed.
inline void ReopenUnreadablePlaces(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::permissions(root / "locked", std::filesystem::perms::owner_all, ec);
}

}  // namespace harness
