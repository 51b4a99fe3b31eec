/*
 * Turns a score into one loopable buffer of samples. The drum sounds are built first, then the
 * form is walked part by part, and melody, chords, bass and drums are all added into the same
 * output at frame positions counted from beats or bars. Notes go through a player that caches
 * finished tones, and drum bars are cached by pattern, so repeated material costs only a mix. Echo
 * and low-pass come last because they work on the whole mix.
 */
#include "core/music_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "core/band_limited_wave.h"

namespace {

using Buffer = SoundSynth::Buffer;
using Wave = SoundSynth::Wave;
using Adsr = SoundSynth::Adsr;

// No partial above this: the mix is low-passed well under it anyway, and fewer partials
// make the low notes' cycles quicker to build.
constexpr float kPartialLimitHz = 12000.0f;

// NotePlayer tells envelopes apart by address, so these must stay single long-lived objects; a
// temporary Adsr passed in their place could match a stale cache entry.
const Adsr kPluck{0.003f, 0.35f, 0.0f, 0.05f};
const Adsr kStab{0.005f, 0.08f, 0.4f, 0.06f};
const Adsr kPad{0.08f, 0.3f, 0.6f, 0.3f};
const Adsr kBass{0.005f, 0.1f, 0.6f, 0.05f};

constexpr float kChordGain = 0.12f;
constexpr float kHarmonyGain = 0.45f;  // of the lead's

// Renders each distinct note once (a tune repeats its notes over and over) and mixes it in.
class NotePlayer {
public:
    NotePlayer(const SoundSynth& synth, Buffer& out, double beatFrames)
        : s_(synth), out_(out), beatFrames_(beatFrames) {}

    // Rounds to the nearest frame: with 24000 frames a beat, beat 1.5 is frame 36000. The result
    // is unsigned, so a beat must not be negative.
    std::size_t FrameOf(float beat) const { return static_cast<std::size_t>(std::lround(beat * beatFrames_)); }

    // Looks the finished tone up by pitch, length, wave and envelope, and renders it only on a
    // miss. Gain is not part of the key because it is applied while mixing, so loud and soft uses
    // of a note share one buffer.
    void Play(float beat, float beats, int midi, Wave wave, const Adsr& env, float gain) {
        const std::size_t length = FrameOf(beats);
        const auto key = std::make_tuple(midi, length, wave, &env);
        auto it = rendered_.find(key);
        if (it == rendered_.end()) {
            Buffer tone = CycleOf(wave, midi).Tone(length, SoundSynth::NoteHz(midi), s_.sampleRate());
            s_.Envelope(tone, env);
            it = rendered_.emplace(key, std::move(tone)).first;
        }
        SoundSynth::Mix(out_, it->second, gain, FrameOf(beat), true);
    }

private:
    // A cycle depends on wave and pitch alone, so notes of different lengths or envelopes share
    // it. The returned reference stays valid as the cache grows, since std::map does not move its
    // elements.
    const BandLimitedWave& CycleOf(Wave wave, int midi) {
        const auto key = std::make_pair(wave, midi);
        auto it = cycles_.find(key);
        if (it == cycles_.end()) {
            // Staying under 0.45 of the sample rate keeps partials below half the rate, where they
            // would alias. At 44100 Hz the fixed 12000 Hz is the smaller; at 22050 Hz the limit
            // drops to about 9922 Hz.
            const float limit = std::min(kPartialLimitHz, 0.45f * static_cast<float>(s_.sampleRate()));
            it = cycles_.emplace(key, BandLimitedWave(wave, SoundSynth::NoteHz(midi), limit)).first;
        }
        return it->second;
    }

    const SoundSynth& s_;
    Buffer& out_;
    double beatFrames_;
    std::map<std::tuple<int, std::size_t, Wave, const Adsr*>, Buffer> rendered_;
    std::map<std::pair<Wave, int>, BandLimitedWave> cycles_;
};

}  // namespace

