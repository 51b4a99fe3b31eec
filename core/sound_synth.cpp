/*
 * Generates sounds as buffers of one float per frame and reworks them in place: a caller makes
 * tones, noise or speech, then shapes the gain, filters, mixes and levels the result. Times given
 * in seconds become frame counts through Frames, at the sample rate the constructor fixes; the
 * constructor also fills the sine table that the oscillators read. The helper classes and filter
 * lambdas carry running state (curve position, envelope level, filter memory) for a single pass
 * over a buffer. Several operations have a circular or wrapping form for sounds that repeat, in
 * which the end runs on into the start.
 */
#include "core/sound_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <type_traits>

namespace {

using Wave = SoundSynth::Wave;

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Reads a piecewise-linear curve at successive frames: a running sum inside each segment,
// recomputed exactly where a segment starts.
class CurveSampler {
public:
    // Keeps a reference to the curve, so the points must outlive the sampler, and expects them in
    // ascending time. Entering here readies frame 0 for the first Next.
    CurveSampler(const std::vector<SoundSynth::Point>& curve, int sampleRate) : curve_(curve), rate_(sampleRate) {
        Enter();
    }

    float Next() {
        if (frame_ >= until_) Enter();
        const float v = value_;
        value_ += slope_;
        ++frame_;
        return v;
    }

private:
    static constexpr std::size_t kNever = static_cast<std::size_t>(-1);

    // Rounds up to the first frame at or after `time`, so that when Enter runs there the point
    // already counts as passed. Negative times become frame 0.
    std::size_t FrameOf(float time) const {
        return static_cast<std::size_t>(std::max(0.0, std::ceil(static_cast<double>(time) * rate_)));
    }

    // Finds the segment around the current frame. The first value holds before the first point,
    // the last value holds after the last one, and an empty curve reads as 0. Points that share a
    // time are skipped together, so the last of them wins and the curve jumps there.
    void Enter() {
        const double t = static_cast<double>(frame_) / rate_;
        while (next_ < curve_.size() && curve_[next_].time <= t) ++next_;
        slope_ = 0.0f;
        until_ = kNever;
        if (curve_.empty()) {
            value_ = 0.0f;
        } else if (next_ == 0) {
            value_ = curve_.front().value;
            until_ = FrameOf(curve_.front().time);
        } else if (next_ == curve_.size()) {
            value_ = curve_.back().value;
        } else {
            const auto& a = curve_[next_ - 1];
            const auto& b = curve_[next_];
            const double perSecond = (b.value - a.value) / std::max(1e-9, static_cast<double>(b.time - a.time));
            // Starts from the exact time, because the frame may lie slightly after the point. With
            // points (0 s, 0) and (0.01 s, 48) at 48000 Hz, perSecond is 4800, the slope is 0.1
            // per frame and the segment lasts 480 frames.
            value_ = static_cast<float>(a.value + perSecond * (t - a.time));
            slope_ = static_cast<float>(perSecond / rate_);
            until_ = FrameOf(b.time);
        }
        // A segment lasts at least one frame, even if rounding puts its end at or before the
        // current one.
        if (until_ <= frame_) until_ = frame_ + 1;
    }

    const std::vector<SoundSynth::Point>& curve_;
    int rate_;
    std::size_t next_ = 0;
    std::size_t frame_ = 0;
    std::size_t until_ = 0;
    float value_ = 0.0f;
    float slope_ = 0.0f;
};

// Band-pass biquad (constant peak gain), coefficients set from outside as they glide.
struct BandPassStage {
    // The x1 coefficient of this band-pass is zero, so there is no b1; x1 is still stored because
    // it becomes x2 on the next sample.
    float b0 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    // Replaces the coefficients and leaves the sample history alone, so the centre can move in
    // mid-sound without restarting the filter. The centre is held to 0.45 of the sample rate
    // (21600 Hz at 48000), below the Nyquist limit, and q to at least 0.1, which keeps alpha
    // finite.
    void SetBandPass(float centreHz, float q, int sampleRate) {
        const double nyquistSafe = std::min<double>(centreHz, 0.45 * sampleRate);
        const double w0 = kTwoPi * nyquistSafe / sampleRate;
        const double alpha = std::sin(w0) / (2.0 * std::max(0.1f, q));
        const double a0 = 1.0 + alpha;
        b0 = static_cast<float>(alpha / a0);
        b2 = -b0;
        a1 = static_cast<float>(-2.0 * std::cos(w0) / a0);
        a2 = static_cast<float>((1.0 - alpha) / a0);
    }

