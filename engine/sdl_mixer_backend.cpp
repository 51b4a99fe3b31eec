/*
 * Plays clips on SDL_mixer channels and shapes each channel's loudness in its own effect callback.
 * Play converts the clip, and Start takes a channel, hooks ChannelEffect and starts the chunk; on
 * the audio thread the channels pass through their gain, are summed, and reach PostMix for
 * limiting. Update must run regularly, since it finds finished channels, starts loops after a
 * tail, applies mix gains and frees channels and clips. Memory that a channel reads has to outlive
 * its playback, so channels are halted before their tails are freed.
 */
#include "engine/sdl_mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/log.h"
#include "engine/master_limiter.h"
#include "engine/pcm_converter.h"

namespace engine {

namespace {

constexpr int kFrequency = 48000;
constexpr int kChunkFrames = 1024;
constexpr int kFirstChannels = 16;

// Maps 0..1 to SDL_mixer's 0..128 scale and clamps values outside it, so 0.5 gives 64.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

// Marks a channel that no voice owns but that is still fading out.
constexpr VoiceId kFadingOut = static_cast<VoiceId>(-2);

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
    // The device may settle on another rate or channel count, so clip conversion and gain timing
    // use the values read back here.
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
    auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend(log, frequency, channels, 2 * channels));
    Mix_MasterVolume(MixerVolume(MasterLimiter::kHeadroom));
    Mix_SetPostMix(&SdlMixerBackend::PostMix, backend.get());
    return backend;
}

// Runs on the audio thread over the finished mix. For 4096 bytes of stereo the limiter gets 2048
// samples and mixedFrames_ grows by 1024.
void SdlMixerBackend::PostMix(void* self, unsigned char* stream, int bytes) {
    auto* backend = static_cast<SdlMixerBackend*>(self);
    backend->limiter_->Process(reinterpret_cast<std::int16_t*>(stream),
                               static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    backend->mixedFrames_.fetch_add(static_cast<std::uint64_t>(bytes / backend->bytesPerFrame_),
                                    std::memory_order_relaxed);
}

SdlMixerBackend::SdlMixerBackend(Log& log, int frequency, int channels, int bytesPerFrame)
    : log_(&log),
      frequency_(frequency),
      channels_(channels),
      bytesPerFrame_(bytesPerFrame),
      channelOwner_(kFirstChannels, kNoVoice),
      limiter_(std::make_unique<MasterLimiter>(frequency, channels)) {}

// Order matters: the hook goes first because it points at this object, then all channels are
// halted, and only then are the chunks they were reading freed. The pcm buffers go with converted_
// once no chunk views them.
SdlMixerBackend::~SdlMixerBackend() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (Fading& f : fading_)
        if (f.tail) Mix_FreeChunk(f.tail);
    fading_.clear();
    for (auto& [id, v] : voices_)
        if (v.tail) Mix_FreeChunk(v.tail);
    voices_.clear();
    for (auto& [clip, c] : converted_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// There is one entry per clip address, and it holds the clip itself, so the address cannot pass to
// another clip while the entry exists. A clip that fails keeps a null chunk, so later calls return
// it without trying or logging again. References stay good until ReleaseUnusedClips erases the
// entry, as the map does not move its values.
SdlMixerBackend::Converted& SdlMixerBackend::Convert(const std::shared_ptr<const AudioClip>& clip) {
    auto [it, fresh] = converted_.try_emplace(clip.get());
    Converted& c = it->second;
    if (!fresh) return c;
    c.clip = clip;
    const std::vector<std::int16_t> pcm = PcmConverter::ToDevice(*clip, frequency_, channels_);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pcm.data());
    c.pcm.assign(bytes, bytes + pcm.size() * sizeof(std::int16_t));
    if (!c.pcm.empty()) c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) log_->Info("audio: cannot convert \"", clip->name(), "\" (", Mix_GetError(), ")");
    return c;
}

// Created on first use. Each ChannelFx sits behind a unique_ptr so that growing fx_ does not move
// the object the audio thread has a pointer to.
SdlMixerBackend::ChannelFx& SdlMixerBackend::Fx(int channel) {
    const auto i = static_cast<std::size_t>(channel);
    if (fx_.size() <= i) fx_.resize(i + 1);
    if (!fx_[i]) {
        fx_[i] = std::make_unique<ChannelFx>();
        fx_[i]->owner = this;
        fx_[i]->channels = channels_;
    }
    return *fx_[i];
}

