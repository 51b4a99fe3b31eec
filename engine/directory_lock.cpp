/*
 * Takes an exclusive flock on an open directory by trying without blocking and sleeping between
 * tries until a deadline. The constructor ends either with fd_ holding the locked descriptor, or
 * with fd_ still -1 and why_ filled in.
 */
#include "engine/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {

namespace {
constexpr std::chrono::milliseconds kPoll{5};
}

DirectoryLock::DirectoryLock(const std::filesystem::path& dir, std::chrono::milliseconds wait) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why_ = "cannot lock \"" + dir.string() + "\": " + std::strerror(errno);
        return;
    }
    const auto until = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            fd_ = fd;
            return;
        }
        // A lock held elsewhere or a signal is worth another try; other errors end the wait.
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why_ = "cannot lock \"" + dir.string() + "\": " + std::strerror(errno);
            break;
        }
        // Checked after the try, so a wait of zero still makes one attempt.
        if (std::chrono::steady_clock::now() >= until) {
            why_ = "another copy of the game kept \"" + dir.string() + "\" locked";
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    ::close(fd);
}

DirectoryLock::~DirectoryLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