    float Process(float x) {
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

float Frac(double phase) { return static_cast<float>(phase - std::floor(phase)); }

constexpr std::size_t kSineSize = 2048;

// One cycle of a wave at `f` in [0, 1), chosen at compile time so the sample loops stay tight.
template <SoundSynth::Wave W>
float CycleOf(const float* sine, float f) {
    if constexpr (W == Wave::Sine) {
        // A double phase just under 1 can round to 1.0f, which gives pos = 2048. The clamp then
        // yields i = 2047 and t = 1, and the extra last table entry makes sine[i + 1] a valid
        // read.
        const float pos = f * static_cast<float>(kSineSize);
        const int i = std::min(static_cast<int>(pos), static_cast<int>(kSineSize) - 1);
        const float t = pos - static_cast<float>(i);
        return sine[i] + (sine[i + 1] - sine[i]) * t;
    } else if constexpr (W == Wave::Square) {
        return f < 0.5f ? 1.0f : -1.0f;
    } else if constexpr (W == Wave::Saw) {
        // Saw and triangle start at zero, so an enveloped note starts without a step.
        return f < 0.5f ? 2.0f * f : 2.0f * f - 2.0f;
    } else {
        return f < 0.25f ? 4.0f * f : (f < 0.75f ? 2.0f - 4.0f * f : 4.0f * f - 4.0f);
    }
}

// Calls `fn` with the wave as a compile-time constant.
template <class Fn>
void ForWave(SoundSynth::Wave wave, Fn&& fn) {
    // The wave travels as the type of the argument: callers take a generic lambda and read
    // decltype(w)::value, so the switch runs once per buffer rather than once per sample.
    switch (wave) {
        case Wave::Sine:
            fn(std::integral_constant<Wave, Wave::Sine>{});
            break;
        case Wave::Square:
            fn(std::integral_constant<Wave, Wave::Square>{});
            break;
        case Wave::Saw:
            fn(std::integral_constant<Wave, Wave::Saw>{});
            break;
        case Wave::Triangle:
            fn(std::integral_constant<Wave, Wave::Triangle>{});
            break;
    }
}

// Keeps a phase in [0, 1) without calling floor on every sample.
double Advance(double phase, double step) {
    phase += step;
    // One subtraction is enough while the step stays below a whole cycle: 0.9 + 0.2 becomes 0.1.
    // The floor below catches larger and negative steps, such as 0.9 + 2.3, which goes from 3.2 to
    // 2.2 to 0.2.
    if (phase >= 1.0) phase -= 1.0;
    if (phase >= 1.0 || phase < 0.0) phase -= std::floor(phase);
    return phase;
}

// Gain of an ADSR envelope frame by frame, by running sums instead of divisions.
class AdsrRamp {
public:
    // Attack and release are clipped to the length, so in a note shorter than its release the fade
    // begins at frame 0. The release is at least one frame for any sound that has frames. The
    // initialisers build on earlier members, so the declaration order of the fields matters.
    AdsrRamp(std::size_t frames, std::size_t attack, std::size_t decay, float sustain, std::size_t release)
        : n_(frames),
          attack_(std::min(frames, attack)),
          decayEnd_(attack_ + decay),
          sustain_(sustain),
          release_(std::min(frames, std::max<std::size_t>(1, release))),
          releaseStart_(frames - release_),
          relStep_(1.0f / static_cast<float>(release_)) {
        Enter();
    }

    float Next() {
        if (i_ == boundary_) Enter();
        float g = level_;
        level_ += step_;
        // The release multiplies whatever level the attack or decay has reached, so the two may
        // overlap. With 100 frames and a release of 10, frame 90 gets 9/10 and frame 99 gets
        // exactly 0.
        if (i_ >= releaseStart_) g *= static_cast<float>(n_ - 1 - i_) * relStep_;
        ++i_;
        return g;
    }

private:
    void Enter() {
        if (i_ < attack_) {
            level_ = static_cast<float>(i_) / static_cast<float>(attack_);
            step_ = 1.0f / static_cast<float>(attack_);
            boundary_ = attack_;
        } else if (i_ < decayEnd_) {
            const auto decay = static_cast<float>(decayEnd_ - attack_);
            level_ = 1.0f + (sustain_ - 1.0f) * static_cast<float>(i_ - attack_) / decay;
            step_ = (sustain_ - 1.0f) / decay;
            boundary_ = decayEnd_;
        } else {
            level_ = sustain_;
            step_ = 0.0f;
            // Lies past the last frame, so the sustain is never left within the n_ calls of one
            // buffer.
            boundary_ = n_ + 1;
        }
    }

    std::size_t n_, attack_, decayEnd_;
    float sustain_;
    std::size_t release_, releaseStart_;
    float relStep_;
    std::size_t i_ = 0, boundary_ = 0;
    float level_ = 0.0f, step_ = 0.0f;
};

// Frames a filter needs to forget its start: a dozen time constants leave less than 1e-5.
std::size_t WarmUpFrames(double timeConstantFrames) {
    // For a 1000 Hz one-pole at 48000 Hz the time constant is about 7.6 frames, giving 91 + 16 =
    // 107. The cap bounds the extra work for very low cutoffs.
    return std::min<std::size_t>(4096, static_cast<std::size_t>(12.0 * timeConstantFrames) + 16);
}

// Runs `step(sample) -> sample` over the buffer; for a circular pass the tail goes
// through first with its output thrown away.
template <class Step>
void RunFilter(SoundSynth::Buffer& buffer, bool circular, std::size_t warmUp, Step step) {
    if (circular) {
        // Only the filter's memory changes in this pre-roll, not the buffer. The first real sample
        // then meets the state left by the end of the loop, which avoids a jump at the seam.
        const std::size_t from = buffer.size() - std::min(buffer.size(), warmUp);
        for (std::size_t i = from; i < buffer.size(); ++i) step(buffer[i]);
    }
    for (float& s : buffer) s = step(s);
}

}  // namespace

// The rate is at least 1 because it is a divisor throughout. The table has one entry more than a
// cycle, so interpolation can read past the last step.
SoundSynth::SoundSynth(int sampleRate) : sampleRate_(std::max(1, sampleRate)), sine_(kSineSize + 1) {
    for (std::size_t i = 0; i <= kSineSize; ++i)
        sine_[i] = static_cast<float>(std::sin(kTwoPi * static_cast<double>(i) / kSineSize));
}

std::size_t SoundSynth::Frames(float seconds) const {
    // Written as a negated comparison so that NaN gives 0 frames as well as zero and negative
    // times.
    if (!(seconds > 0.0f)) return 0;
    return static_cast<std::size_t>(std::lround(static_cast<double>(seconds) * sampleRate_));
}

float SoundSynth::SineAt(float frac) const { return CycleOf<Wave::Sine>(sine_.data(), frac); }

// Accepts any phase, including negative ones or many cycles, since Frac folds it first; SineAt
// expects a fraction already in range.
float SoundSynth::WaveAt(Wave wave, double phase) const {
    float out = 0.0f;
    ForWave(wave, [&](auto w) { out = CycleOf<decltype(w)::value>(sine_.data(), Frac(phase)); });
    return out;
}

SoundSynth::Buffer SoundSynth::Tone(Wave wave, float seconds, float fromHz, float toHz) const {
    Buffer out(Frames(seconds));
    if (out.empty()) return out;
    // Multiplying the step by a constant ratio glides evenly in pitch rather than in Hz: from 220
    // to 440 Hz, the halfway point is about 311 Hz. If either frequency is not positive, the tone
    // stays at fromHz. The root needs a non-empty buffer, hence the early return.
    const double ratio = (fromHz > 0.0f && toHz > 0.0f)
                             ? std::pow(static_cast<double>(toHz) / fromHz, 1.0 / static_cast<double>(out.size()))
                             : 1.0;
    ForWave(wave, [&](auto w) {
        double step = static_cast<double>(fromHz) / sampleRate_;
        double phase = 0.0;
        for (float& s : out) {
            s = CycleOf<decltype(w)::value>(sine_.data(), static_cast<float>(phase));
            phase = Advance(phase, step);
            step *= ratio;
        }
    });
    return out;
}

SoundSynth::Buffer SoundSynth::Tone(Wave wave, float seconds, const std::vector<Point>& hzCurve) const {
    Buffer out(Frames(seconds));
    ForWave(wave, [&](auto w) {
        CurveSampler hz(hzCurve, sampleRate_);
        const double perHz = 1.0 / sampleRate_;
        double phase = 0.0;
        for (float& x : out) {
            x = CycleOf<decltype(w)::value>(sine_.data(), static_cast<float>(phase));
            // The phase advances after the sample is taken, so frame 0 is the start of the cycle.
            // Summing steps keeps the wave continuous however the pitch moves.
            phase = Advance(phase, static_cast<double>(hz.Next()) * perHz);
        }
    });
    return out;
}

SoundSynth::Buffer SoundSynth::LoopTone(Wave wave, std::size_t frames, const std::vector<Point>& hzCurve) const {
    Buffer out(frames);
    if (frames == 0) return out;
    double cycles = 0.0;
    {
        // The first pass counts the cycles with the same sampler the second pass uses. For one
        // second at 100.4 Hz it finds 100.4 cycles, so every step is scaled by 100 / 100.4; a
        // buffer holding 0.3 of a cycle is raised to one.
        CurveSampler hz(hzCurve, sampleRate_);
        for (std::size_t i = 0; i < frames; ++i) cycles += static_cast<double>(hz.Next());
        cycles /= sampleRate_;
    }
    // Stretch the pitch a hair so the buffer holds a whole number of cycles.
    const double perHz = (cycles > 0.0 ? std::max(1.0, std::round(cycles)) / cycles : 1.0) / sampleRate_;
    ForWave(wave, [&](auto w) {
        CurveSampler hz(hzCurve, sampleRate_);
        double phase = 0.0;
        for (float& x : out) {
            x = CycleOf<decltype(w)::value>(sine_.data(), static_cast<float>(phase));
            phase = Advance(phase, static_cast<double>(hz.Next()) * perHz);
        }
    });
    return out;
}

SoundSynth::Buffer SoundSynth::WhiteNoise(float seconds, std::uint32_t seed) const {
    return NoiseFrames(Frames(seconds), seed);
}

SoundSynth::Buffer SoundSynth::NoiseFrames(std::size_t frames, std::uint32_t seed) const {
    // Each frame hashes its own index, so there is no chain from one frame to the next and
    // the loop vectorises.
    Buffer out(frames);
    // The seed enters through the key, so equal seeds give equal noise, and a shorter buffer
    // matches the beginning of a longer one.
    const std::uint32_t key = seed * 0x85EBCA77u + 0x165667B1u;
    for (std::size_t i = 0; i < frames; ++i) {
        std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u + key;
        h ^= h >> 16;
        h *= 0x7FEB352Du;
        h ^= h >> 15;
        h *= 0x846CA68Bu;
        h ^= h >> 16;
        // The top 24 bits give 0 to 16777215; subtracting 8388608 and scaling maps them to [-1,
        // 1), and each of these integers fits a float exactly.
        out[i] = static_cast<float>(static_cast<std::int32_t>(h >> 8) - 0x800000) * (1.0f / 8388608.0f);
    }
    return out;
}

void SoundSynth::Envelope(Buffer& buffer, const Adsr& adsr) const {
    AdsrRamp gain(buffer.size(), Frames(adsr.attack), Frames(adsr.decay), adsr.sustain, Frames(adsr.release));
    for (float& s : buffer) s *= gain.Next();
}

// Linear attack, then an exponential fall that starts from full gain when the attack ends. A
// half-life of 0.1 s at 48000 Hz is 4800 frames, so the gain is 0.5 that long after the attack.
// Half-lives under one frame count as one.
void SoundSynth::Strike(Buffer& buffer, float attack, float halfLife) const {
    const std::size_t a = std::min(buffer.size(), Frames(attack));
    const double fall = std::exp2(-1.0 / std::max(1.0, static_cast<double>(halfLife) * sampleRate_));
    double g = 1.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        if (i < a) {
            buffer[i] *= static_cast<float>(i) / static_cast<float>(a);
        } else {
            buffer[i] *= static_cast<float>(g);
            g *= fall;
        }
    }
}

// Adds a decaying sine to what `out` already holds, so partials can be stacked. Frames past the
// end are dropped. There is no release, so `frames` should span enough half-lives: ten of them
// leave about a thousandth of the gain.
void SoundSynth::Ring(Buffer& out, std::size_t at, std::size_t frames, float hz, float gain, float halfLife) const {
    if (at >= out.size()) return;
    frames = std::min(frames, out.size() - at);
    const std::size_t attack = std::min(frames, Frames(0.002f));
    const auto fall = static_cast<float>(std::exp2(-1.0 / std::max(1.0, static_cast<double>(halfLife) * sampleRate_)));
    const auto step = static_cast<float>(static_cast<double>(hz) / sampleRate_);
    const float* sine = sine_.data();
    float* o = out.data() + at;
    float phase = 0.0f;
    for (std::size_t i = 0; i < attack; ++i) {
        o[i] += gain * static_cast<float>(i) / static_cast<float>(attack) * CycleOf<Wave::Sine>(sine, phase);
        phase += step;
        // A single subtraction keeps the phase in range as long as hz does not exceed the sample
        // rate.
        if (phase >= 1.0f) phase -= 1.0f;
    }
    float g = gain;
    for (std::size_t i = attack; i < frames; ++i) {
        o[i] += g * CycleOf<Wave::Sine>(sine, phase);
        g *= fall;
        phase += step;
        if (phase >= 1.0f) phase -= 1.0f;
    }
}

void SoundSynth::Shape(Buffer& buffer, const std::vector<Point>& gainCurve) const {
    // An empty curve reads as 0 and so silences the buffer.
    CurveSampler gain(gainCurve, sampleRate_);
    for (float& x : buffer) x *= gain.Next();
}

void SoundSynth::Tremolo(Buffer& buffer, float hz, float depth, Wave wave) const {
    // Tremolo is slow next to the sample rate: work the gain out every few frames and
    // glide between, instead of evaluating the wave per frame.
    constexpr std::size_t kBlock = 16;
    const double step = static_cast<double>(hz) / sampleRate_;
    ForWave(wave, [&](auto w) {
        auto gainAt = [&](std::size_t i) {
            const double cycles = static_cast<double>(i) * step;
            const auto f = static_cast<float>(cycles - std::floor(cycles));
            // The gain runs between 1 - depth and 1. With depth 0.4 a sine starts at 0.8, falls to
            // 0.6 at its crest and rises to 1 at its trough.
            return 1.0f - depth * (0.5f + 0.5f * CycleOf<decltype(w)::value>(sine_.data(), f));
        };
        float g = gainAt(0);
        for (std::size_t i = 0; i < buffer.size(); i += kBlock) {
            const std::size_t end = std::min(buffer.size(), i + kBlock);
            const float next = gainAt(i + kBlock);
            // The slope is taken over a full block even when the last one is short, so the glide
            // keeps its course. A square wave's jump is spread over one block.
            const float dg = (next - g) / static_cast<float>(kBlock);
            for (std::size_t k = i; k < end; ++k) {
                buffer[k] *= g;
                g += dg;
            }
            g = next;
        }
    });
}

void SoundSynth::LowPass(Buffer& buffer, float cutoffHz, bool circular) const {
    const double w = kTwoPi * cutoffHz / sampleRate_;
    // The weights a and b add up to 1, so a constant signal passes unchanged. At 1000 Hz and a
    // rate of 48000, w is about 0.131 and a about 0.123.
    const auto a = static_cast<float>(1.0 - std::exp(-w));
    const float b = 1.0f - a;
    float y = 0.0f;
    RunFilter(buffer, circular, WarmUpFrames(1.0 / w), [&](float x) { return y = b * y + a * x; });
}

void SoundSynth::HighPass(Buffer& buffer, float cutoffHz, bool circular) const {
    const double w = kTwoPi * cutoffHz / sampleRate_;
    const auto a = static_cast<float>(1.0 - std::exp(-w));
    const float b = 1.0f - a;
    float low = 0.0f;
    // Subtracts a running low-pass from the input, so the result is what LowPass with the same
    // cutoff would take away.
    RunFilter(buffer, circular, WarmUpFrames(1.0 / w), [&](float x) { return x - (low = b * low + a * x); });
}

void SoundSynth::LowPassSweep(Buffer& buffer, const std::vector<Point>& cutoffCurve) const {
    CurveSampler cutoff(cutoffCurve, sampleRate_);
    const auto w = static_cast<float>(kTwoPi / sampleRate_);
    float y = 0.0f;
    for (float& s : buffer) {
        // w / (1 + w) tracks 1 - exp(-w) closely enough and costs no exp per sample.
        const float x = w * std::max(1.0f, cutoff.Next());
        // The cutoff is held to at least 1 Hz, and x / (1 + x) stays below 1 however high it goes,
        // so y moves towards the input without overshooting it. At 1000 Hz and 48000 the weight is
        // about 0.116 against the exact 0.123.
        y += x / (1.0f + x) * (s - y);
        s = y;
    }
}

void SoundSynth::BandPass(Buffer& buffer, float centreHz, float q, bool circular) const {
    BandPassStage filter;
    filter.SetBandPass(centreHz, q, sampleRate_);
    // A resonator rings for about q / (pi f) seconds.
    const double ring =
        static_cast<double>(std::max(0.1f, q)) * sampleRate_ / (std::numbers::pi * std::max(1.0f, centreHz));
    // For q = 6 at 500 Hz and a rate of 48000, `ring` is about 183 frames, so a circular pass
    // warms up over 2216.
    RunFilter(buffer, circular, WarmUpFrames(ring), [&](float x) { return filter.Process(x); });
}

// Expects the vowels in ascending time. Outside their range the first or last one holds, and
// between two each formant moves in a straight line; an empty list gives a fixed neutral set.
SoundSynth::Formants SoundSynth::FormantsAt(const std::vector<VowelPoint>& vowels, float time) const {
    if (vowels.empty()) return {500.0f, 1500.0f, 2500.0f};
    if (time <= vowels.front().time) return vowels.front().formants;
    for (std::size_t i = 1; i < vowels.size(); ++i) {
        const auto& b = vowels[i];
        if (time < b.time) {
            const auto& a = vowels[i - 1];
            const float t = (time - a.time) / std::max(1e-6f, b.time - a.time);
            return {a.formants.f1 + (b.formants.f1 - a.formants.f1) * t,
                    a.formants.f2 + (b.formants.f2 - a.formants.f2) * t,
                    a.formants.f3 + (b.formants.f3 - a.formants.f3) * t};
        }
    }
    return vowels.back().formants;
}

// Builds a voice from a buzz and breath noise fed to three resonators in parallel, one per
// formant, whose weighted sum is scaled by the loudness curve. Both curve samplers must be read
// exactly once per frame to stay in step with `i`; an empty loudness curve gives silence.
SoundSynth::Buffer SoundSynth::Speak(const Voice& voice) const {
    Buffer out(Frames(voice.seconds));
    constexpr std::size_t kBlock = 32;  // formant glides are slow; refresh coefficients per block
    constexpr float kQ[3] = {6.0f, 11.0f, 14.0f};
    constexpr float kGain[3] = {1.0f, 0.55f, 0.3f};
    BandPassStage formant[3];
    Noise breath(voice.seed);
    CurveSampler pitch(voice.pitch, sampleRate_);
    CurveSampler loud(voice.loudness, sampleRate_);
    const float dt = 1.0f / static_cast<float>(sampleRate_);
    double phase = 0.0;
    double vibrato = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        if (i % kBlock == 0) {
            const Formants f = FormantsAt(voice.vowels, t);
            formant[0].SetBandPass(f.f1, kQ[0], sampleRate_);
            formant[1].SetBandPass(f.f2, kQ[1], sampleRate_);
            formant[2].SetBandPass(f.f3, kQ[2], sampleRate_);
        }
        // Vibrato scales the pitch, so its width follows the note: a depth of 0.02 at 200 Hz
        // swings between 196 and 204 Hz.
        const float hz = pitch.Next() * (1.0f + voice.vibratoDepth * SineAt(static_cast<float>(vibrato)));
        vibrato = Advance(vibrato, static_cast<double>(voice.vibratoHz) / sampleRate_);
        phase = Advance(phase, static_cast<double>(hz) / sampleRate_);
        // A falling ramp is the classic glottal buzz: rich in every harmonic.
        const float buzz = 1.0f - 2.0f * static_cast<float>(phase) + voice.breath * breath.Next();
        float s = 0.0f;
        for (int k = 0; k < 3; ++k) s += kGain[k] * formant[k].Process(buzz);
        out[i] = s * loud.Next();
    }
    return out;
}

