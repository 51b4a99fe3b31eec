/*
 * Opens, writes, syncs and swaps files through POSIX calls, and turns most failures into
 * exceptions that name the path. A save runs through CreateTemporary, then Write, Sync and Close
 * on the file it returns, and last Rename over the target. That order matters: Rename counts on
 * the data being synced already, so that the target holds either the old content or the complete
 * new one.
 */
#include "core/posix_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/atomic_file.h"
#include "engine/regular_file.h"
#include "engine/storage_flush.h"

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int err) {
    throw std::runtime_error(what + " \"" + path + "\": " + std::strerror(err));
}

class PosixFile : public WritableFile {
public:
    PosixFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    // A file dropped before Close, for instance because Write threw, still gives its descriptor
    // back. An error is ignored, since a destructor must not throw.
    ~PosixFile() override {
        if (fd_ >= 0) ::close(fd_);
    }

    void Write(std::string_view bytes) override {
        while (!bytes.empty()) {
            // The system may take fewer bytes than offered: of 1000 it may accept 600, and the
            // next turn offers the other 400. A signal that arrives before anything is written
            // only causes another try.
            ssize_t n = ::write(fd_, bytes.data(), bytes.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                Fail("cannot write", path_, errno);
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    void Sync() override {
        if (::fsync(fd_) != 0) Fail("cannot sync", path_, errno);
    }

    void Close() override {
        int fd = fd_;
        // Cleared before the close, so that the destructor does not close the same number again
        // when this close fails and throws.
        fd_ = -1;
        if (::close(fd) != 0) Fail("cannot close", path_, errno);
    }

    const std::string& path() const override { return path_; }

private:
    int fd_;
    std::string path_;
};

// "a/b" gives "a", "b" gives ".", and "/b" gives "/", where cutting at the slash would leave an
// empty string.
std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::shared_ptr<FileSystem> PosixFileSystem::Shared() {
    static const std::shared_ptr<FileSystem> fs = std::make_shared<PosixFileSystem>();
    return fs;
}

bool PosixFileSystem::Exists(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return true;
    // Only a missing name counts as absent; a denied lookup throws instead of passing for "no
    // file".
    if (errno == ENOENT) return false;
    Fail("cannot look up", path, errno);
}

std::string PosixFileSystem::ReadAll(const std::string& path) {
    std::string out, why;
    if (engine::RegularFile::Read(path, kMaxReadBytes, out, why) != engine::RegularFile::Result::Ok)
        throw std::runtime_error("cannot read \"" + path + "\": " + why);
    return out;
}

std::unique_ptr<WritableFile> PosixFileSystem::CreateTemporary(const std::string& target) {
    std::string name = engine::TemporaryPattern(target);
    // mkstemp writes the final name over the pattern in place, so afterwards name is the real
    // path.
    int fd = ::mkstemp(name.data());
    if (fd < 0) Fail("cannot create a temporary file for", target, errno);
    return std::make_unique<PosixFile>(fd, name);
}

void PosixFileSystem::Rename(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) Fail("cannot replace", to, errno);
    // Make the new directory entry durable too; the data itself is already synced, so a
    // failure here cannot lose the old progress.
    int dir = ::open(DirectoryOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    engine::FlushToStorage();
}

void PosixFileSystem::CreateDirectories(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) throw std::runtime_error("cannot create the directory \"" + path + "\": " + ec.message());
}

void PosixFileSystem::Remove(const std::string& path) noexcept { ::unlink(path.c_str()); }