void SdlMixerBackend::ChannelEffect(int, void* stream, int bytes, void* data) {
    auto& fx = *static_cast<ChannelFx*>(data);
    auto* samples = static_cast<std::int16_t*>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(std::int16_t) * static_cast<std::size_t>(fx.channels));
    // Steps are measured before the gain changes the samples in place, and the recording is taken
    // after it, up to heardCap samples.
    if (fx.recording) Meter(fx, samples, frames);
    fx.gain.Process(samples, frames, fx.channels);
    if (fx.recording && fx.heard.size() < fx.heardCap) {
        const std::size_t n = std::min(frames * static_cast<std::size_t>(fx.channels), fx.heardCap - fx.heard.size());
        fx.heard.insert(fx.heard.end(), samples, samples + n);
    }
}

// Steps between neighbouring samples of the clip as the mixer hands it over, before any
// gain: a loop's join must be no bigger than the steps inside it.
void SdlMixerBackend::Meter(ChannelFx& fx, const std::int16_t* samples, std::size_t frames) {
    const auto width = static_cast<std::size_t>(fx.channels);
    for (std::size_t f = 0; f < frames; ++f, ++fx.played) {
        // With loopFrames 1000, frames 1000 and 2000 are joins: their samples are compared with
        // those of frames 999 and 1999. Frame 0 is compared with nothing, so last needs no reset
        // between voices.
        const bool join = fx.loopFrames > 0 && fx.played > 0 && fx.played % fx.loopFrames == 0;
        for (std::size_t c = 0; c < width && c < 2; ++c) {
            const std::int16_t v = samples[f * width + c];
            if (fx.played > 0) {
                const int step = std::abs(static_cast<int>(v) - fx.last[c]);
                int& largest = join ? fx.largestJoinStep : fx.largestStep;
                largest = std::max(largest, step);
            }
            fx.last[c] = v;
        }
        if (join) ++fx.joins;
    }
}

int SdlMixerBackend::FreeChannel() {
    // We pick channels ourselves: a channel the mixer just finished may still belong to a
    // voice whose end we have not noticed yet.
    for (std::size_t i = 0; i < channelOwner_.size(); ++i)
        if (channelOwner_[i] == kNoVoice) return static_cast<int>(i);
    // Every channel is owned here, so the count doubles: with 16 taken, the mixer gets 32 and
    // channel 16 is returned. channelOwner_ must keep the same size as the mixer's channel list.
    const std::size_t first = channelOwner_.size();
    Mix_AllocateChannels(static_cast<int>(first * 2));
    channelOwner_.resize(first * 2, kNoVoice);
    return static_cast<int>(first);
}