// Adds one enveloped note to `out`. Without wrap, the note is shortened to fit before the envelope
// is laid out, so its release still ends at the buffer's end. With wrap it keeps its full length,
// continues from frame 0, and may overlay itself if longer than the buffer.
void SoundSynth::AddTone(Buffer& out, std::size_t at, std::size_t frames, Wave wave, float hz, const Adsr& adsr,
                         float gain, bool wrap) const {
    const std::size_t n = out.size();
    if (n == 0 || (!wrap && at >= n)) return;
    if (!wrap) frames = std::min(frames, n - at);
    if (frames == 0) return;
    // The same gain as Envelope, laid out as straight segments so the inner loop is a
    // running sum: this is where the music spends its time.
    const std::size_t attack = std::min(frames, Frames(adsr.attack));
    const std::size_t decay = Frames(adsr.decay);
    const std::size_t decayEnd = std::min(frames, attack + decay);
    const std::size_t release = std::min(frames, std::max<std::size_t>(1, Frames(adsr.release)));
    const std::size_t releaseStart = frames - release;
    const float relStep = 1.0f / static_cast<float>(release);
    // Uses the unclipped attack + decay, so a note that ends during its decay keeps the normal
    // slope and is not squeezed down to the sustain level early.
    auto baseAt = [&](std::size_t i) {
        if (i < attack) return static_cast<float>(i) / static_cast<float>(attack);
        if (i < attack + decay)
            return 1.0f + (adsr.sustain - 1.0f) * static_cast<float>(i - attack) / static_cast<float>(decay);
        return adsr.sustain;
    };
    auto slopeAt = [&](std::size_t i) {
        if (i < attack) return 1.0f / static_cast<float>(attack);
        if (i < attack + decay) return (adsr.sustain - 1.0f) / static_cast<float>(decay);
        return 0.0f;
    };
    // Sorting lets the release start anywhere, even inside the attack or decay. With 1000 frames,
    // attack 100, decay 200 and release 800, the cuts are 0, 100, 200, 300, 1000, and frames 200
    // to 300 decay and release at once. Between two cuts the slope and the releasing flag are
    // constant; coinciding cuts make empty segments, which are skipped.
    std::array<std::size_t, 5> cuts = {0, attack, decayEnd, releaseStart, frames};
    std::sort(cuts.begin(), cuts.end());

    const auto step = static_cast<float>(static_cast<double>(hz) / sampleRate_);
    ForWave(wave, [&](auto w) {
        constexpr Wave kWave = decltype(w)::value;
        const float* sine = sine_.data();
        float phase = 0.0f;
        std::size_t j = at % n;
        for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
            std::size_t i = cuts[c];
            const std::size_t end = cuts[c + 1];
            if (i >= end) continue;
            float base = baseAt(i) * gain;
            const float slope = slopeAt(i) * gain;
            const bool releasing = i >= releaseStart;
            float left = static_cast<float>(frames - 1 - i);  // frames to go, for the release ramp
            while (i < end) {
                // Stops at the segment's end or the buffer's end, whichever comes first. Gain,
                // release ramp and phase carry on across the seam, so a wrapped note is not
                // interrupted.
                const std::size_t chunk = std::min(end - i, n - j);
                float* o = out.data() + j;
                for (std::size_t k = 0; k < chunk; ++k) {
                    const float g = releasing ? base * left * relStep : base;
                    o[k] += g * CycleOf<kWave>(sine, phase);
                    base += slope;
                    left -= 1.0f;
                    phase += step;
                    if (phase >= 1.0f) phase -= 1.0f;
                }
                i += chunk;
                j += chunk;
                if (j == n) j = 0;
            }
        }
    });
}

