/*
 * Loads a WAV file in three stages: the bytes through RegularFile, the parsing through SDL, then a
 * copy into 16-bit samples for the clip. Each failure returns null with the reason in error.
 */
#include "engine/wav_file.h"

#include <SDL2/SDL.h>

#include <vector>

#include "engine/regular_file.h"

namespace engine {

std::shared_ptr<const AudioClip> WavFile::Read(const std::filesystem::path& path, const std::string& name,
                                               std::size_t maxBytes, std::string& error) {
    std::string bytes;
    switch (RegularFile::Read(path, maxBytes, bytes, error)) {
        case RegularFile::Result::Missing:
            error = "missing";
            return nullptr;
        case RegularFile::Result::Failed:
            return nullptr;
        case RegularFile::Result::Ok:
            break;
    }
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    // This stream reads straight from bytes, which must outlive the load.
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL close the stream, also when loading fails.
    if (in == nullptr || SDL_LoadWAV_RW(in, 1, &spec, &data, &length) == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    if (spec.format != AUDIO_S16LSB) {
        error = "not 16-bit PCM";
    } else if (spec.freq < 1) {
        error = "has no sample rate";
    } else if (spec.channels != 1 && spec.channels != 2) {
        error = "has " + std::to_string(spec.channels) + " channels";
    } else {
        // Rounds down to whole frames: 10 bytes of stereo are 5 samples, of which 4 are kept.
        samples.resize(length / sizeof(std::int16_t) / spec.channels * spec.channels);
        // Little-endian on disk; SDL hands the bytes over as they are.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        if (samples.empty()) error = "holds no samples";
    }
    SDL_FreeWAV(data);
    // The rejected formats above left samples empty too, so this one test covers them after SDL's
    // buffer is freed.
    if (samples.empty()) return nullptr;
    return AudioClip::FromInt16(name, std::move(samples), spec.channels, spec.freq);
}

}  // namespace engine
