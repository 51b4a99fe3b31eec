#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace engine {

// An advisory lock on a directory (flock on the directory itself, so no lock file joins the
// player's files). Writers of the same files in the same directory take it in turn, in this
// process or another copy of the game; readers need none, since every file is replaced
// whole by a rename. Released when the object goes.
class DirectoryLock {
public:
    // Waits up to `wait` for the lock; on failure held() is false and why() says why.
    DirectoryLock(const std::filesystem::path& dir, std::chrono::milliseconds wait);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const std::string& why() const { return why_; }

private:
    int fd_ = -1;
    std::string why_;
};

}  // namespace engine
