/*
 * Routes SDL's disk audio output through a named pipe in a temporary directory and hands the
 * samples to the caller. Create makes the directory and the pipe, undoing the earlier steps when a
 * later one fails; the constructor then points SDL's environment variables at the pipe, and the
 * destructor restores them. Read waits for a whole request or gives up, while Drain starts a
 * thread that discards the data. Both take from the same descriptor, so bytes the drain has read
 * never reach Read.
 */
#include "engine/disk_audio_tap.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

// One page: the mixer runs at most a buffer or two ahead of the reader.
constexpr int kPipeBytes = 4096;

}  // namespace

std::unique_ptr<DiskAudioTap> DiskAudioTap::Create(std::string& error) { return Create(error, Patience{}); }

std::unique_ptr<DiskAudioTap> DiskAudioTap::Create(std::string& error, [[maybe_unused]] Patience patience) {
#if defined(__EMSCRIPTEN__)
    error = "no pipes here";
    return nullptr;
#else
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rc-audio-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable copy with its own
    // terminator.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) {
        error = std::string("cannot make a directory for the pipe: ") + std::strerror(errno);
        return nullptr;
    }
    std::string dir(buffer.data());
    std::string path = dir + "/mix.pcm";
    if (mkfifo(path.c_str(), 0600) != 0) {
        error = std::string("cannot make the pipe: ") + std::strerror(errno);
        rmdir(dir.c_str());
        return nullptr;
    }
    // Read and write: opening never blocks, and the pipe never reads as ended while the
    // driver closes and reopens it.
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot open the pipe: ") + std::strerror(errno);
        unlink(path.c_str());
        rmdir(dir.c_str());
        return nullptr;
    }
#if defined(F_SETPIPE_SZ)
    fcntl(fd, F_SETPIPE_SZ, kPipeBytes);
#endif
    return std::unique_ptr<DiskAudioTap>(new DiskAudioTap(std::move(dir), std::move(path), fd, patience));
#endif
}

DiskAudioTap::DiskAudioTap(std::string dir, std::string path, int fd, Patience patience)
    : dir_(std::move(dir)), path_(std::move(path)), fd_(fd), patience_(patience) {
    const std::pair<const char*, std::string> env[] = {
        {"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", path_}, {"SDL_DISKAUDIODELAY", "0"}};
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name);
        // A variable that was not set is saved as nullopt, so the destructor removes it again
        // rather than leaving it empty.
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        setenv(name, value.c_str(), 1);
    }
}

DiskAudioTap::~DiskAudioTap() {
    draining_ = false;
    // The thread polls and reads fd_, so it must end before the descriptor closes. Its 20 ms poll
    // timeout lets it notice the cleared flag even when the pipe is silent.
    if (drain_.joinable()) drain_.join();
    for (const SavedEnv& e : saved_) {
        if (e.value)
            setenv(e.name, e.value->c_str(), 1);
        else
            unsetenv(e.name);
    }
    close(fd_);
    unlink(path_.c_str());
    rmdir(dir_.c_str());
}

bool DiskAudioTap::Lost(int silentMs, int& mixingMs, std::uint64_t& lastMixed) const {
    if (!mixedFrames_) return silentMs >= patience_.lostMs;
    // SDL keeps calling the mixer after its device failed, into a buffer no one reads.
    const std::uint64_t mixed = mixedFrames_();
    // Only slices in which the frame count moved add to mixingMs. With the default patience, 20
    // such slices (20 x 250 = 5000 ms) end the read; without progress it takes 480 (120000 ms).
    if (mixed != lastMixed) mixingMs += patience_.sliceMs;
    lastMixed = mixed;
    return mixingMs >= patience_.lostMs || silentMs >= patience_.stalledMs;
}

bool DiskAudioTap::Read(std::size_t frames, int channels, std::vector<std::int16_t>& out) {
    const std::size_t want = frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t);
    const std::size_t start = out.size();
    // Grown up front so the pipe is read straight into out, and cut back to start on failure so no
    // partial samples stay. 800 stereo frames want 800 x 2 x 2 = 3200 bytes.
    out.resize(start + want / sizeof(std::int16_t));
    auto* bytes = reinterpret_cast<char*>(out.data() + start);
    std::size_t got = 0;
    int silentMs = 0;
    int mixingMs = 0;
    std::uint64_t lastMixed = mixedFrames_ ? mixedFrames_() : 0;
    while (got < want) {
        pollfd p{fd_, POLLIN, 0};
        const int ready = poll(&p, 1, patience_.sliceMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) {
            silentMs += patience_.sliceMs;
            if (Lost(silentMs, mixingMs, lastMixed)) break;
            continue;
        }
        const ssize_t n = read(fd_, bytes + got, want - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // A read may bring less than asked, even half a sample, so progress is counted in bytes.
        got += static_cast<std::size_t>(n);
        silentMs = 0;
        mixingMs = 0;
    }
    if (got == want) return true;
    out.resize(start);
    return false;
}

void DiskAudioTap::Drain() {
    // A second call finds the flag already set and starts no second thread.
    if (draining_.exchange(true)) return;
    drain_ = std::thread([this] {
        char sink[kPipeBytes];
        while (draining_) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 20) > 0 && read(fd_, sink, sizeof sink) < 0 && errno != EINTR) break;
        }
    });
}

}  // namespace engine