Buffer MusicSynth::Hit(float seconds, float fromHz, float toHz, float halfLife) const {
    Buffer b = s_.Tone(Wave::Sine, seconds, fromHz, toHz);
    s_.Strike(b, 0.002f, halfLife);
    return b;
}

// A cutoff of 0 skips that filter, which is how the hat and cymbal go without a low-pass.
// Filtering comes before the strike, so the decay shapes the noise that is left.
Buffer MusicSynth::Burst(float seconds, std::uint32_t seed, float highPassHz, float lowPassHz, float halfLife) const {
    Buffer b = s_.WhiteNoise(seconds, seed);
    if (highPassHz > 0.0f) s_.HighPass(b, highPassHz);
    if (lowPassHz > 0.0f) s_.LowPass(b, lowPassHz);
    s_.Strike(b, 0.001f, halfLife);
    return b;
}

Buffer MusicSynth::Render(const MusicScore& score) const {
    const int rate = s_.sampleRate();
    const auto beatFrames = static_cast<double>(score.BeatFrames(rate));
    Buffer out(score.Frames(rate));
    if (out.empty()) return out;
    NotePlayer notes(s_, out, beatFrames);
    // Beats are whole frames, so this product is exact and bar positions counted from it do not
    // drift from the beat positions.
    const auto barFrames = static_cast<std::size_t>(beatFrames * 4.0);

    const Buffer kick = Hit(0.16f, 150.0f, 45.0f, 0.04f);
    Buffer snare = Burst(0.16f, score.seed, 1000.0f, 7000.0f, 0.045f);
    // A short falling tone under the noise gives the snare its body.
    SoundSynth::Mix(snare, Hit(0.1f, 220.0f, 180.0f, 0.02f), 0.4f);
    // Offsetting the seed gives each noise sound its own noise, while the same score still renders
    // the same way.
    const Buffer hat = Burst(0.05f, score.seed + 1, 6000.0f, 0.0f, 0.01f);
    const Buffer tom = Hit(0.22f, 190.0f, 110.0f, 0.06f);
    const Buffer cymbal = Burst(1.6f, score.seed + 2, 4000.0f, 0.0f, 0.3f);
    // One bar of each pattern, rendered once and laid over every bar that plays it.
    std::map<std::string, Buffer> drumBars;
    // Renders a pattern on first use and hands back the cached bar afterwards. A pattern shorter
    // than eight steps leaves the rest of the bar without new hits, and an empty one gives a
    // silent bar.
    auto drumBar = [&](const std::string& pattern) -> const Buffer& {
        auto it = drumBars.find(pattern);
        if (it != drumBars.end()) return it->second;
        Buffer bar(barFrames);
        for (std::size_t step = 0; step < std::min<std::size_t>(8, pattern.size()); ++step) {
            // A step is half a beat: with 24000 frames a beat, step 3 lands on frame 36000.
            const auto at = static_cast<std::size_t>(std::lround(0.5 * beatFrames * static_cast<double>(step)));
            const char c = pattern[step];
            if (c == 'k' || c == 'b') SoundSynth::Mix(bar, kick, 0.5f, at, true);
            if (c == 's') SoundSynth::Mix(bar, snare, 0.22f, at, true);
            // The two snares are a quarter of a beat apart, the second slightly louder.
            if (c == 'r') {
                SoundSynth::Mix(bar, snare, 0.16f, at, true);
                SoundSynth::Mix(bar, snare, 0.2f, at + static_cast<std::size_t>(0.25 * beatFrames), true);
            }
            if (c == 't') SoundSynth::Mix(bar, tom, 0.35f, at, true);
            if (c == 'h' || c == 'b') SoundSynth::Mix(bar, hat, 0.12f, at, true);
        }
        return drumBars.emplace(pattern, std::move(bar)).first->second;
    };

    // Counts the bars of the parts already laid down; both the beat and the frame positions of a
    // part derive from it.
    std::size_t firstBar = 0;
    for (const MusicScore::Part& part : score.form) {
        const float start = 4.0f * static_cast<float>(firstBar);
        const int leadTonic = score.tonic + 12 * part.octave;
        // Must stay a reference: the note cache compares envelope addresses, so a local copy would
        // defeat it.
        const Adsr& leadEnv = part.pluck ? kPluck : score.leadEnvelope;
        const float leadGain = score.leadGain * part.leadGain;
        for (const MusicScore::Note& n : part.melody) {
            notes.Play(start + n.beat, n.beats, MusicScore::MajorNote(leadTonic, n.degree), part.lead, leadEnv,
                       leadGain);
            // Two scale degrees down, so degree 4 is paired with degree 2 and the voice stays in
            // key.
            if (part.harmony)
                notes.Play(start + n.beat, n.beats, MusicScore::MajorNote(leadTonic, n.degree - 2), part.lead, leadEnv,
                           leadGain * kHarmonyGain);
        }
        // The number of chords alone sets how many bars a part takes; the melody does not stretch
        // it.
        for (std::size_t i = 0; i < part.chords.size(); ++i) {
            const float b0 = start + 4.0f * static_cast<float>(i);
            const int root = part.chords[i];
            // Stacks every other scale degree into a triad an octave below the melody's tonic:
            // root 4 gives degrees 4, 6 and 8.
            for (int voice = 0; voice < 3; ++voice) {
                const int midi = MusicScore::MajorNote(score.tonic - 12, root + 2 * voice);
                if (part.stabs) {
                    for (int k = 0; k < 4; ++k)
                        notes.Play(b0 + static_cast<float>(k) + 0.5f, 0.4f, midi, score.chordWave, kStab, kChordGain);
                } else {
                    // Two half-bar notes rather than one long one, so the held chord swells again
                    // in mid-bar.
                    notes.Play(b0, 2.0f, midi, score.chordWave, kPad, kChordGain);
                    notes.Play(b0 + 2.0f, 2.0f, midi, score.chordWave, kPad, kChordGain);
                }
            }
            // The bass sits two octaves under the tonic, and four degrees above the root is its
            // fifth.
            const int low = MusicScore::MajorNote(score.tonic - 24, root);
            const int fifth = MusicScore::MajorNote(score.tonic - 24, root + 4);
            if (part.eighthBass) {
                // Even steps play the root and odd ones its octave; 0.45 of a beat is a little
                // short of the half-beat spacing, which keeps the notes apart.
                for (int k = 0; k < 8; ++k)
                    notes.Play(b0 + 0.5f * static_cast<float>(k), 0.45f, k % 2 == 0 ? low : low + 12, Wave::Triangle,
                               kBass, 0.35f);
            } else {
                const std::array<int, 4> line = {low, low, fifth, low};
                for (int k = 0; k < 4; ++k)
                    notes.Play(b0 + static_cast<float>(k), 0.8f, line[static_cast<std::size_t>(k)], Wave::Triangle,
                               kBass, 0.4f);
            }
            // In a part of one bar that bar is also the last, so a fill replaces the drums
            // entirely.
            const bool last = i + 1 == part.chords.size();
            const std::string& pattern = last && !part.fill.empty() ? part.fill : part.drums;
            SoundSynth::Mix(out, drumBar(pattern), 1.0f, (firstBar + i) * barFrames, true);
        }
        // Every part opens with a soft cymbal; the first one's tail is what the loop's
        // last fill runs into.
        SoundSynth::Mix(out, cymbal, 0.08f, firstBar * barFrames, true);
        firstBar += part.chords.size();
    }

    if (score.echoBeats > 0.0f) {
        // The copy is needed because the echo is added to the buffer it is taken from; without it
        // the repeat could pick up its own output. It gives a single repeat at 0.22.
        const Buffer dry = out;
        SoundSynth::Mix(out, dry, 0.22f, notes.FrameOf(score.echoBeats), true);
    }
    // Runs after the echo so that the repeat is softened too.
    if (score.lowPassHz > 0.0f) s_.LowPass(out, score.lowPassHz, true);
    return out;
}
