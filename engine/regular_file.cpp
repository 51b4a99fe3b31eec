/*
 * Opens a path, vets the open descriptor and, for Read, pulls the bytes into a string under a size
 * cap. OpenChecked does the vetting for both entry points: it returns a descriptor the caller must
 * close, or -1 with the result already set. Descriptor takes that value and closes it on every way
 * out.
 */
#include "engine/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// A negative number means nothing to close, so the value from OpenChecked can be wrapped before it
// is tested. Copies are deleted because two owners would close the same descriptor twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string TooLarge(std::size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

// Opens and vets; -1 with the result to give otherwise.
int OpenChecked(const std::filesystem::path& path, std::size_t maxBytes, RegularFile::Result& result,
                std::string& why) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so the type check below
    // gets to refuse it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        result = errno == ENOENT ? RegularFile::Result::Missing : RegularFile::Result::Failed;
        why = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    result = RegularFile::Result::Failed;
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        why = TooLarge(maxBytes);
    } else {
        result = RegularFile::Result::Ok;
        return fd;
    }
    ::close(fd);
    return -1;
}

}  // namespace

RegularFile::Result RegularFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                                      std::string& why) {
    Result result = Result::Failed;
    Descriptor fd(OpenChecked(path, maxBytes, result, why));
    if (fd.get() < 0) return result;
    // Cleared only now: a failed open leaves the caller's string as it was.
    out.clear();
    char buf[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            why = std::strerror(errno);
            return Result::Failed;
        }
        if (n == 0) return Result::Ok;
        // The file may grow while it is read.
        if (out.size() + static_cast<std::size_t>(n) > maxBytes) {
            // Checked before the append, so `out` never exceeds the cap. With a cap of 10000, a
            // read of 8192 fits and a further 1900 fails, leaving the 8192 in `out`.
            why = TooLarge(maxBytes);
            return Result::Failed;
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
}

RegularFile::Result RegularFile::Check(const std::filesystem::path& path, std::size_t maxBytes, std::string& why) {
    Result result = Result::Failed;
    Descriptor fd(OpenChecked(path, maxBytes, result, why));
    return result;
}

}  // namespace engine
