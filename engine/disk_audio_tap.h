#pragma once

#include <atomic>
#include <cstdint>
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
    // Null, with error filled in, where there are no pipes.
    static std::unique_ptr<DiskAudioTap> Create(std::string& error);
    ~DiskAudioTap();
    DiskAudioTap(const DiskAudioTap&) = delete;
    DiskAudioTap& operator=(const DiskAudioTap&) = delete;

    // Appends exactly `frames` frames of `channels` samples to out (the device layout); false
    // when the mixer sends nothing for a few seconds (no device on the pipe).
    bool Read(std::size_t frames, int channels, std::vector<std::int16_t>& out);
    // From now on what the mixer writes is thrown away, so the device can close.
    void Drain();

private:
    DiskAudioTap(std::string dir, std::string path, int fd);
    struct SavedEnv {
        const char* name;
        std::optional<std::string> value;
    };

    std::string dir_;
    std::string path_;
    int fd_;
    std::vector<SavedEnv> saved_;
    std::atomic<bool> draining_{false};
    std::thread drain_;
};

}  // namespace engine