// Note times are relative to `at`. Each start is rounded from the beginning of the sequence, not
// from the previous note, so rounding errors do not add up.
void SoundSynth::Sequence(Buffer& out, const std::vector<Note>& notes, Wave wave, const Adsr& adsr, float gain,
                          std::size_t at, bool wrap) const {
    for (const Note& note : notes)
        AddTone(out, at + Frames(note.start), Frames(note.length), wave, note.hz, adsr, gain * note.gain, wrap);
}

// Adds without resizing `into`. Without wrap, whatever passes the end is dropped; with wrap,
// mixing 50 frames into 100 at frame 80 fills 80 to 99 and then 0 to 29. A source longer than the
// target goes round again and sums with itself.
void SoundSynth::Mix(Buffer& into, const Buffer& from, float gain, std::size_t at, bool wrap) {
    const std::size_t n = into.size();
    if (n == 0 || (!wrap && at >= n)) return;
    const std::size_t total = wrap ? from.size() : std::min(from.size(), n - at);
    // Contiguous runs, so the inner loop vectorises; a wrapping mix is several runs.
    std::size_t i = 0;
    std::size_t j = at % n;
    while (i < total) {
        const std::size_t run = std::min(total - i, n - j);
        float* dst = into.data() + j;
        const float* src = from.data() + i;
        for (std::size_t k = 0; k < run; ++k) dst[k] += gain * src[k];
        i += run;
        j += run;
        if (j == n) j = 0;
    }
}

