#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio_clip.h"

namespace engine {

// A sound recorded to a WAV file: 16-bit PCM, mono or stereo, at the file's own rate.
class WavFile {
public:
    // The whole file as a clip of that name, or null with `error` saying what is wrong with
    // it (missing, not a regular file, larger than maxBytes, not a WAV, not 16-bit, empty).
    static std::shared_ptr<const AudioClip> Read(const std::filesystem::path& path, const std::string& name,
                                                 std::size_t maxBytes, std::string& error);
};

}  // namespace engine
