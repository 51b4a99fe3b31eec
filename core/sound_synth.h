#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for making the game's sounds in code: oscillators, seeded noise,
// envelopes, filters, a formant voice, note sequencing and mixing. Everything works on
// mono float buffers at one sample rate and is deterministic: the same calls give the
// same samples on every run.
class SoundSynth {
public:
    using Buffer = std::vector<float>;

    enum class Wave { Sine, Square, Saw, Triangle };

    // Times in seconds. Release runs over the last `release` seconds of the buffer.
    struct Adsr {
        float attack = 0.005f;
        float decay = 0.05f;
        float sustain = 0.7f;
        float release = 0.05f;
    };

    // One point of a piecewise-linear curve over time (pitch in Hz, gain, cutoff ...).
    struct Point {
        float time;
        float value;
    };

    // The three lowest resonances of a vowel, in Hz.
    struct Formants {
        float f1;
        float f2;
        float f3;
    };

    struct VowelPoint {
        float time;
        Formants formants;
    };

    // A voiced phrase: a buzz at `pitch`, shaped by `vowels`, at `loudness`. Curves are
    // held flat before their first and after their last point.
    struct Voice {
        float seconds = 0.5f;
        std::vector<Point> pitch;
        std::vector<Point> loudness;
        std::vector<VowelPoint> vowels;
        float vibratoHz = 5.5f;
        float vibratoDepth = 0.015f;  // fraction of the pitch
        float breath = 0.04f;  // noise mixed into the buzz
        std::uint32_t seed = 1;
    };

    struct Note {
        float start;  // seconds
        float length;  // seconds, release included
        float hz;
        float gain = 1.0f;
    };

    // xorshift32: tiny, fast and the same on every platform.
    class Noise {
    public:
        explicit Noise(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
        std::uint32_t NextBits() {
            state_ ^= state_ << 13;
            state_ ^= state_ >> 17;
            state_ ^= state_ << 5;
            return state_;
        }
        // Uniform in [0, 1).
        float Unit() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }
        // Uniform in [-1, 1).
        float Next() { return Unit() * 2.0f - 1.0f; }

    private:
        std::uint32_t state_;
    };

    explicit SoundSynth(int sampleRate = 22050);

    int sampleRate() const { return sampleRate_; }
    std::size_t Frames(float seconds) const;

    // One cycle of a wave at `phase` (in cycles; any real value), range [-1, 1].
    float WaveAt(Wave wave, double phase) const;

    // A tone gliding exponentially from `fromHz` to `toHz` over the whole buffer.
    Buffer Tone(Wave wave, float seconds, float fromHz, float toHz) const;
    Buffer Tone(Wave wave, float seconds, float hz) const { return Tone(wave, seconds, hz, hz); }
    // A tone following a pitch curve.
    Buffer Tone(Wave wave, float seconds, const std::vector<Point>& hzCurve) const;
    // A tone of exactly `frames` samples whose pitch curve is nudged so the buffer holds a
    // whole number of cycles: it repeats without a click.
    Buffer LoopTone(Wave wave, std::size_t frames, const std::vector<Point>& hzCurve) const;
    // Uniform noise in [-1, 1); the seed picks the sequence.
    Buffer WhiteNoise(float seconds, std::uint32_t seed) const;
    Buffer NoiseFrames(std::size_t frames, std::uint32_t seed) const;

    void Envelope(Buffer& buffer, const Adsr& adsr) const;
    // A percussive hit: linear attack, then exponential fall with the given half-life.
    void Strike(Buffer& buffer, float attack, float halfLife) const;
    // Adds a struck sine from frame `at`: a 2 ms onset, then an exponential fall. The
    // building block of bells and chimes.
    void Ring(Buffer& out, std::size_t at, std::size_t frames, float hz, float gain, float halfLife) const;
    // Multiplies by a piecewise-linear gain curve.
    void Shape(Buffer& buffer, const std::vector<Point>& gainCurve) const;
    // Tremolo: gain swings between 1 - depth and 1 at `hz`.
    void Tremolo(Buffer& buffer, float hz, float depth, Wave wave = Wave::Sine) const;

    // Filters. With `circular`, the filter is first run over the end of the buffer, so a
    // buffer that repeats comes out repeating too, without a start-up transient.
    void LowPass(Buffer& buffer, float cutoffHz, bool circular = false) const;
    void HighPass(Buffer& buffer, float cutoffHz, bool circular = false) const;
    // One-pole low pass whose cutoff follows a curve.
    void LowPassSweep(Buffer& buffer, const std::vector<Point>& cutoffCurve) const;
    // Two-pole band pass, unity gain at the centre.
    void BandPass(Buffer& buffer, float centreHz, float q, bool circular = false) const;

    Buffer Speak(const Voice& voice) const;

    // Adds one enveloped tone of `frames` frames into `out` from frame `at`; with `wrap`,
    // frames past the end go on at the start.
    void AddTone(Buffer& out, std::size_t at, std::size_t frames, Wave wave, float hz, const Adsr& adsr, float gain,
                 bool wrap) const;
    // Renders each note with the wave and envelope into `out`, starting at `at` frames.
    // With `wrap`, whatever runs past the end comes in again at the start, so a loop
    // stays seamless.
    void Sequence(Buffer& out, const std::vector<Note>& notes, Wave wave, const Adsr& adsr, float gain,
                  std::size_t at = 0, bool wrap = false) const;

    static void Mix(Buffer& into, const Buffer& from, float gain, std::size_t at = 0, bool wrap = false);
    // Scales so the largest magnitude equals `peak`; silence stays silence.
    static void Normalise(Buffer& buffer, float peak);
    // Folds the last `overlap` frames over the first ones with an equal-power crossfade and
    // drops them: the shortened buffer plays on from its end into its start.
    static void CloseLoop(Buffer& buffer, std::size_t overlap);
    // Fades the first and last few frames to zero so a one-shot neither starts nor ends
    // with a click.
    void SoftEdges(Buffer& buffer, float seconds = 0.004f) const;

    static float NoteHz(int midiNote);
    static float DbToGain(float db);
    // Value of a piecewise-linear curve at `time`.
    static float CurveAt(const std::vector<Point>& curve, float time);

private:
    // `frac` in [0, 1).
    float SineAt(float frac) const;
    Formants FormantsAt(const std::vector<VowelPoint>& vowels, float time) const;

    int sampleRate_;
    std::vector<float> sine_;  // one cycle plus a guard sample for interpolation
};