void SoundSynth::Normalise(Buffer& buffer, float peak) {
    // Eight running maxima side by side let the compiler use vector registers.
    std::array<float, 8> lanes{};
    const std::size_t whole = buffer.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8)
        for (std::size_t k = 0; k < 8; ++k) lanes[k] = std::max(lanes[k], std::fabs(buffer[i + k]));
    float top = *std::max_element(lanes.begin(), lanes.end());
    // Covers the up to seven samples left over after the groups of eight.
    for (std::size_t i = whole; i < buffer.size(); ++i) top = std::max(top, std::fabs(buffer[i]));
    // Silent and empty buffers stay as they are, since there is no peak to divide by.
    if (!(top > 0.0f)) return;
    const float scale = peak / top;
    for (float& s : buffer) s *= scale;
}

// Folds the last `overlap` frames into the first ones and cuts them off, so the result is shorter
// by that many. With 1000 frames and an overlap of 100, new frame 0 is almost wholly old frame
// 900, which followed frame 899, now the last. An overlap of zero or more than half the buffer
// changes nothing; the limit also keeps the two regions apart.
void SoundSynth::CloseLoop(Buffer& buffer, std::size_t overlap) {
    if (overlap == 0 || overlap * 2 > buffer.size()) return;
    const std::size_t n = buffer.size() - overlap;
    for (std::size_t i = 0; i < overlap; ++i) {
        const double t = (static_cast<double>(i) + 0.5) / static_cast<double>(overlap) * (std::numbers::pi / 2.0);
        // The squares of the weights add up to 1, which keeps the power level for unrelated
        // material such as noise. Identical material would rise by up to 1.41 in the middle.
        buffer[i] = static_cast<float>(buffer[i] * std::sin(t) + buffer[n + i] * std::cos(t));
    }
    buffer.resize(n);
}

