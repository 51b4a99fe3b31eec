#include "engine/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

namespace engine {

namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(Log& log, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) {
        // We convert clips to 16-bit only; a device that insists on another format is treated as none.
        error = "unexpected device format";
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    return std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(log, frequency, channels, 2 * channels));
}

SdlMixerBackend::SdlMixerBackend(Log& log, int frequency, int channels, int bytesPerFrame)
    : log_(&log),
      frequency_(frequency),
      channels_(channels),
      bytesPerFrame_(bytesPerFrame),
      channelOwner_(kFirstChannels, kNoVoice) {}

SdlMixerBackend::~SdlMixerBackend() {
    Mix_HaltChannel(-1);
    for (auto& [id, v] : voices_)
        if (v.tail) Mix_FreeChunk(v.tail);
    voices_.clear();
    for (auto& [clip, c] : converted_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlMixerBackend::Converted& SdlMixerBackend::Convert(const std::shared_ptr<const AudioClip>& clip) {
    auto [it, fresh] = converted_.try_emplace(clip.get());
    Converted& c = it->second;
    if (!fresh) return c;
    c.clip = clip;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->sampleRate(),
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels_), frequency_);
    const auto bytes = static_cast<int>(clip->samples().size() * sizeof(std::int16_t));
    if (!stream || SDL_AudioStreamPut(stream, clip->samples().data(), bytes) != 0 ||
        SDL_AudioStreamFlush(stream) != 0) {
        log_->Info("audio: cannot convert \"", clip->name(), "\" (", SDL_GetError(), ")");
    } else {
        c.pcm.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got = SDL_AudioStreamGet(stream, c.pcm.data(), static_cast<int>(c.pcm.size()));
        c.pcm.resize(static_cast<std::size_t>(std::max(got, 0)));
        c.pcm.resize(c.pcm.size() - c.pcm.size() % static_cast<std::size_t>(bytesPerFrame_));
    }
    if (stream) SDL_FreeAudioStream(stream);
    if (!c.pcm.empty()) c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    return c;
}

int SdlMixerBackend::FreeChannel() {
    // We pick channels ourselves: a channel the mixer just finished may still belong to a
    // voice whose end we have not noticed yet.
    for (std::size_t i = 0; i < channelOwner_.size(); ++i)
        if (channelOwner_[i] == kNoVoice) return static_cast<int>(i);
    const std::size_t first = channelOwner_.size();
    Mix_AllocateChannels(static_cast<int>(first * 2));
    channelOwner_.resize(first * 2, kNoVoice);
    return static_cast<int>(first);
}

void SdlMixerBackend::Start(VoiceId id, Voice& v) {
    if (!v.data->chunk) return;  // empty or unconvertible: the voice ends at the next Update
    v.channel = FreeChannel();
    channelOwner_[static_cast<std::size_t>(v.channel)] = id;
    const auto frame = static_cast<std::size_t>(static_cast<double>(v.position) * frequency_);
    const std::size_t offset = std::min(frame * static_cast<std::size_t>(bytesPerFrame_), v.data->pcm.size());
    Mix_Chunk* chunk = v.data->chunk;
    int loops = v.loop ? -1 : 0;
    if (offset > 0 && offset < v.data->pcm.size()) {
        v.tail = Mix_QuickLoad_RAW(v.data->pcm.data() + offset, static_cast<Uint32>(v.data->pcm.size() - offset));
        chunk = v.tail;
        loops = 0;
        v.loopAfterTail = v.loop;
    }
    // Silent until set up, so a paused restart does not leak a few samples at full volume.
    Mix_Volume(v.channel, 0);
    if (!chunk || Mix_PlayChannel(v.channel, chunk, loops) < 0) {
        log_->Info("audio: cannot play \"", v.clip->name(), "\" (", Mix_GetError(), ")");
        Halt(v);
        return;
    }
    if (v.paused) Mix_Pause(v.channel);
    Mix_Volume(v.channel, MixerVolume(v.volume));
}

void SdlMixerBackend::Halt(Voice& v) {
    if (v.channel >= 0) {
        Mix_HaltChannel(v.channel);
        channelOwner_[static_cast<std::size_t>(v.channel)] = kNoVoice;
        v.channel = -1;
    }
    if (v.tail) Mix_FreeChunk(v.tail);
    v.tail = nullptr;
    v.loopAfterTail = false;
}

void SdlMixerBackend::Restart(VoiceId id, Voice& v) {
    Halt(v);
    Start(id, v);
}

void SdlMixerBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) {
    if (!clip) return;
    Stop(id);
    Voice& v = voices_[id];
    v.data = &Convert(clip);
    v.position = std::clamp(position, 0.0f, clip->length());
    v.clip = std::move(clip);
    v.volume = volume;
    v.loop = loop;
    Start(id, v);
}

void SdlMixerBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Halt(it->second);
    voices_.erase(it);
}

void SdlMixerBackend::Pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlMixerBackend::UnPause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    if (it->second.channel >= 0) Mix_Resume(it->second.channel);
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.channel >= 0) Mix_Volume(it->second.channel, MixerVolume(volume));
}

void SdlMixerBackend::SetLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) return;
    // A mixer channel's loop count is fixed once it plays; start again where we stand.
    it->second.loop = loop;
    Restart(id, it->second);
}

void SdlMixerBackend::Seek(VoiceId id, float position) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.position = std::clamp(position, 0.0f, it->second.clip->length());
    Restart(id, it->second);
}

void SdlMixerBackend::StopAll() {
    while (!voices_.empty()) Stop(voices_.begin()->first);
}

VoiceState SdlMixerBackend::State(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

float SdlMixerBackend::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0f : it->second.position;
}

void SdlMixerBackend::SetMasterVolume(float volume) { Mix_MasterVolume(MixerVolume(volume)); }

void SdlMixerBackend::Update(float deltaSeconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.paused) {
            ++it;
            continue;
        }
        const bool sounding = v.channel >= 0 && Mix_Playing(v.channel) != 0;
        if (sounding) {
            // The clock may run a little ahead of the mixer; the channel decides when a one-shot ends.
            AdvancePlayhead(v.position, deltaSeconds, v.clip->length(), v.loop);
            ++it;
            continue;
        }
        if (v.loopAfterTail) {
            Halt(v);
            v.position = 0.0f;
            Start(it->first, v);
            ++it;
            continue;
        }
        Halt(v);
        it = voices_.erase(it);
    }
    ReleaseUnusedClips();
}

void SdlMixerBackend::ReleaseUnusedClips() {
    // Only we hold the clip and no voice plays it (voices hold the clip too).
    for (auto it = converted_.begin(); it != converted_.end();) {
        if (it->second.clip.use_count() > 1) {
            ++it;
            continue;
        }
        if (it->second.chunk) Mix_FreeChunk(it->second.chunk);
        it = converted_.erase(it);
    }
}

}  // namespace engine
