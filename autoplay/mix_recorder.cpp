/*
 * Records what the mixer plays during a run into a 16-bit WAV file and measures it per scene and
 * per clip. Open joins the tap, the device and the mixer; each Heard call then reads the samples
 * due for the time passed, adds them to the file and to the current scene's buffer, and takes over
 * the plays the mixer hands out. SceneEntered settles the figures of the scene before it. Finish
 * records the tail, settles the last scene, completes the header and prints the report, so it
 * comes last.
 */
#include "autoplay/mix_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "autoplay/fixed_text.h"
#include "core/loudness.h"
#include "core/sound_bank.h"
#include "engine/audio.h"
#include "engine/disk_audio_tap.h"
#include "engine/sdl_mixer_backend.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"

namespace autoplay {

namespace {

constexpr int kFullScale = 32767;
// After the last frame: the fades of whatever was still sounding.
constexpr double kTailSeconds = 0.5;
constexpr double kFrame = 1.0 / 60.0;

// A peak of 16384 is about -6.0 dBFS; zero has no logarithm and is given -120.
double Dbfs(int peak) { return peak > 0 ? 20.0 * std::log10(peak / 32768.0) : -120.0; }

const char* GroupName(SoundBank::Group g) {
    switch (g) {
        case SoundBank::Group::Music:
            return "music";
        case SoundBank::Group::Voice:
            return "voices";
        case SoundBank::Group::Background:
            return "background loops";
        case SoundBank::Group::Effect:
            break;
    }
    return "effects";
}

// Lowest byte first, as WAV wants it: 44100 (0xAC44) in two bytes is 44, then AC.
void PutLe(std::ostream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

// Gives null when any step fails. The file is opened first and truncated, so an older recording at
// this path is emptied even if the audio then fails to open.
std::unique_ptr<MixRecorder> MixRecorder::Open(engine::World& world, const std::string& wavPath, std::string& error) {
    std::ofstream file(wavPath, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write " + wavPath;
        return nullptr;
    }
    auto tap = engine::DiskAudioTap::Create(error);
    if (!tap) return nullptr;
    if (!world.audio().OpenDevice()) {
        error = "the mixer did not open on SDL's disk driver";
        return nullptr;
    }
    auto* mixer = dynamic_cast<engine::SdlMixerBackend*>(&world.audio().backend());
    if (!mixer) {
        error = "the audio device is not the mixer";
        return nullptr;
    }
    mixer->SetRecording(true);
    // The mixer belongs to the world's audio; the callback and the recorder only borrow it, so it
    // must not be replaced while they are in use.
    tap->WatchMixer([mixer] { return mixer->mixedFrames(); });
    return std::unique_ptr<MixRecorder>(new MixRecorder(world, std::move(tap), *mixer, std::move(file), wavPath));
}

MixRecorder::MixRecorder(engine::World& world, std::unique_ptr<engine::DiskAudioTap> tap,
                         engine::SdlMixerBackend& mixer, std::ofstream file, std::string path)
    : world_(&world),
      tap_(std::move(tap)),
      mixer_(&mixer),
      file_(std::move(file)),
      path_(std::move(path)),
      rate_(mixer.frequency()),
      channels_(mixer.channels()) {
    // Holds the place of the header until Finish knows the size.
    WriteHeader(0);
}

MixRecorder::~MixRecorder() {
    // The device must close while the pipe is still read.
    tap_->Drain();
    // Reaches into the world's audio, so the world has to outlive the recorder.
    if (mixer_) world_->audio().SetBackend(std::make_unique<engine::SilentAudioBackend>());
}

// Writes 44 bytes from the start of the file and leaves the position where the samples begin. The
// RIFF size is 36 plus the data because it leaves out its own first 8 bytes.
void MixRecorder::WriteHeader(std::uint32_t dataBytes) {
    file_.seekp(0);
    file_.write("RIFF", 4);
    PutLe(file_, 36 + dataBytes, 4);
    file_.write("WAVEfmt ", 8);
    PutLe(file_, 16, 4);
    PutLe(file_, 1, 2);  // PCM
    PutLe(file_, static_cast<std::uint32_t>(channels_), 2);
    PutLe(file_, static_cast<std::uint32_t>(rate_), 4);
    PutLe(file_, static_cast<std::uint32_t>(rate_ * channels_ * 2), 4);
    PutLe(file_, static_cast<std::uint32_t>(channels_ * 2), 2);
    PutLe(file_, 16, 2);
    file_.write("data", 4);
    PutLe(file_, dataBytes, 4);
}

// Measures the first channel only: with two channels it takes samples 0, 2, 4 and so on, scaled to
// -1..1.
double MixRecorder::Lufs(const std::vector<std::int16_t>& interleaved, int channels, int rate) {
    std::vector<float> mono;
    mono.reserve(interleaved.size() / static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < interleaved.size(); i += static_cast<std::size_t>(channels))
        mono.push_back(static_cast<float>(interleaved[i]) / 32768.0f);
    return Loudness::Lufs(mono, rate);
}

bool MixRecorder::Heard(double frameSeconds) {
    if (quiet_) return false;
    seconds_ += frameSeconds;
    // Rounding the running total keeps the error from piling up: at 48000 Hz, steps of 1/90 s read
    // 533, 534 and 533 frames, exactly 1600 together.
    const auto due = static_cast<std::uint64_t>(std::llround(seconds_ * rate_));
    if (due > frames_) {
        chunk_.clear();
        if (!tap_->Read(static_cast<std::size_t>(due - frames_), channels_, chunk_)) {
            // A failed read ends the recording for good; frames_ stays as it was, so it still
            // counts only what went into the file.
            quiet_ = true;
            return false;
        }
        frames_ = due;
        for (std::int16_t s : chunk_) {
            // Widened first, since the magnitude of -32768 does not fit in 16 bits.
            const int a = std::abs(static_cast<int>(s));
            peak_ = std::max(peak_, a);
            scenePeak_ = std::max(scenePeak_, a);
            if (a >= kFullScale) ++fullScale_;
        }
        file_.write(reinterpret_cast<const char*>(chunk_.data()),
                    static_cast<std::streamsize>(chunk_.size() * sizeof(std::int16_t)));
        sceneSamples_.insert(sceneSamples_.end(), chunk_.begin(), chunk_.end());
    }
    TakeVoices();
    return true;
}

void MixRecorder::TakeVoices() {
    for (auto& h : mixer_->TakeHeard()) {
        ClipFigures& c = clips_[h.clip];
        ++c.plays;
        const double lufs = Lufs(h.samples, channels_, rate_);
        // A silent play counts in plays and volumes but leaves the loudness figures alone.
        if (lufs > Loudness::kSilence) {
            c.loudest = std::max(c.loudest, lufs);
            c.quietest = std::min(c.quietest, lufs);
            if (h.samples.size() >= c.longest) {
                c.longest = h.samples.size();
                c.whole = lufs;
                // Takes the caller's volume back out: -26 LUFS heard at volume 0.5 is about -20
                // for the clip itself. Volume 0 has no logarithm.
                c.own = h.volume > 0.0f ? lufs - 20.0 * std::log10(h.volume) : lufs;
            }
        }
        // Rounded to hundredths so that nearly equal volumes share one count.
        ++c.volumes[std::round(h.volume * 100.0f) / 100.0f];
        c.loop = c.loop || h.loop;
        c.joins += h.joins;
        c.largestStep = std::max(c.largestStep, h.largestStep);
        c.largestJoinStep = std::max(c.largestJoinStep, h.largestJoinStep);
    }
}

void MixRecorder::CloseScene() {
    // Sound from before the first scene has a name stays in the buffer and counts towards that
    // scene.
    if (scene_.empty()) return;
    SceneFigures& f = scenes_[scene_];
    ++f.visits;
    f.seconds += static_cast<double>(sceneSamples_.size() / static_cast<std::size_t>(channels_)) / rate_;
    const double lufs = Lufs(sceneSamples_, channels_, rate_);
    if (lufs > Loudness::kSilence) {
        f.loudest = std::max(f.loudest, lufs);
        f.quietest = std::min(f.quietest, lufs);
    }
    f.peak = std::max(f.peak, scenePeak_);
    // The swap gives the memory back; clear() would keep the capacity of the longest scene.
    std::vector<std::int16_t>().swap(sceneSamples_);
    scenePeak_ = 0;
}

void MixRecorder::SceneEntered(const std::string& scene) {
    CloseScene();
    scene_ = scene;
}

void MixRecorder::Finish(std::ostream& out) {
    world_->audio().StopAll();
    // The world keeps stepping so that fades can run out, about 30 frames unless the tap goes
    // quiet.
    for (double t = 0.0; t < kTailSeconds && !quiet_; t += kFrame) {
        world_->Step(static_cast<float>(kFrame));
        Heard(kFrame);
    }
    // Heard skips this once the tap is quiet, so the last plays are collected here.
    TakeVoices();
    CloseScene();
    const auto dataBytes = static_cast<std::uint32_t>(frames_ * static_cast<std::uint64_t>(channels_) * 2);
    WriteHeader(dataBytes);
    file_.close();

    out << "mix: " << Fixed(static_cast<double>(frames_) / rate_) << " s heard through the mixer into " << path_
        << (quiet_ ? " (the mixer stopped writing before the end)" : "") << '\n';
    out << "mix: peak " << Fixed(Dbfs(peak_)) << " dBFS, " << fullScale_ << " samples at full scale\n";
    for (const auto& [scene, f] : scenes_)
        out << "mix: scene " << scene << ": " << f.visits << " visit(s), " << Fixed(f.seconds) << " s, "
            << (f.loudest > -199.0 ? Fixed(f.quietest) + " .. " + Fixed(f.loudest) + " LUFS" : std::string("silent"))
            << ", peak " << Fixed(Dbfs(f.peak)) << " dBFS\n";

    std::string worstJoin;
    double worstRatio = -1.0;
    for (const auto& [clip, c] : clips_) {
        // Only loops that have wrapped can be compared, and a zero step inside the loop would
        // divide by zero.
        if (!c.loop || c.joins == 0 || c.largestStep == 0) continue;
        // A join step of 300 against 200 inside the loop gives 1.50; above 1 the join jumps more
        // than the sound around it.
        const double ratio = static_cast<double>(c.largestJoinStep) / c.largestStep;
        if (ratio > worstRatio) {
            worstRatio = ratio;
            worstJoin = clip;
        }
    }
    if (!worstJoin.empty()) {
        const ClipFigures& c = clips_[worstJoin];
        out << "mix: loudest loop join: " << worstJoin << ", a step of " << c.largestJoinStep << " against "
            << c.largestStep << " inside the loop (" << Fixed(worstRatio, 2) << " of it)\n";
    }

    struct Range {
        // Lows start high and highs start low, so the first clip sets both ends.
        double low = 200.0, high = -200.0, ownLow = 200.0, ownHigh = -200.0;
        int clips = 0;
    };
    std::map<std::string, Range> groups;
    for (const auto& [clip, c] : clips_) {
        std::string volumes;
        for (const auto& [v, n] : c.volumes) volumes += (volumes.empty() ? "" : " ") + Fixed(v, 2) + "x" + std::to_string(n);
        out << "mix: clip " << clip << ": " << c.plays << " play(s) at volume " << volumes << ", ";
        if (c.loudest < -199.0) {
            out << "silent\n";
            // Skipping the rest keeps silent clips out of the group ranges.
            continue;
        }
        out << Fixed(c.whole) << " LUFS as heard (" << Fixed(c.quietest) << " .. " << Fixed(c.loudest)
            << " over its plays), " << Fixed(c.own) << " LUFS before its caller's volume";
        if (c.loop && c.joins > 0)
            out << ", " << c.joins << " join(s), largest join step " << c.largestJoinStep << " vs " << c.largestStep;
        out << '\n';
        Range& r = groups[GroupName(SoundBank::GroupOf(clip))];
        ++r.clips;
        r.low = std::min(r.low, c.whole);
        r.high = std::max(r.high, c.whole);
        r.ownLow = std::min(r.ownLow, c.own);
        r.ownHigh = std::max(r.ownHigh, c.own);
    }
    for (const auto& [group, r] : groups)
        out << "mix: group " << group << ": " << r.clips << " clip(s), " << Fixed(r.low) << " .. " << Fixed(r.high)
            << " LUFS as heard, " << Fixed(r.ownLow) << " .. " << Fixed(r.ownHigh)
            << " LUFS before the caller's volume\n";
}

}  // namespace autoplay