void SdlMixerBackend::Start(VoiceId id, Voice& v, bool fadeIn) {
    if (!v.data->chunk) return;  // empty or unconvertible: the voice ends at the next Update
    v.channel = FreeChannel();
    channelOwner_[static_cast<std::size_t>(v.channel)] = id;
    // The offset is counted in whole frames to keep the channels aligned: 0.5 s at 48000 Hz in
    // stereo is frame 24000, byte 96000.
    const auto frame = static_cast<std::size_t>(static_cast<double>(v.position) * frequency_);
    const std::size_t offset = std::min(frame * static_cast<std::size_t>(bytesPerFrame_), v.data->pcm.size());
    Mix_Chunk* chunk = v.data->chunk;
    int loops = v.loop ? -1 : 0;
    // The mixer loops a chunk only as a whole, so a start part-way in plays the rest once as a
    // tail, which views the same pcm without copying. For a looping voice Update then starts the
    // full chunk from 0.
    if (offset > 0 && offset < v.data->pcm.size()) {
        v.tail = Mix_QuickLoad_RAW(v.data->pcm.data() + offset, static_cast<Uint32>(v.data->pcm.size() - offset));
        chunk = v.tail;
        loops = 0;
        v.loopAfterTail = v.loop;
    }
    // A loop fades in from its first sample; a one-shot's own start is already soft.
    const bool fade = fadeIn && v.loop && !v.paused;
    ChannelFx& fx = Fx(v.channel);
    v.mixGain = mix_.Gain(id);
    fx.gain.Reset(fade ? 0.0f : Target(id, v));
    if (fade) fx.gain.MoveTo(Target(id, v), kFadeMs / 1000.0f, frequency_);
    fx.loopFrames = loops != 0 ? v.data->pcm.size() / static_cast<std::size_t>(bytesPerFrame_) : 0;
    fx.played = 0;
    fx.recording = recording_;
    fx.startVolume = v.volume;
    fx.heard.clear();
    fx.heardCap = recording_ ? static_cast<std::size_t>(heardSeconds_ * static_cast<float>(frequency_)) * static_cast<std::size_t>(channels_) : 0;
    fx.joins = fx.largestStep = fx.largestJoinStep = 0;
    // The gain does all the levelling; the channel itself stays at full volume. The channel
    // is idle here, so the effect is in place before its first sample.
    Mix_Volume(v.channel, MIX_MAX_VOLUME);
    // SDL_mixer drops a channel's effects when the channel finishes, so the hook is registered
    // again on every start.
    const bool hooked = Mix_RegisterEffect(v.channel, &SdlMixerBackend::ChannelEffect, nullptr, &fx) != 0;
    const int started = !chunk || !hooked ? -1 : Mix_PlayChannel(v.channel, chunk, loops);
    if (started < 0) {
        log_->Info("audio: cannot play \"", v.clip->name(), "\" (", Mix_GetError(), ")");
        // Halt also clears loopAfterTail, so the next Update that finds the voice unpaused removes
        // it instead of trying again.
        Halt(v);
        return;
    }
    if (v.paused) Mix_Pause(v.channel);
}

float SdlMixerBackend::Target(VoiceId id, const Voice& v) const { return v.volume * mix_.Gain(id); }

// Ramps only voices whose gain moved. Going to or from 0 uses kCapFadeSeconds; otherwise 1.0 to
// 0.5 uses kAttackSeconds and 0.5 to 1.0 uses kReleaseSeconds. A voice without a channel just
// records the gain.
void SdlMixerBackend::ApplyMix() {
    for (auto& [id, v] : voices_) {
        const float gain = mix_.Gain(id);
        if (gain == v.mixGain || v.channel < 0) {
            v.mixGain = gain;
            continue;
        }
        const bool placeChanged = (gain == 0.0f) != (v.mixGain == 0.0f);
        const float seconds = placeChanged          ? VoiceMix::kCapFadeSeconds
                              : gain < v.mixGain ? VoiceMix::kAttackSeconds
                                                 : VoiceMix::kReleaseSeconds;
        v.mixGain = gain;
        Fx(v.channel).gain.MoveTo(Target(id, v), seconds, frequency_);
    }
}

// The channel must be halted first, since this moves out the buffer the audio thread was filling.
// Clearing recording makes a second call for the same playback do nothing.
void SdlMixerBackend::Collect(int channel, const AudioClip& clip, bool loop) {
    if (channel < 0 || static_cast<std::size_t>(channel) >= fx_.size() || !fx_[static_cast<std::size_t>(channel)])
        return;
    ChannelFx& fx = *fx_[static_cast<std::size_t>(channel)];
    if (!fx.recording) return;
    fx.recording = false;
    HeardVoice h;
    h.clip = clip.name();
    h.role = clip.role();
    h.loop = loop;
    // A replayed clip's channel gets the new volume just before the old voice stops.
    h.volume = fx.startVolume;
    h.samples = std::move(fx.heard);
    h.joins = fx.joins;
    h.largestStep = fx.largestStep;
    h.largestJoinStep = fx.largestJoinStep;
    fx.heard.clear();
    heard_.push_back(std::move(h));
}

std::vector<SdlMixerBackend::HeardVoice> SdlMixerBackend::TakeHeard() { return std::exchange(heard_, {}); }

void SdlMixerBackend::Halt(Voice& v) {
    if (v.channel >= 0) {
        // Halting waits for the audio thread: what the channel heard is ours afterwards.
        Mix_HaltChannel(v.channel);
        Collect(v.channel, *v.clip, v.loop);
        channelOwner_[static_cast<std::size_t>(v.channel)] = kNoVoice;
        v.channel = -1;
    }
    if (v.tail) Mix_FreeChunk(v.tail);
    v.tail = nullptr;
    v.loopAfterTail = false;
}

