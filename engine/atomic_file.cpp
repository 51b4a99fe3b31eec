/*
 * Saves a file by writing a temporary beside it and renaming that over the target, and cleans up
 * temporaries left by interrupted saves. Both jobs share one name pattern, so a change to
 * TemporaryPattern must be matched in RemoveStaleTemporaries. Errors are described from errno,
 * which ties each description to the call just before it.
 */
#include "engine/atomic_file.h"

#include "engine/storage_flush.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Reads errno, so call it before anything else can overwrite it.
std::string Describe(const char* what, const std::filesystem::path& p) {
    return std::string(what) + " \"" + p.string() + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take only part of the data; the loop drops what was written and carries on
        // with the rest. An interrupted call is repeated.
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Makes the rename itself durable; not every file system allows it, so failure is ignored.
void SyncDirectory(const std::filesystem::path& dir) {
    // A bare file name has an empty parent, which means the current directory.
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

}  // namespace

std::string TemporaryPattern(const std::filesystem::path& file) { return file.string() + ".tmp-XXXXXX"; }

int RemoveStaleTemporaries(const std::filesystem::path& file, std::string& left) {
    left.clear();
    const std::string name = file.filename().string();
    const std::string prefix = name + ".tmp-";
    const std::filesystem::path dir = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code ec;
    int removed = 0;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // For a file named save, save.tmp and save.tmp-Ab12Cd match, but save.tmp-old does not:
        // exactly six characters must follow the dash.
        const bool ours = entry == name + ".tmp" ||
                          (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0);
        if (!ours) continue;
        // unlink for files and links, rmdir for an empty directory; nothing recursive.
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            continue;
        }
        const int unlinkError = errno;
        if (::rmdir(it->path().c_str()) == 0) {
            ++removed;
        } else {
            // rmdir on something that is no directory fails with ENOTDIR, which would hide the
            // real reason unlink failed.
            if (errno == ENOTDIR) errno = unlinkError;
            if (!left.empty()) left += "; ";
            left += Describe("cannot remove", it->path());
        }
    }
    return removed;
}

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& error) {
    const std::string pattern = TemporaryPattern(file);
    // mkstemp replaces the X characters in place, so it needs a writable buffer ending in a null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = Describe("cannot create a temporary file for", file);
        return false;
    }
    const std::filesystem::path temp(name.data());
    // The data is flushed before the rename; otherwise a crash could leave the final name on
    // incomplete contents.
    bool ok = WriteAll(fd, contents) && ::fsync(fd) == 0;
    if (!ok) error = Describe("cannot write", temp);
    // The descriptor is closed on every path, but a close error is reported only if nothing failed
    // earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = Describe("cannot write", temp);
    }
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) {
        ok = false;
        error = Describe("cannot replace", file);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncDirectory(file.parent_path());
    FlushToStorage();
    return true;
}

}  // namespace engine