void SoundSynth::SoftEdges(Buffer& buffer, float seconds) const {
    // The fades take at most half the buffer each, so they do not overlap. With two or more frames
    // the fade is at least one frame long, and the first and last samples become exactly 0.
    const std::size_t k = std::min(buffer.size() / 2, std::max<std::size_t>(1, Frames(seconds)));
    const std::size_t n = buffer.size();
    for (std::size_t i = 0; i < k; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(k);
        buffer[i] *= g;
        buffer[n - 1 - i] *= g;
    }
}

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, and note 60 gives
// about 261.6 Hz.
float SoundSynth::NoteHz(int midiNote) { return static_cast<float>(440.0 * std::exp2((midiNote - 69) / 12.0)); }

// Amplitude decibels: 0 gives 1, -6 about 0.5 and -20 gives 0.1.
float SoundSynth::DbToGain(float db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }

// Reads a single time with the same rules as CurveSampler: points in ascending time, ends held, 0
// for an empty curve. It searches from the start on each call, so the sampler suits frame-by-frame
// reading better.
float SoundSynth::CurveAt(const std::vector<Point>& curve, float time) {
    if (curve.empty()) return 0.0f;
    const auto after = std::find_if(curve.begin(), curve.end(), [&](const Point& p) { return p.time > time; });
    if (after == curve.begin()) return curve.front().value;
    if (after == curve.end()) return curve.back().value;
    const Point& a = *(after - 1);
    const Point& b = *after;
    // The search ensures a.time <= time < b.time, so the divisor is above zero even when points
    // share a time.
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}