void SdlMixerBackend::FadeOut(Voice& v) {
    // A paused channel would never finish its fade; nothing of it is heard anyway.
    if (v.channel < 0 || v.paused || Mix_Playing(v.channel) == 0 || Fx(v.channel).gain.current() == 0.0f) {
        Halt(v);
        return;
    }
    Fx(v.channel).gain.MoveTo(0.0f, kFadeMs / 1000.0f, frequency_);
    // From here the Fading entry owns the tail and the channel, so the voice can start on another
    // channel or be erased at once. The entry's copy of the clip keeps the converted pcm alive,
    // because ReleaseUnusedClips goes by the clip's use count.
    channelOwner_[static_cast<std::size_t>(v.channel)] = kFadingOut;
    fading_.push_back({v.channel, v.clip, v.tail, v.loop});
    v.channel = -1;
    v.tail = nullptr;
    v.loopAfterTail = false;
}

// A fade is over when the gain reaches 0 or the sound runs out first. The channel is marked free
// last, after it is halted and its recording and tail are dealt with.
void SdlMixerBackend::FreeFadedChannels() {
    std::erase_if(fading_, [this](Fading& f) {
        if (Mix_Playing(f.channel) != 0 && Fx(f.channel).gain.current() > 0.0f) return false;
        Mix_HaltChannel(f.channel);
        Collect(f.channel, *f.clip, f.loop);
        if (f.tail) Mix_FreeChunk(f.tail);
        channelOwner_[static_cast<std::size_t>(f.channel)] = kNoVoice;
        return true;
    });
}

// Unless FadeOut halts at once, old and new playback overlap: the old channel fades while Start
// takes another one.
void SdlMixerBackend::Restart(VoiceId id, Voice& v) {
    FadeOut(v);
    Start(id, v);
}

// A null clip returns before Stop, so a voice already under this id plays on. Otherwise the id
// joins mix_ before Start asks for its gain, and the clip's role and length are read before the
// pointer is moved away.
void SdlMixerBackend::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) {
    if (!clip) return;
    Stop(id);
    mix_.Add(id, clip->role(), loop);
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
    FadeOut(it->second);
    voices_.erase(it);
    mix_.Remove(id);
}

void SdlMixerBackend::Pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    mix_.SetPaused(id, true);
    if (it->second.channel >= 0) Mix_Pause(it->second.channel);
}

void SdlMixerBackend::UnPause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    mix_.SetPaused(id, false);
    if (it->second.channel >= 0) Mix_Resume(it->second.channel);
}

void SdlMixerBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second.volume = volume;
    if (it->second.channel >= 0) Fx(it->second.channel).gain.MoveTo(Target(id, it->second), kVolumeSeconds, frequency_);
}

void SdlMixerBackend::SetLoop(VoiceId id, bool loop) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.loop == loop) return;
    // A mixer channel's loop count is fixed once it plays; start again where we stand.
    it->second.loop = loop;
    mix_.SetLoop(id, loop);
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

// A voice whose channel has run out still reads as Playing until Update removes it.
VoiceState SdlMixerBackend::State(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return VoiceState::Stopped;
    return it->second.paused ? VoiceState::Paused : VoiceState::Playing;
}

float SdlMixerBackend::Position(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0f : it->second.position;
}

void SdlMixerBackend::SetMasterVolume(float volume) {
    Mix_MasterVolume(MixerVolume(std::clamp(volume, 0.0f, 1.0f) * MasterLimiter::kHeadroom));
}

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
            // Halt must come first: it gives up the channel, frees the tail and clears
            // loopAfterTail, so that Start can play the whole chunk as an endless loop.
            Halt(v);
            v.position = 0.0f;
            // The tail ran into the start: no fade at the join.
            Start(it->first, v, false);
            ++it;
            continue;
        }
        Halt(v);
        mix_.Remove(it->first);
        it = voices_.erase(it);
    }
    // The order counts: ended voices have left mix_ before the gains are read, and finished fades
    // drop their clips before unused clips are looked for, so both can go in one call.
    ApplyMix();
    FreeFadedChannels();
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
