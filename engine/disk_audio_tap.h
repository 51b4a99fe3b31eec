#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Hears what the real mixer plays. SDL's disk audio driver writes the device's output into
// a pipe that we read, so the audio thread can only run as far ahead as the pipe holds:
// reading the frames a game frame lasted keeps the mix in step with the game, however much
// faster than real time the game runs. Make the tap before the device opens (it points the
// driver at the pipe) and keep it until the device has closed.
class DiskAudioTap {
public:
    // How long Read waits, in slices of sliceMs. A mixer that goes on mixing while nothing
    // reaches the pipe for lostMs has lost its device; one that makes no progress at all is
    // only starved of the processor on a busy machine and is waited for up to stalledMs.
    // Without a mixer to watch, lostMs of silence ends the read.
    struct Patience {
        int sliceMs = 250;
        int lostMs = 5000;
        int stalledMs = 120000;
    };

    // Null, with error filled in, where there are no pipes.
    static std::unique_ptr<DiskAudioTap> Create(std::string& error);
    static std::unique_ptr<DiskAudioTap> Create(std::string& error, Patience patience);
    ~DiskAudioTap();
    DiskAudioTap(const DiskAudioTap&) = delete;
    DiskAudioTap& operator=(const DiskAudioTap&) = delete;

    // Tells the frames mixed so far (SdlMixerBackend::mixedFrames), so a silent pipe can be
    // told apart: a starved mixer is waited for, a mixer whose device is gone is not.
    void WatchMixer(std::function<std::uint64_t()> mixedFrames) { mixedFrames_ = std::move(mixedFrames); }
    // The pipe the driver writes to (the tap points SDL_DISKAUDIOFILE at it).
    const std::string& path() const { return path_; }

    // Appends exactly `frames` frames of `channels` samples to out (the device layout); false
    // when the mixer's output stops reaching the pipe (see Patience).
    bool Read(std::size_t frames, int channels, std::vector<std::int16_t>& out);
    // From now on what the mixer writes is thrown away, so the device can close.
    void Drain();

private:
    DiskAudioTap(std::string dir, std::string path, int fd, Patience patience);
    // After silentMs of nothing read: whether to give up.
    bool Lost(int silentMs, int& mixingMs, std::uint64_t& lastMixed) const;
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };

    std::string dir_;
    std::string path_;
    int fd_;
    Patience patience_;
    std::function<std::uint64_t()> mixedFrames_;
    std::vector<SavedEnv> saved_;
    std::atomic<bool> draining_{false};
    std::thread drain_;
};

}  // namespace engine
