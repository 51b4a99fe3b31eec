/*
 * Builds the game's named clips: effects and synthesised voices from the recipes in Kit, music
 * from scores, and spoken words from recordings where the voice folder has them. The constructor
 * walks the recipe table and registers a deferred clip per row, whose function makes the samples
 * later. That function ends in Finish, which softens the edges of one-shots, sets the loudness and
 * converts to 16 bits. The deferred clips share one Studio, which therefore outlives the
 * constructor. Looping, loudness group and mix role are looked up by name, so a new sound may need
 * an entry in those lists as well as a recipe.
 */
#include "core/sound_bank.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

#include "core/loudness.h"
#include "core/music_score.h"
#include "core/music_synth.h"
#include "core/sound_synth.h"
#include "core/voice_recordings.h"

namespace {

using Buffer = SoundSynth::Buffer;
using Wave = SoundSynth::Wave;
using Adsr = SoundSynth::Adsr;
using P = SoundSynth::Point;
using Formants = SoundSynth::Formants;

// The highest peak a clip may reach on its way to its loudness: the master limiter takes
// care of several sounds at once.
const float kPeak = SoundSynth::DbToGain(-1.0f);
// Crashes and blasts stay softer: this game is for small children.
const float kSoftPeak = SoundSynth::DbToGain(-7.0f);

// These strings are lookup keys and must match the recipe table letter for letter, odd spellings
// included. The size is written out: with fewer entries than that, the rest would be null
// pointers, from which SlotNames would try to build strings.
constexpr std::array<const char*, 49> kSlotNames = {
    "Music3",
    "ClosePopup",
    "Popupsound",
    "ButtonClick",
    "PlayClickSound",
    "LiftUpSound",
    "LiftDownSound",
    "ItemPick",
    "ItemDrop",
    "ItemMiss",
    "TruckMove",
    "HooterSound",
    "TruckSkidSound",
    "WorkingCompleteSound",
    "TruckIdle",
    "Nice",
    "Switch",
    "WaterSound",
    "ShutterSound",
    "FireSound",
    "ZoomIn",
    "ZoomOut",
    "LadderMove",
    "LadderDown",
    "KidMaonSound",
    "KidMaonSound1",
    "KidMaonSound2",
    "completedSound",
    "DoorOpen",
    "AeroplanSound",
    "BlastSound",
    "HitSound",
    "HelicopterSound",
    "HelicopterDoorSound",
    "WaterFillSound",
    "WaterDropSound",
    "LadderDropSound",
    "Fire2Sound",
    "WaterBaotSound",
    "waterSplashSound",
    "TubeDropSound",
    "RescueTubeSound",
    "WaterShowerSound",
    "AmbulanceStopSound",
    "AmbulanceStartSound",
    "TowTruckMotorSound",
    "PlaneMoving",
    "PlaneCrashSound",
    "WashItemWorkingComplete",
};

// A name listed here skips the edge fade in Finish, so its samples must already join end to start.
// It also falls into the Background group, unless it is music or a voice.
constexpr std::array<const char*, 23> kLoops = {
    "Music3",           "TruckMove",       "HooterSound",    "TruckIdle",      "WaterSound", "FireSound",
    "LadderDown",       "HelicopterSound", "WaterFillSound", "WaterDropSound", "Fire2Sound", "WaterBaotSound",
    "WaterShowerSound", "PlaneMoving",     "MenuMusic",      "StageMusic",     "WashMusic",  "FoamSound",
    "BrushSound",       "DryerSound",      "SpraySound",     "WaxSound",       "BuffSound",
};

// GroupOf looks here before it looks at the loops, since the looping pieces would otherwise be
// levelled as background.
constexpr std::array<const char*, 5> kMusic = {"Music3", "MenuMusic", "StageMusic", "WashMusic", "MissionMusic"};

// Praise and rewards: music and beds dip while they sound.
constexpr std::array<const char*, 9> kCues = {"Nice",           "cool",          "Good",
                                              "Yeah",           "LetsGo",        "completedSound",
                                              "WorkingCompleteSound", "WashItemWorkingComplete", "Popupsound"};

// One side of the comparison is a std::string, so the text is compared and not the pointers.
bool In(const auto& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A child's vowels: adult formants raised by about a sixth.
Formants Vowel(char v) {
    constexpr float kChild = 1.18f;
    // The neutral vowel that an unlisted letter falls back to.
    Formants f{500.0f, 1500.0f, 2500.0f};
    switch (v) {
        case 'a':
            f = {800.0f, 1250.0f, 2600.0f};
            break;
        case 'A':
            f = {700.0f, 1750.0f, 2600.0f};
            break;  // the "a" of "yeah"
        case 'e':
            f = {520.0f, 1900.0f, 2600.0f};
            break;
        case 'i':
            f = {300.0f, 2300.0f, 3000.0f};
            break;
        case 'o':
            f = {480.0f, 850.0f, 2500.0f};
            break;
        case 'u':
            f = {340.0f, 800.0f, 2300.0f};
            break;
        case 'l':
            f = {360.0f, 1100.0f, 2500.0f};
            break;
        case 'n':
            f = {300.0f, 1600.0f, 2600.0f};
            break;
        default:
            break;
    }
    // For 'a' this gives 944, 1475 and 3068 Hz.
    return {f.f1 * kChild, f.f2 * kChild, f.f3 * kChild};
}

// Recorded words some recipes mix in, by what they say; a word missing here is synthesised.
using Words = std::map<std::string, Buffer>;

// The recipes. Each returns raw samples; the bank normalises them afterwards.
class Kit {
public:
    // Both arguments are kept by reference, so they must outlive the Kit; Studio holds the three
    // together.
    Kit(const SoundSynth& synth, const Words& words) : s_(synth), words_(words) {}

    std::size_t F(float seconds) const { return s_.Frames(seconds); }
    Buffer Silence(float seconds) const { return Buffer(F(seconds)); }
    // Takes the start in seconds where Mix wants frames. With wrap set, whatever runs past the end
    // goes on at the start, which is what loops need.
    void Put(Buffer& into, const Buffer& from, float gain, float seconds, bool wrap = false) const {
        SoundSynth::Mix(into, from, gain, F(seconds), wrap);
    }

    // Basis of the thuds and knocks: a tone that slides from one pitch to the other, with a 2 ms
    // attack so that it does not start with a step, and then a quick decay.
    Buffer Hit(Wave wave, float seconds, float fromHz, float toHz, float halfLife) const {
        Buffer b = s_.Tone(wave, seconds, fromHz, toHz);
        s_.Strike(b, 0.002f, halfLife);
        return b;
    }

    // Inharmonic partials make a glockenspiel-like bell.
    Buffer Bell(float hz, float seconds) const {
        Buffer b = Silence(seconds);
        // Each row holds a frequency ratio, a level and a factor on the ringing time, so the
        // higher partials are weaker and die sooner. A bell of 1 s gets 0.18, 0.081 and 0.045 s.
        constexpr std::array<std::array<float, 3>, 3> kPartials = {
            {{1.0f, 1.0f, 1.0f}, {2.76f, 0.3f, 0.45f}, {5.4f, 0.12f, 0.25f}}};
        for (const auto& p : kPartials) {
            // Partials near half the sample rate, or above it, would fold back as false tones. The
            // 5.4 partial, for example, is left out once hz exceeds a twelfth of the sample rate.
            if (hz * p[0] > 0.45f * static_cast<float>(s_.sampleRate())) continue;
            s_.Ring(b, 0, b.size(), hz * p[0], p[1], seconds * 0.18f * p[2]);
        }
        return b;
    }

    Buffer Burst(float seconds, std::uint32_t seed, float highPassHz, float lowPassHz, float halfLife) const {
        Buffer b = s_.WhiteNoise(seconds, seed);
        // A cutoff of zero means that this filter is not applied.
        if (highPassHz > 0.0f) s_.HighPass(b, highPassHz);
        if (lowPassHz > 0.0f) s_.LowPass(b, lowPassHz);
        s_.Strike(b, 0.001f, halfLife);
        return b;
    }

    // A few milliseconds of bright noise give the tick, and a short sine that falls to 0.8 of hz
    // gives it a pitch. Callers vary the seed so that neighbouring clicks differ.
    Buffer Click(std::uint32_t seed, float hz) const {
        Buffer b = Burst(0.03f, seed, 1500.0f, 0.0f, 0.004f);
        SoundSynth::Mix(b, Hit(Wave::Sine, 0.03f, hz, hz * 0.8f, 0.006f), 0.6f);
        return b;
    }

    Buffer Bubble(float fromHz, float toHz, float seconds) const {
        Buffer b = s_.Tone(Wave::Sine, seconds, fromHz, toHz);
        // The times scale with the length, so short and long bubbles keep the same shape: at 0.05
        // s the decay takes 15 ms and the release 25 ms.
        s_.Envelope(b, {0.002f, seconds * 0.3f, 0.5f, seconds * 0.5f});
        return b;
    }

    // White noise of exactly `seconds` that repeats seamlessly.
    Buffer NoiseLoop(float seconds, std::uint32_t seed) const {
        // The extra tenth of a second is the material that CloseLoop uses up to join the end to
        // the start. The result has F(seconds) frames, the same as a tone loop of that length, so
        // the two can be mixed over their whole length.
        const std::size_t overlap = F(0.1f);
        Buffer b = s_.NoiseFrames(F(seconds) + overlap, seed);
        SoundSynth::CloseLoop(b, overlap);
        return b;
    }

    // Copies of `grain` at seeded random places, wrapping round the end of `into`.
    void Scatter(Buffer& into, const Buffer& grain, int count, std::uint32_t seed, float minGain, float maxGain) const {
        SoundSynth::Noise rng(seed);
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(rng.Unit() * static_cast<float>(into.size()));
            SoundSynth::Mix(into, grain, minGain + (maxGain - minGain) * rng.Unit(), at, true);
        }
    }

    // Short bursts filtered to a crackle, scattered over a loop.
    void Crackle(Buffer& into, int count, std::uint32_t seed, float centreHz, float gain) const {
        // The pops go into a buffer of their own, so that the band-pass shapes them without
        // touching what is already in into. That buffer must not be empty, because positions are
        // taken modulo its size.
        Buffer pops(into.size());
        SoundSynth::Noise rng(seed);
        for (int i = 0; i < count; ++i) {
            const auto at = static_cast<std::size_t>(rng.Unit() * static_cast<float>(pops.size()));
            const float level = 0.3f + 0.7f * rng.Unit();
            // A pop is six noise samples, and the modulo carries one that starts near the end over
            // to the beginning of the loop. Position, level and samples are drawn from the same
            // generator in turn, so reordering the draws changes the sound of a given seed.
            for (std::size_t k = 0; k < 6; ++k) pops[(at + k) % pops.size()] += level * rng.Next();
        }
        s_.BandPass(pops, centreHz, 1.5f, true);
        SoundSynth::Mix(into, pops, gain);
    }

    // A saw with a square an octave below it, filtered twice for a steeper cut. For a seamless
    // loop the pitch curve has to end on the value it starts with, and throbHz times the length
    // should be a whole number: 12 Hz over 2 s makes 24 swings. A throbDepth of zero leaves the
    // throb out.
    Buffer Motor(std::size_t frames, const std::vector<P>& hz, float lowPassHz, float throbHz, float throbDepth) const {
        Buffer b = s_.LoopTone(Wave::Saw, frames, hz);
        std::vector<P> sub = hz;
        for (auto& p : sub) p.value *= 0.5f;
        SoundSynth::Mix(b, s_.LoopTone(Wave::Square, frames, sub), 0.35f);
        s_.LowPass(b, lowPassHz, true);
        s_.LowPass(b, lowPassHz, true);
        if (throbDepth > 0.0f) s_.Tremolo(b, throbHz, throbDepth);
        return b;
    }

    Buffer Say(const SoundSynth::Voice& voice) const { return s_.Speak(voice); }

    // The recorded word from `at` on, as loud as its synthesised stand-in, or the stand-in.
    Buffer Recorded(const std::string& word, float at, Buffer standIn) const {
        const auto it = words_.find(word);
        if (it == words_.end()) return standIn;
        const float gain = Rms(standIn, F(at)) / std::max(Rms(it->second, 0), 1e-6f);
        Buffer b = Silence(at);
        for (float v : it->second) b.push_back(v * gain);
        return b;
    }

    Buffer Hiss(float seconds, std::uint32_t seed) const {
        Buffer b = s_.WhiteNoise(seconds, seed);
        // Two passes make the cut steeper, leaving the sharp top end that the cheers use as an
        // "s".
        s_.HighPass(b, 3500.0f);
        s_.HighPass(b, 3500.0f);
        s_.Envelope(b, {seconds * 0.3f, 0.0f, 1.0f, seconds * 0.6f});
        return b;
    }

    // ---- interface sounds ----

    Buffer ButtonClick() const {
        Buffer b = Hit(Wave::Sine, 0.08f, 1400.0f, 650.0f, 0.012f);
        // Ten milliseconds of noise sharpen the start of the falling tone.
        Put(b, Burst(0.01f, 11, 2000.0f, 0.0f, 0.002f), 0.25f, 0.0f);
        return b;
    }

    // The pitch rises for an opening popup, with a quiet triangle an octave above for brightness;
    // ClosePopup has the same build with the pitch falling.
    Buffer Popupsound() const {
        Buffer b = s_.Tone(Wave::Sine, 0.2f, 380.0f, 1050.0f);
        SoundSynth::Mix(b, s_.Tone(Wave::Triangle, 0.2f, 760.0f, 2100.0f), 0.15f);
        s_.Envelope(b, {0.005f, 0.06f, 0.6f, 0.09f});
        return b;
    }

    Buffer ClosePopup() const {
        Buffer b = s_.Tone(Wave::Sine, 0.2f, 950.0f, 330.0f);
        SoundSynth::Mix(b, s_.Tone(Wave::Triangle, 0.2f, 1900.0f, 660.0f), 0.12f);
        s_.Envelope(b, {0.004f, 0.05f, 0.55f, 0.1f});
        return b;
    }

    Buffer PlayClickSound() const {
        Buffer b = Silence(0.34f);
        const Adsr env{0.004f, 0.04f, 0.6f, 0.08f};
        // Two notes a fifth apart. The second starts at 0.1 s, before the first ends at 0.13 s, so
        // there is no gap, and it ends at 0.34 s, exactly the length of the buffer.
        s_.Sequence(b, {{0.0f, 0.13f, SoundSynth::NoteHz(84)}, {0.1f, 0.24f, SoundSynth::NoteHz(91)}}, Wave::Triangle,
                    env, 0.8f);
        Put(b, Click(12, 2400.0f), 0.3f, 0.0f);
        return b;
    }

    Buffer SelectSound() const {
        Buffer b = Silence(0.45f);
        Put(b, Bell(SoundSynth::NoteHz(91), 0.35f), 0.8f, 0.0f);
        // The second bell enters while the first still rings and ends at 0.43 s, just inside the
        // buffer.
        Put(b, Bell(SoundSynth::NoteHz(98), 0.35f), 0.7f, 0.08f);
        return b;
    }

    Buffer ItemPick() const {
        // The filtered square gives the sound some body, and the sine on the same glide keeps the
        // pitch clear.
        Buffer b = s_.Tone(Wave::Square, 0.14f, 520.0f, 1100.0f);
        s_.LowPass(b, 2500.0f);
        SoundSynth::Mix(b, s_.Tone(Wave::Sine, 0.14f, 520.0f, 1100.0f), 0.8f);
        s_.Envelope(b, {0.004f, 0.04f, 0.7f, 0.06f});
        return b;
    }

    Buffer ItemDrop() const {
        Buffer b = Silence(0.65f);
        // The thud of the landing comes first, and two bells follow so closely that they blend
        // with it as a small reward.
        Put(b, Hit(Wave::Sine, 0.14f, 190.0f, 60.0f, 0.03f), 1.0f, 0.0f);
        Put(b, Bell(SoundSynth::NoteHz(88), 0.6f), 0.6f, 0.02f);
        Put(b, Bell(SoundSynth::NoteHz(95), 0.5f), 0.3f, 0.07f);
        return b;
    }

    // A cartoon "boing" falling with a wobble: a miss should sound funny, not wrong.
    Buffer ItemMiss() const {
        constexpr float kLength = 0.5f;
        std::vector<P> hz;
        // The 61 points lie about 8 ms apart, which gives each swing of the 11 Hz wobble about
        // eleven points, enough for a smooth curve.
        for (int i = 0; i <= 60; ++i) {
            const float t = kLength * static_cast<float>(i) / 60.0f;
            // Falls by equal ratios in equal times, which the ear hears as an even slide: halfway
            // the pitch is about 314 Hz, not the 355 Hz of a straight line.
            const float glide = 520.0f * std::pow(190.0f / 520.0f, t / kLength);
            hz.push_back({t, glide * (1.0f + 0.07f * std::sin(2.0f * 3.14159265f * 11.0f * t))});
        }
        Buffer b = s_.Tone(Wave::Triangle, kLength, hz);
        s_.LowPass(b, 1800.0f);
        s_.Envelope(b, {0.005f, 0.1f, 0.6f, 0.22f});
        return b;
    }

    Buffer Switch() const {
        Buffer b = Silence(0.12f);
        Put(b, Click(21, 2000.0f), 1.0f, 0.0f);
        Put(b, Click(22, 1600.0f), 0.7f, 0.05f);
        return b;
    }

    // ---- machines and vehicles ----

    Buffer Lift(float fromHz, float toHz, bool clunk) const {
        const std::size_t frames = F(1.6f);
        Buffer b = Motor(frames, {{0.0f, fromHz}, {1.6f, toHz}}, 700.0f, 15.0f, 0.3f);
        // The pitch does not come back to where it began, so this is no loop, and the fades to
        // zero at both ends hide that. The clunk is added after them, or it would be faded along
        // with the motor.
        s_.Shape(b, {{0.0f, 0.0f}, {0.15f, 1.0f}, {1.3f, 1.0f}, {1.6f, 0.0f}});
        if (clunk) Put(b, Hit(Wave::Sine, 0.2f, 150.0f, 60.0f, 0.04f), 1.2f, 1.35f);
        return b;
    }

    Buffer TruckIdle() const {
        const std::size_t frames = F(2.0f);
        // The pitch wanders a little and returns to 48 Hz at the end, so the engine sounds uneven
        // without a jump at the seam.
        Buffer b = Motor(frames, {{0.0f, 48.0f}, {0.7f, 49.5f}, {1.4f, 47.0f}, {2.0f, 48.0f}}, 220.0f, 12.0f, 0.45f);
        Buffer rumble = NoiseLoop(2.0f, 31);
        s_.LowPass(rumble, 160.0f, true);
        s_.LowPass(rumble, 160.0f, true);
        SoundSynth::Mix(b, rumble, 1.2f);
        return b;
    }

    Buffer TruckMove() const {
        const std::size_t frames = F(2.0f);
        Buffer b = Motor(frames, {{0.0f, 82.0f}, {1.0f, 88.0f}, {2.0f, 82.0f}}, 450.0f, 20.0f, 0.3f);
        Buffer road = NoiseLoop(2.0f, 32);
        s_.LowPass(road, 500.0f, true);
        // Six swings of 3 Hz fit into the two seconds, so the road noise closes like the motor
        // does.
        s_.Tremolo(road, 3.0f, 0.3f);
        SoundSynth::Mix(b, road, 0.5f);
        return b;
    }

    // Hi-lo siren with short glides, so the tone change has no step.
    Buffer HooterSound() const {
        // Two high-low cycles of one second each fill the loop. The 770 Hz at both ends is the
        // midpoint of 660 and 880, so a change to either tone means changing both ends too.
        const std::size_t frames = F(2.0f);
        // The loop starts and ends halfway up the glide back to the high tone.
        const std::vector<P> hz = {{0.0f, 770.0f},  {0.04f, 880.0f}, {0.46f, 880.0f}, {0.54f, 660.0f}, {0.96f, 660.0f},
                                   {1.04f, 880.0f}, {1.46f, 880.0f}, {1.54f, 660.0f}, {1.96f, 660.0f}, {2.0f, 770.0f}};
        Buffer b = s_.LoopTone(Wave::Triangle, frames, hz);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Square, frames, hz), 0.18f);
        s_.LowPass(b, 2500.0f, true);
        return b;
    }

    Buffer TruckSkidSound() const {
        Buffer b = s_.WhiteNoise(0.7f, 41);
        // The narrow band makes the noise screech, and the falling triangle below adds the squeal
        // of a definite pitch.
        s_.BandPass(b, 1800.0f, 2.5f);
        SoundSynth::Mix(b, s_.Tone(Wave::Triangle, 0.7f, 1150.0f, 850.0f), 0.25f);
        s_.Shape(b, {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.4f, 0.8f}, {0.7f, 0.0f}});
        return b;
    }

    Buffer ShutterSound() const {
        Buffer b = s_.WhiteNoise(0.9f, 51);
        s_.BandPass(b, 1200.0f, 1.5f);
        // Twenty-eight deep dips a second break the noise into a rattle.
        s_.Tremolo(b, 28.0f, 0.9f, Wave::Triangle);
        s_.Shape(b, {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.7f, 0.8f}, {0.8f, 0.0f}});
        // The closing thud lands while the rattle fades out between 0.7 and 0.8 s. It is added
        // after the shaping, which would otherwise silence it.
        Put(b, Hit(Wave::Sine, 0.12f, 160.0f, 70.0f, 0.03f), 1.5f, 0.76f);
        return b;
    }

    Buffer Zoom(bool in) const {
        constexpr float kLength = 0.45f;
        Buffer b = s_.WhiteNoise(kLength, in ? 61u : 62u);
        // Zooming in opens the filter and raises the tone, and zooming out runs both backwards, so
        // the two clips sound like opposites.
        s_.LowPassSweep(b, in ? std::vector<P>{{0.0f, 300.0f}, {kLength, 4500.0f}}
                              : std::vector<P>{{0.0f, 4500.0f}, {kLength, 300.0f}});
        const Buffer tone = s_.Tone(Wave::Sine, kLength, in ? 300.0f : 900.0f, in ? 900.0f : 300.0f);
        SoundSynth::Mix(b, tone, 0.25f);
        s_.Shape(b, {{0.0f, 0.0f}, {0.2f, 1.0f}, {kLength, 0.0f}});
        return b;
    }

    Buffer LadderMove() const {
        Buffer b = Motor(F(0.75f), {{0.0f, 100.0f}}, 500.0f, 0.0f, 0.0f);
        // The motor is turned down before the clicks are added, so that the rungs stand out. The
        // clicks run from 0.04 to 0.58 s, ahead of the fade at 0.65 s, and each has its own seed.
        for (auto& x : b) x *= 0.3f;
        for (int i = 0; i < 7; ++i)
            Put(b, Click(70u + static_cast<std::uint32_t>(i), 1500.0f), 0.8f, 0.04f + 0.09f * static_cast<float>(i));
        s_.Shape(b, {{0.0f, 0.0f}, {0.03f, 1.0f}, {0.65f, 1.0f}, {0.75f, 0.0f}});
        return b;
    }

    Buffer LadderDown() const {
        const std::size_t frames = F(1.5f);
        Buffer b = Motor(frames, {{0.0f, 120.0f}, {0.75f, 116.0f}, {1.5f, 120.0f}}, 600.0f, 8.0f, 0.3f);
        Buffer tick = Click(81, 1200.0f);
        // Six ticks at 0.25 s fill the loop exactly: the one after 1.25 s would fall on 1.5 s,
        // which is the first tick again. Changing the length or the spacing alone would make the
        // rhythm stumble at the seam.
        for (int i = 0; i < 6; ++i) Put(b, tick, 0.25f, 0.25f * static_cast<float>(i), true);
        return b;
    }

    Buffer DoorOpen() const {
        Buffer b = Silence(0.45f);
        Put(b, Click(91, 2000.0f), 0.8f, 0.0f);
        Put(b, Hit(Wave::Sine, 0.2f, 140.0f, 70.0f, 0.05f), 1.0f, 0.02f);
        Buffer swish = s_.WhiteNoise(0.25f, 92);
        s_.LowPass(swish, 900.0f);
        // A slow rise with no sharp start makes the noise a swish of air; it ends at 0.4 s, inside
        // the buffer.
        s_.Envelope(swish, {0.08f, 0.0f, 1.0f, 0.15f});
        Put(b, swish, 0.5f, 0.15f);
        return b;
    }

    Buffer HelicopterDoorSound() const {
        Buffer b = s_.WhiteNoise(0.6f, 101);
        s_.BandPass(b, 1500.0f, 1.0f);
        // The sliding noise reaches zero at 0.42 s, the moment at which the latch click and the
        // thud land.
        s_.Shape(b, {{0.0f, 0.0f}, {0.1f, 0.6f}, {0.38f, 0.6f}, {0.42f, 0.0f}});
        Put(b, Click(102, 1800.0f), 1.0f, 0.42f);
        Put(b, Hit(Wave::Sine, 0.15f, 180.0f, 80.0f, 0.03f), 0.9f, 0.42f);
        return b;
    }

    // Rotor blades chop twelve times a second over a soft turbine whine.
    Buffer HelicopterSound() const {
        const std::size_t frames = F(1.0f);
        Buffer b(frames);
        Buffer chop = Burst(0.08f, 111, 0.0f, 450.0f, 0.018f);
        SoundSynth::Mix(chop, Hit(Wave::Sine, 0.08f, 90.0f, 60.0f, 0.02f), 0.8f);
        // The chops are 0.08 s long and start every 0.083 s, so they hardly leave a gap. Alternate
        // ones are softer, and because their number is even the pattern goes on unbroken across
        // the seam.
        for (int i = 0; i < 12; ++i) Put(b, chop, i % 2 == 0 ? 1.0f : 0.85f, static_cast<float>(i) / 12.0f, true);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Sine, frames, {{0.0f, 880.0f}}), 0.04f);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Sine, frames, {{0.0f, 55.0f}}), 0.15f);
        return b;
    }

    Buffer AeroplanSound() const {
        constexpr float kLength = 2.5f;
        Buffer b = s_.Tone(Wave::Saw, kLength, 230.0f, 160.0f);
        s_.LowPass(b, 1200.0f);
        s_.Tremolo(b, 30.0f, 0.25f);
        Buffer air = s_.WhiteNoise(kLength, 121);
        // The filter is widest at 1.2 s, the same moment at which the shape below is loudest, so
        // the plane seems to pass by.
        s_.LowPassSweep(air, {{0.0f, 500.0f}, {1.2f, 3500.0f}, {kLength, 500.0f}});
        SoundSynth::Mix(b, air, 1.2f);
        s_.Shape(b, {{0.0f, 0.0f}, {1.2f, 1.0f}, {kLength, 0.0f}});
        return b;
    }

    Buffer PlaneMoving() const {
        const std::size_t frames = F(2.0f);
        Buffer b = s_.LoopTone(Wave::Saw, frames, {{0.0f, 110.0f}, {1.0f, 113.0f}, {2.0f, 110.0f}});
        // The second saw keeps to 1.5 times the first at each point, a fifth above it: 165 over
        // 110 and 169.5 over 113.
        SoundSynth::Mix(b, s_.LoopTone(Wave::Saw, frames, {{0.0f, 165.0f}, {1.0f, 169.5f}, {2.0f, 165.0f}}), 0.5f);
        s_.LowPass(b, 900.0f, true);
        s_.Tremolo(b, 25.0f, 0.3f);
        Buffer air = NoiseLoop(2.0f, 131);
        s_.LowPass(air, 2000.0f, true);
        SoundSynth::Mix(b, air, 0.3f);
        return b;
    }

    Buffer AmbulanceStopSound() const {
        constexpr float kLength = 0.9f;
        Buffer b = s_.Tone(Wave::Saw, kLength, 95.0f, 55.0f);
        s_.LowPass(b, 500.0f);
        s_.Shape(b, {{0.0f, 0.0f}, {0.05f, 1.0f}, {kLength, 0.0f}});
        Buffer hiss = s_.WhiteNoise(kLength, 141);
        s_.HighPass(hiss, 2500.0f);
        // The hiss stays silent until 0.35 s, so the slowing engine is heard first and the release
        // of air after it.
        s_.Shape(hiss, {{0.0f, 0.0f}, {0.35f, 0.0f}, {0.4f, 0.5f}, {kLength, 0.0f}});
        SoundSynth::Mix(b, hiss, 1.0f);
        return b;
    }

    Buffer AmbulanceStartSound() const {
        constexpr float kLength = 1.6f;
        // The pitch stays low while the starter turns, dips slightly as the engine catches, then
        // climbs to 95 Hz.
        Buffer b = s_.Tone(Wave::Saw, kLength, {{0.0f, 60.0f}, {0.5f, 60.0f}, {0.7f, 55.0f}, {1.6f, 95.0f}});
        s_.LowPass(b, 500.0f);
        Buffer crank = Silence(kLength);
        Buffer chug = Burst(0.1f, 151, 0.0f, 600.0f, 0.03f);
        // The four chugs start 0.13 s apart and the last ends at 0.49 s, just before the shape
        // below rises from half to full level.
        for (int i = 0; i < 4; ++i) Put(crank, chug, 0.8f, 0.13f * static_cast<float>(i));
        SoundSynth::Mix(b, crank, 1.0f);
        s_.Tremolo(b, 20.0f, 0.3f);
        s_.Shape(b, {{0.0f, 0.0f}, {0.02f, 0.5f}, {0.5f, 0.5f}, {0.65f, 1.0f}, {1.3f, 1.0f}, {kLength, 0.0f}});
        return b;
    }

    Buffer TowTruckMotorSound() const {
        constexpr float kLength = 1.5f;
        Buffer b = s_.Tone(Wave::Saw, kLength, 130.0f, 170.0f);
        SoundSynth::Mix(b, s_.Tone(Wave::Square, kLength, 65.0f, 85.0f), 0.3f);
        s_.LowPass(b, 900.0f);
        s_.Tremolo(b, 14.0f, 0.35f);
        Buffer tick = Click(161, 1400.0f);
        // The ticks fall every 0.1 s up to 1.3 s, so the last one already lies in the fade that
        // starts at 1.25 s. They go in before the shaping and fade with the motor.
        for (int i = 0; i < 14; ++i) Put(b, tick, 0.2f, 0.1f * static_cast<float>(i));
        s_.Shape(b, {{0.0f, 0.0f}, {0.1f, 1.0f}, {1.25f, 1.0f}, {kLength, 0.0f}});
        return b;
    }

    // ---- water and fire ----

    Buffer WaterSound() const {
        Buffer b = NoiseLoop(2.0f, 171);
        // The filter calls pass true because this is a loop: the filtered noise has to join up at
        // the seam as the raw noise does.
        s_.HighPass(b, 800.0f, true);
        s_.LowPass(b, 5000.0f, true);
        s_.Tremolo(b, 7.0f, 0.25f);
        return b;
    }

    Buffer WaterShowerSound() const {
        Buffer b = NoiseLoop(2.0f, 181);
        s_.HighPass(b, 2000.0f, true);
        s_.LowPass(b, 8000.0f, true);
        s_.Tremolo(b, 3.0f, 0.15f);
        // The crackle adds single drops over the steady rush, about 60 a second.
        Crackle(b, 120, 182, 3000.0f, 0.6f);
        return b;
    }

    Buffer WaterDropSound() const {
        Buffer b = NoiseLoop(2.0f, 191);
        s_.LowPass(b, 1200.0f, true);
        // A second seed gives noise unrelated to the first layer, so the two add up as separate
        // textures.
        Buffer low = NoiseLoop(2.0f, 192);
        s_.BandPass(low, 400.0f, 1.2f, true);
        SoundSynth::Mix(b, low, 1.5f);
        s_.Tremolo(b, 5.0f, 0.3f);
        return b;
    }

    Buffer WaterFillSound() const {
        Buffer b = NoiseLoop(2.0f, 201);
        s_.LowPass(b, 600.0f, true);
        SoundSynth::Noise rng(202);
        for (int i = 0; i < 22; ++i) {
            const float from = 300.0f + 500.0f * rng.Unit();
            const auto at = static_cast<std::size_t>(rng.Unit() * static_cast<float>(b.size()));
            // Each bubble rises to 2.2 times its starting pitch, the way a filling vessel gurgles.
            // One that begins near the end wraps to the start, so none is cut off at the seam.
            SoundSynth::Mix(b, Bubble(from, from * 2.2f, 0.05f), 0.5f, at, true);
        }
        return b;
    }

    // ---- the filling station ----

    // The pump button going down and the pump catching: a soft thud, then a clack.
    Buffer PumpSound() const {
        Buffer b = Silence(0.45f);
        // Thud, clack and a duller knock enter at 0, 0.12 and 0.2 s, in the order in which the
        // mechanism moves.
        Put(b, Hit(Wave::Sine, 0.2f, 140.0f, 70.0f, 0.05f), 1.0f, 0.0f);
        Put(b, Click(471, 1200.0f), 0.8f, 0.12f);
        Put(b, Hit(Wave::Triangle, 0.16f, 260.0f, 180.0f, 0.04f), 0.5f, 0.2f);
        return b;
    }

    // Glug, glug: a handful of falling bubbles over a low gurgle.
    Buffer LiquidSound() const {
        Buffer noise = NoiseLoop(1.4f, 481);
        s_.LowPass(noise, 500.0f, true);
        Buffer b = Silence(1.4f);
        Put(b, noise, 0.3f, 0.0f);
        constexpr std::array<float, 6> kGlugs{0.0f, 0.22f, 0.42f, 0.66f, 0.88f, 1.1f};
        for (std::size_t i = 0; i < kGlugs.size(); ++i) {
            // Each glug starts 30 Hz lower than the one before, from 420 down to 270 Hz, and falls
            // to 0.45 of its start. The uneven gaps in the table above keep it from sounding like
            // a machine.
            const float from = 420.0f - 30.0f * static_cast<float>(i);
            Put(b, Bubble(from, from * 0.45f, 0.18f), 0.9f, kGlugs[i]);
        }
        // The gurgle comes from loop noise and would begin and end abruptly; this fades it, since
        // the clip plays once.
        s_.Shape(b, {{0.0f, 0.0f}, {0.05f, 1.0f}, {1.2f, 1.0f}, {1.4f, 0.0f}});
        return b;
    }

    // The gauge ticking up: three quick rising beeps.
    Buffer MeterSound() const {
        Buffer b = Silence(0.5f);
        // The beeps start at 700, 880 and 1060 Hz and each climbs by 60 Hz. They last 0.08 s and
        // start 0.12 s apart, which leaves a short gap between them.
        for (int i = 0; i < 3; ++i) {
            Buffer beep = s_.Tone(Wave::Square, 0.08f, 700.0f + 180.0f * static_cast<float>(i),
                                  760.0f + 180.0f * static_cast<float>(i));
            s_.LowPass(beep, 2400.0f);
            s_.Envelope(beep, {0.004f, 0.02f, 0.6f, 0.03f});
            Put(b, beep, 0.7f, 0.12f * static_cast<float>(i));
        }
        return b;
    }

    Buffer WaterBaotSound() const {
        const std::size_t frames = F(2.0f);
        Buffer b = Motor(frames, {{0.0f, 60.0f}}, 350.0f, 10.0f, 0.7f);
        Buffer wash = NoiseLoop(2.0f, 211);
        s_.LowPass(wash, 900.0f, true);
        // One slow swell a second, against the ten quick throbs of the motor, sounds like waves
        // passing along the hull.
        s_.Tremolo(wash, 1.0f, 0.4f);
        SoundSynth::Mix(b, wash, 0.8f);
        return b;
    }

    // Also uses seed + 1 and seed + 2, so two fires need seeds at least three apart to stay
    // unrelated. A throbHz of zero gives a steady roar; otherwise it should make whole swings in
    // the 3 s loop, as 2 Hz does with six.
    Buffer Fire(std::uint32_t seed, float roarHz, float throbHz, int crackles, float crackleHz) const {
        Buffer b = NoiseLoop(3.0f, seed);
        s_.LowPass(b, roarHz, true);
        s_.LowPass(b, roarHz, true);
        // Two low-pass passes take away much of the noise's level. The boost comes before hiss and
        // crackle are mixed in, so their gains are relative to the raised roar.
        for (auto& x : b) x *= 3.0f;
        if (throbHz > 0.0f) s_.Tremolo(b, throbHz, 0.35f);
        Buffer hiss = NoiseLoop(3.0f, seed + 1);
        s_.HighPass(hiss, 3000.0f, true);
        SoundSynth::Mix(b, hiss, 0.06f);
        Crackle(b, crackles, seed + 2, crackleHz, 1.2f);
        return b;
    }

    Buffer Splash(std::uint32_t seed, float seconds) const {
        Buffer b = s_.WhiteNoise(seconds, seed);
        s_.LowPassSweep(b, {{0.0f, 6000.0f}, {seconds, 500.0f}});
        s_.Strike(b, 0.005f, seconds * 0.22f);
        SoundSynth::Noise rng(seed + 1);
        for (int i = 0; i < 6; ++i) {
            const float from = 500.0f + 600.0f * rng.Unit();
            // Drops start between 0.1 s and 0.1 s before the end, so their 0.06 s fit inside: for
            // a splash of 0.35 s the latest ends at 0.31 s. The length must be above 0.2 s for
            // that range to hold.
            Put(b, Bubble(from, from * 1.8f, 0.06f), 0.3f, 0.1f + rng.Unit() * (seconds - 0.2f));
        }
        return b;
    }

    Buffer TubeDropSound() const {
        Buffer b = Silence(0.7f);
        Buffer whistle = s_.Tone(Wave::Triangle, 0.35f, 1200.0f, 500.0f);
        s_.Envelope(whistle, {0.02f, 0.0f, 1.0f, 0.05f});
        Put(b, whistle, 0.4f, 0.0f);
        // The splash starts just before the falling whistle ends at 0.35 s, so the fall runs into
        // the water without a pause.
        Put(b, Splash(221, 0.35f), 0.8f, 0.34f);
        return b;
    }

    Buffer RescueTubeSound() const {
        Buffer b = s_.WhiteNoise(0.5f, 231);
        s_.BandPass(b, 1000.0f, 1.2f);
        s_.Shape(b, {{0.0f, 0.0f}, {0.15f, 0.7f}, {0.3f, 0.0f}});
        Buffer bloop = s_.Tone(Wave::Sine, 0.2f, 300.0f, 750.0f);
        s_.Envelope(bloop, {0.005f, 0.05f, 0.6f, 0.1f});
        // The rising bloop sets in as the rush of air dies away, so the two overlap only briefly.
        Put(b, bloop, 1.0f, 0.25f);
        return b;
    }

    // ---- crashes, all gentle ----

    Buffer BlastSound() const {
        Buffer b = Hit(Wave::Sine, 1.0f, 110.0f, 35.0f, 0.12f);
        Buffer noise = s_.WhiteNoise(1.0f, 241);
        // Closing the filter within 0.6 s takes away the sharp part quickly and leaves a low
        // rumble under the sine.
        s_.LowPassSweep(noise, {{0.0f, 2000.0f}, {0.6f, 200.0f}});
        s_.Strike(noise, 0.003f, 0.14f);
        SoundSynth::Mix(b, noise, 1.2f);
        return b;
    }

    Buffer HitSound() const {
        Buffer b = Hit(Wave::Sine, 0.5f, 160.0f, 60.0f, 0.05f);
        SoundSynth::Mix(b, Burst(0.5f, 251, 300.0f, 2500.0f, 0.05f), 0.8f);
        // These two tones hardly change pitch and are not multiples of each other, which gives the
        // dull thud a hint of metal.
        SoundSynth::Mix(b, Hit(Wave::Sine, 0.5f, 420.0f, 410.0f, 0.08f), 0.2f);
        SoundSynth::Mix(b, Hit(Wave::Sine, 0.5f, 1130.0f, 1120.0f, 0.06f), 0.1f);
        return b;
    }

    Buffer PlaneCrashSound() const {
        Buffer b = Silence(1.6f);
        Buffer whistle = s_.Tone(Wave::Triangle, 0.8f, 900.0f, 250.0f);
        s_.Envelope(whistle, {0.1f, 0.0f, 1.0f, 0.05f});
        Put(b, whistle, 0.35f, 0.0f);
        // Enters at 0.78 s, while the whistle is in its last moments, so that fall and impact
        // connect.
        Put(b, BlastSound(), 0.9f, 0.78f);
        // A few light clicks from 0.9 to 1.23 s stand for pieces coming down after the blast.
        for (int i = 0; i < 4; ++i)
            Put(b, Click(261u + static_cast<std::uint32_t>(i), 900.0f), 0.3f, 0.9f + 0.11f * static_cast<float>(i));
        return b;
    }

    Buffer LadderDropSound() const {
        Buffer b = Silence(0.75f);
        // Five clicks drop from 1800 to 1000 Hz by 0.28 s, a clatter that leads into the heavy
        // landing at 0.45 s.
        for (int i = 0; i < 5; ++i)
            Put(b, Click(271u + static_cast<std::uint32_t>(i), 1800.0f - 200.0f * static_cast<float>(i)), 0.6f,
                0.07f * static_cast<float>(i));
        Put(b, Hit(Wave::Sine, 0.25f, 170.0f, 65.0f, 0.05f), 1.0f, 0.45f);
        Put(b, Burst(0.2f, 276, 0.0f, 1200.0f, 0.03f), 0.5f, 0.45f);
        return b;
    }

    // ---- washing tools ----

    Buffer FoamSound() const {
        Buffer b = NoiseLoop(2.0f, 281);
        s_.HighPass(b, 3000.0f, true);
        // The hiss is only a bed here; turning it down first lets the many tiny bubbles carry the
        // sound.
        for (auto& x : b) x *= 0.25f;
        SoundSynth::Noise rng(282);
        for (int i = 0; i < 70; ++i) {
            const float from = 1000.0f + 2000.0f * rng.Unit();
            const auto at = static_cast<std::size_t>(rng.Unit() * static_cast<float>(b.size()));
            SoundSynth::Mix(b, Bubble(from, from * 1.5f, 0.02f), 0.3f + 0.3f * rng.Unit(), at, true);
        }
        return b;
    }

    Buffer BrushSound() const {
        Buffer b = NoiseLoop(2.0f, 291);
        s_.BandPass(b, 3000.0f, 0.8f, true);
        // The deep triangle swing turns steady noise into strokes, eight in each loop.
        s_.Tremolo(b, 4.0f, 0.85f, Wave::Triangle);
        return b;
    }

    Buffer DryerSound() const {
        const std::size_t frames = F(2.0f);
        Buffer b = NoiseLoop(2.0f, 301);
        s_.LowPass(b, 1500.0f, true);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Sine, frames, {{0.0f, 120.0f}}), 0.15f);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Sine, frames, {{0.0f, 240.0f}}), 0.05f);
        // One swing takes the full 2 s of the loop, so any slower rate would leave a step at the
        // seam.
        s_.Tremolo(b, 0.5f, 0.1f);
        return b;
    }

    // A fine hiss, as from a spray can.
    Buffer SpraySound() const {
        Buffer b = NoiseLoop(2.0f, 311);
        s_.HighPass(b, 4500.0f, true);
        s_.Tremolo(b, 1.0f, 0.15f);
        return b;
    }

    // Slow squeaky rubbing: a cloth going round and round.
    Buffer WaxSound() const {
        Buffer b = NoiseLoop(2.0f, 321);
        s_.BandPass(b, 1800.0f, 1.5f, true);
        // A slower, rounder swing than the brush has: four soft rubs in each loop.
        s_.Tremolo(b, 2.0f, 0.9f, Wave::Sine);
        return b;
    }

    // The polisher's motor hum under its pad's swish.
    Buffer BuffSound() const {
        const std::size_t frames = F(2.0f);
        Buffer b = NoiseLoop(2.0f, 331);
        s_.LowPass(b, 900.0f, true);
        // The noise is halved before the hum goes in, so the motor can be heard under it. The
        // second tone is an octave above the first.
        for (auto& x : b) x *= 0.5f;
        SoundSynth::Mix(b, s_.LoopTone(Wave::Triangle, frames, {{0.0f, 95.0f}}), 0.3f);
        SoundSynth::Mix(b, s_.LoopTone(Wave::Sine, frames, {{0.0f, 190.0f}}), 0.1f);
        s_.Tremolo(b, 8.0f, 0.3f);
        return b;
    }

    // ---- cheers and voices ----

    Buffer Arpeggio(const std::vector<int>& notes, float step, float ring) const {
        // Each note starts one step after the last and rings for the full ring time. Three notes
        // with a step of 0.09 and a ring of 0.5 give 0.77 s; the last sounds from 0.18 to 0.68 s,
        // so it is not cut.
        Buffer b = Silence(step * static_cast<float>(notes.size()) + ring);
        for (std::size_t i = 0; i < notes.size(); ++i)
            Put(b, Bell(SoundSynth::NoteHz(notes[i]), ring), 0.7f, step * static_cast<float>(i));
        return b;
    }

    Buffer CompletedSound() const {
        Buffer b = Silence(1.7f);
        Buffer brass = Silence(1.7f);
        const Adsr env{0.02f, 0.08f, 0.75f, 0.06f};
        // Three short notes climb a major triad, each overlapping the next by 0.04 s. At 0.36 s
        // the full chord follows with the octave on top, and the bells start together with it.
        s_.Sequence(brass,
                    {{0.0f, 0.16f, SoundSynth::NoteHz(72)},
                     {0.12f, 0.16f, SoundSynth::NoteHz(76)},
                     {0.24f, 0.16f, SoundSynth::NoteHz(79)}},
                    Wave::Saw, env, 0.5f);
        const Adsr chord{0.02f, 0.2f, 0.6f, 0.5f};
        s_.Sequence(brass,
                    {{0.36f, 1.2f, SoundSynth::NoteHz(72)},
                     {0.36f, 1.2f, SoundSynth::NoteHz(76)},
                     {0.36f, 1.2f, SoundSynth::NoteHz(79)},
                     {0.36f, 1.2f, SoundSynth::NoteHz(84)}},
                    Wave::Saw, chord, 0.3f);
        // Filtered once, after both phrases are in the buffer, so that the raw saw waves sound
        // rounder and more like brass.
        s_.LowPass(brass, 2500.0f);
        SoundSynth::Mix(b, brass, 1.0f);
        Put(b, Arpeggio({84, 88, 91, 96}, 0.07f, 0.8f), 0.5f, 0.36f);
        return b;
    }

    // The word starts after at seconds of silence, so the times below are offset by it. That lets
    // callers mix the result from frame zero, whether it is a recording or the synthesised voice.
    // The pitch peaks halfway through and ends at 0.9 of the peak.
    Buffer Yay(float at, float seconds, float low, float high) const {
        SoundSynth::Voice v;
        v.seconds = at + seconds;
        v.pitch = {{at, low}, {at + seconds * 0.5f, high}, {at + seconds, high * 0.9f}};
        v.loudness = {{at, 0.0f}, {at + 0.05f, 1.0f}, {at + seconds * 0.75f, 0.9f}, {at + seconds, 0.0f}};
        v.vowels = {
            {at, Vowel('i')}, {at + 0.08f, Vowel('e')}, {at + seconds * 0.6f, Vowel('e')}, {at + seconds, Vowel('i')}};
        v.seed = 311;
        return Recorded("Yay", at, Say(v));
    }

    Buffer WorkingCompleteSound() const {
        Buffer b = Arpeggio({84, 88, 91}, 0.09f, 0.5f);
        Buffer voice = Yay(0.18f, 0.4f, 420.0f, 620.0f);
        // A recorded "Yay" may outlast the bells, so the buffer grows to hold the longer of the
        // two before they are mixed.
        b.resize(std::max(b.size(), voice.size()));
        SoundSynth::Mix(b, voice, 0.6f);
        return b;
    }

    Buffer WashItemWorkingComplete() const {
        Buffer b = Arpeggio({84, 86, 88, 91, 93, 96}, 0.05f, 0.45f);
        SoundSynth::Voice v;  // "wow"
        v.seconds = 0.75f;
        v.pitch = {{0.25f, 360.0f}, {0.45f, 520.0f}, {0.7f, 390.0f}};
        v.loudness = {{0.25f, 0.0f}, {0.32f, 1.0f}, {0.6f, 0.9f}, {0.75f, 0.0f}};
        v.vowels = {{0.25f, Vowel('u')}, {0.4f, Vowel('a')}, {0.58f, Vowel('a')}, {0.72f, Vowel('u')}};
        v.seed = 321;
        // The synthesised word and the bells both end at 0.75 s, but a recording can run longer,
        // hence the resize that follows.
        Buffer voice = Recorded("Wow", 0.25f, Say(v));
        b.resize(std::max(b.size(), voice.size()));
        SoundSynth::Mix(b, voice, 0.6f);
        return b;
    }

    Buffer Nice() const {
        SoundSynth::Voice v;
        v.seconds = 0.6f;
        v.pitch = {{0.0f, 330.0f}, {0.15f, 470.0f}, {0.3f, 440.0f}, {0.45f, 300.0f}};
        v.loudness = {{0.0f, 0.0f}, {0.04f, 0.35f}, {0.09f, 1.0f}, {0.3f, 0.9f}, {0.42f, 0.0f}};
        v.vowels = {
            {0.0f, Vowel('n')}, {0.07f, Vowel('n')}, {0.12f, Vowel('a')}, {0.2f, Vowel('a')}, {0.36f, Vowel('i')}};
        v.seed = 331;
        Buffer b = Say(v);
        // The voice has faded out by 0.42 s; this hiss takes over from 0.38 s as the final "s".
        Put(b, Hiss(0.16f, 332), 0.08f, 0.38f);
        Put(b, Bell(SoundSynth::NoteHz(88), 0.2f), 0.15f, 0.3f);
        return b;
    }

    Buffer Cool() const {
        SoundSynth::Voice v;
        v.seconds = 0.6f;
        v.pitch = {{0.03f, 520.0f}, {0.25f, 470.0f}, {0.5f, 300.0f}};
        v.loudness = {{0.02f, 0.0f}, {0.06f, 1.0f}, {0.38f, 0.9f}, {0.48f, 0.5f}, {0.56f, 0.0f}};
        v.vowels = {{0.03f, Vowel('u')}, {0.38f, Vowel('u')}, {0.48f, Vowel('l')}};
        v.seed = 341;
        Buffer b = Say(v);
        // A short burst before the voice sets in at 0.02 s serves as the hard consonant at the
        // start.
        Put(b, Burst(0.025f, 342, 1500.0f, 5000.0f, 0.006f), 0.3f, 0.0f);
        return b;
    }

    Buffer Good() const {
        SoundSynth::Voice v;
        v.seconds = 0.45f;
        v.pitch = {{0.0f, 350.0f}, {0.15f, 430.0f}, {0.35f, 330.0f}};
        v.loudness = {{0.0f, 0.0f}, {0.03f, 0.4f}, {0.07f, 1.0f}, {0.3f, 0.9f}, {0.36f, 0.0f}};
        v.vowels = {{0.0f, Vowel('u')}, {0.1f, Vowel('u')}, {0.2f, Vowel('o')}, {0.34f, Vowel('u')}};
        v.seed = 351;
        Buffer b = Say(v);
        // The closing consonant: a tiny burst at 0.37 s, right after the voice has gone silent at
        // 0.36 s.
        Put(b, Burst(0.02f, 352, 800.0f, 3000.0f, 0.005f), 0.25f, 0.37f);
        return b;
    }

    Buffer Yeah() const {
        SoundSynth::Voice v;
        v.seconds = 0.55f;
        // The pitch rises to the end, which makes the word sound eager.
        v.pitch = {{0.0f, 300.0f}, {0.2f, 420.0f}, {0.45f, 560.0f}};
        v.loudness = {{0.0f, 0.0f}, {0.05f, 0.8f}, {0.2f, 1.0f}, {0.42f, 0.9f}, {0.54f, 0.0f}};
        v.vowels = {{0.0f, Vowel('i')}, {0.08f, Vowel('e')}, {0.3f, Vowel('A')}};
        v.seed = 361;
        return Say(v);
    }

    Buffer LetsGo() const {
        SoundSynth::Voice lets;
        lets.seconds = 0.8f;
        lets.pitch = {{0.0f, 380.0f}, {0.18f, 400.0f}, {0.3f, 430.0f}, {0.5f, 580.0f}, {0.75f, 500.0f}};
        lets.loudness = {{0.0f, 0.0f},  {0.04f, 0.8f}, {0.15f, 1.0f}, {0.19f, 0.0f},
                         {0.29f, 0.0f}, {0.33f, 1.0f}, {0.65f, 0.9f}, {0.78f, 0.0f}};
        lets.vowels = {
            {0.0f, Vowel('l')}, {0.05f, Vowel('e')}, {0.3f, Vowel('o')}, {0.55f, Vowel('o')}, {0.75f, Vowel('u')}};
        lets.seed = 371;
        Buffer b = Say(lets);
        // The voice is silent between 0.19 and 0.29 s, and this hiss fills that gap as the "ts"
        // between the two words. Moving either one means moving the other.
        Put(b, Hiss(0.09f, 372), 0.1f, 0.19f);
        return b;
    }

    // Children calling for help, cartoon-like rather than distressed.
    Buffer KidCall(int which) const {
        // Values of which other than 0 and 1 give the third call.
        SoundSynth::Voice v;
        v.seed = 381u + static_cast<std::uint32_t>(which);
        if (which == 0) {  // "help!"
            v.seconds = 0.5f;
            v.pitch = {{0.0f, 470.0f}, {0.3f, 400.0f}};
            v.loudness = {{0.0f, 0.0f}, {0.05f, 1.0f}, {0.22f, 0.8f}, {0.3f, 0.0f}};
            v.vowels = {{0.0f, Vowel('e')}, {0.18f, Vowel('l')}};
        } else if (which == 1) {  // "uh-oh"
            v.seconds = 0.7f;
            v.pitch = {{0.0f, 440.0f}, {0.22f, 450.0f}, {0.3f, 350.0f}, {0.6f, 330.0f}};
            v.loudness = {{0.0f, 0.0f}, {0.04f, 1.0f}, {0.18f, 0.8f}, {0.24f, 0.1f},
                          {0.3f, 1.0f}, {0.5f, 0.8f},  {0.62f, 0.0f}};
            v.vowels = {{0.0f, Vowel('a')}, {0.22f, Vowel('a')}, {0.3f, Vowel('o')}, {0.55f, Vowel('u')}};
        } else {  // "hey!"
            v.seconds = 0.5f;
            v.pitch = {{0.0f, 380.0f}, {0.35f, 500.0f}};
            v.loudness = {{0.0f, 0.0f}, {0.06f, 1.0f}, {0.3f, 0.9f}, {0.42f, 0.0f}};
            v.vowels = {{0.0f, Vowel('e')}, {0.25f, Vowel('e')}, {0.4f, Vowel('i')}};
            v.breath = 0.12f;
        }
        Buffer b = Say(v);
        // Only "help!" gets this burst, its final "p", placed just after the voice stops at 0.3 s.
        if (which == 0) Put(b, Burst(0.02f, 389, 800.0f, 3000.0f, 0.005f), 0.2f, 0.31f);
        return b;
    }

private:
    static float Rms(const Buffer& b, std::size_t from) {
        double sum = 0.0;
        for (std::size_t i = from; i < b.size(); ++i) sum += static_cast<double>(b[i]) * b[i];
        // A start at or past the end gives zero, which avoids dividing by a count of zero.
        return from >= b.size() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(b.size() - from)));
    }

    const SoundSynth& s_;
    const Words& words_;
};

// A row has either make or score, and the constructor tests score first. make is a plain function
// pointer, so the lambdas in the table cannot capture anything; they reach the synthesiser and the
// words through the Kit they are given.
struct Recipe {
    const char* name;
    Buffer (*make)(const Kit&);
    float peak;
    // Music is played from a score instead, and its length is known before it is made.
    MusicScore (*score)() = nullptr;
};

// The expression has to call the kit k, the name of the lambda's parameter.
#define RC_RECIPE(key, expr)                          \
    Recipe {                                          \
        key, [](const Kit& k) { return expr; }, kPeak \
    }
#define RC_MUSIC(key, piece) \
    Recipe { key, nullptr, kPeak, &MusicScore::piece }
// Differs from RC_RECIPE only in the lower peak limit, which can hold a clip below its group's
// loudness.
#define RC_SOFT_RECIPE(key, expr)                         \
    Recipe {                                              \
        key, [](const Kit& k) { return expr; }, kSoftPeak \
    }

// Names should be unique, since Add keeps the first clip of a name and drops later ones.
// MissionMusic has no row because the constructor registers it as a second name for Music3.
std::vector<Recipe> Recipes() {
    return {
        RC_MUSIC("Music3", Mission),
        RC_RECIPE("ClosePopup", k.ClosePopup()),
        RC_RECIPE("Popupsound", k.Popupsound()),
        RC_RECIPE("ButtonClick", k.ButtonClick()),
        RC_RECIPE("PlayClickSound", k.PlayClickSound()),
        RC_RECIPE("LiftUpSound", k.Lift(90.0f, 150.0f, false)),
        RC_RECIPE("LiftDownSound", k.Lift(150.0f, 85.0f, true)),
        RC_RECIPE("ItemPick", k.ItemPick()),
        RC_RECIPE("ItemDrop", k.ItemDrop()),
        RC_RECIPE("ItemMiss", k.ItemMiss()),
        RC_RECIPE("TruckMove", k.TruckMove()),
        RC_RECIPE("HooterSound", k.HooterSound()),
        RC_RECIPE("TruckSkidSound", k.TruckSkidSound()),
        RC_RECIPE("WorkingCompleteSound", k.WorkingCompleteSound()),
        RC_RECIPE("TruckIdle", k.TruckIdle()),
        RC_RECIPE("Nice", k.Nice()),
        RC_RECIPE("Switch", k.Switch()),
        RC_RECIPE("WaterSound", k.WaterSound()),
        RC_RECIPE("ShutterSound", k.ShutterSound()),
        RC_RECIPE("FireSound", k.Fire(441, 260.0f, 0.0f, 70, 2500.0f)),
        RC_RECIPE("ZoomIn", k.Zoom(true)),
        RC_RECIPE("ZoomOut", k.Zoom(false)),
        RC_RECIPE("LadderMove", k.LadderMove()),
        RC_RECIPE("LadderDown", k.LadderDown()),
        RC_RECIPE("KidMaonSound", k.KidCall(0)),
        RC_RECIPE("KidMaonSound1", k.KidCall(1)),
        RC_RECIPE("KidMaonSound2", k.KidCall(2)),
        RC_RECIPE("completedSound", k.CompletedSound()),
        RC_RECIPE("DoorOpen", k.DoorOpen()),
        RC_RECIPE("AeroplanSound", k.AeroplanSound()),
        RC_SOFT_RECIPE("BlastSound", k.BlastSound()),
        RC_SOFT_RECIPE("HitSound", k.HitSound()),
        RC_RECIPE("HelicopterSound", k.HelicopterSound()),
        RC_RECIPE("HelicopterDoorSound", k.HelicopterDoorSound()),
        RC_RECIPE("WaterFillSound", k.WaterFillSound()),
        RC_RECIPE("WaterDropSound", k.WaterDropSound()),
        RC_RECIPE("LadderDropSound", k.LadderDropSound()),
        RC_RECIPE("Fire2Sound", k.Fire(451, 180.0f, 2.0f, 40, 1500.0f)),
        RC_RECIPE("WaterBaotSound", k.WaterBaotSound()),
        RC_RECIPE("waterSplashSound", k.Splash(461, 0.7f)),
        RC_RECIPE("TubeDropSound", k.TubeDropSound()),
        RC_RECIPE("RescueTubeSound", k.RescueTubeSound()),
        RC_RECIPE("WaterShowerSound", k.WaterShowerSound()),
        RC_RECIPE("AmbulanceStopSound", k.AmbulanceStopSound()),
        RC_RECIPE("AmbulanceStartSound", k.AmbulanceStartSound()),
        RC_RECIPE("TowTruckMotorSound", k.TowTruckMotorSound()),
        RC_RECIPE("PlaneMoving", k.PlaneMoving()),
        RC_SOFT_RECIPE("PlaneCrashSound", k.PlaneCrashSound()),
        RC_RECIPE("WashItemWorkingComplete", k.WashItemWorkingComplete()),
        // Music and the scenes' own clips.
        RC_MUSIC("MenuMusic", Menu),
        RC_MUSIC("StageMusic", Stage),
        RC_MUSIC("WashMusic", Wash),
        RC_RECIPE("FoamSound", k.FoamSound()),
        RC_RECIPE("BrushSound", k.BrushSound()),
        RC_RECIPE("DryerSound", k.DryerSound()),
        RC_RECIPE("SpraySound", k.SpraySound()),
        RC_RECIPE("WaxSound", k.WaxSound()),
        RC_RECIPE("BuffSound", k.BuffSound()),
        RC_RECIPE("PumpSound", k.PumpSound()),
        RC_RECIPE("LiquidSound", k.LiquidSound()),
        RC_RECIPE("MeterSound", k.MeterSound()),
        RC_RECIPE("SelectSound", k.SelectSound()),
        RC_RECIPE("cool", k.Cool()),
        RC_RECIPE("Good", k.Good()),
        RC_RECIPE("Yeah", k.Yeah()),
        RC_RECIPE("LetsGo", k.LetsGo()),
    };
}

#undef RC_RECIPE
#undef RC_SOFT_RECIPE
#undef RC_MUSIC

// Scales to the loudness, unless that would lift the peak over `peak`: then the clip
// stays as loud as its peak allows.
void Level(Buffer& samples, double lufs, float peak) {
    const double now = Loudness::Lufs(samples, SoundBank::kSampleRate);
    // Silence has no loudness to scale from. Leaving here also keeps top above zero for the
    // division below.
    if (now <= Loudness::kSilence) return;
    float top = 0.0f;
    for (float v : samples) top = std::max(top, std::fabs(v));
    // Take a clip at -30 LUFS with a target of -20, a highest sample of 0.5 and a limit of 0.89.
    // The loudness asks for a gain of 3.16, but the peak allows only 1.78, so 1.78 is used.
    const auto gain =
        static_cast<float>(std::min(std::pow(10.0, (lufs - now) / 20.0), static_cast<double>(peak / top)));
    for (float& v : samples) v *= gain;
}

// Rounds to 16 bits with no library call and no float compare per sample, so the loop
// vectorises. Adding 1.5 * 2^23 leaves the rounded integer in the low mantissa bits;
// samples are normalised well inside full scale, and the integer clamp keeps anything else
// (even a NaN) defined.
std::vector<std::int16_t> ToPcm(const Buffer& samples) {
    std::vector<std::int16_t> pcm(samples.size());
    const float* in = samples.data();
    std::int16_t* out = pcm.data();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float shifted = in[i] * 32767.0f + 12582912.0f;
        // The constant is the bit pattern of 12582912.0f. Floats of that size lie exactly one
        // apart, so the difference of the patterns is the rounded sample: 0.25 becomes 8191.75 and
        // then 8192.
        int v = std::bit_cast<std::int32_t>(shifted) - 0x4B400000;
        v = v < -32767 ? -32767 : (v > 32767 ? 32767 : v);
        out[i] = static_cast<std::int16_t>(v);
    }
    return pcm;
}

}  // namespace

std::vector<std::string> SoundBank::SlotNames() { return {kSlotNames.begin(), kSlotNames.end()}; }

double SoundBank::TargetLufs(Group group) {
    switch (group) {
        case Group::Music:
            return kMusicLufs;
        case Group::Voice:
            return kVoiceLufs;
        case Group::Background:
            return kBackgroundLufs;
        case Group::Effect:
            break;
    }
    return kEffectLufs;
}

// The order of the tests decides for names that fit several groups: Music3 is in the loop list
// too, but has to count as music.
SoundBank::Group SoundBank::GroupOf(const std::string& name) {
    if (In(kMusic, name)) return Group::Music;
    if (VoiceRecordings::IsVoice(name)) return Group::Voice;
    if (IsLoop(name)) return Group::Background;
    return Group::Effect;
}

engine::MixRole SoundBank::RoleOf(const std::string& name) {
    // Cues are tested first because they would otherwise get Plain, as voices or effects, and the
    // music would not dip for them.
    if (In(kCues, name)) return engine::MixRole::Cue;
    switch (GroupOf(name)) {
        case Group::Music:
            return engine::MixRole::Music;
        case Group::Background:
            return engine::MixRole::Bed;
        case Group::Voice:
        case Group::Effect:
            break;
    }
    return engine::MixRole::Plain;
}

bool SoundBank::IsLoop(const std::string& name) {
    // MissionMusic is a second name for the Music3 clip, so it has to loop like it.
    return name == "MissionMusic" || std::find(kLoops.begin(), kLoops.end(), name) != kLoops.end();
}

namespace {

// What every clip's recipe is played on; shared by the deferred clips, so it lives as long
// as the last of them.
struct Studio {
    // The kit below holds references to synth and words of this same object. A copied or moved
    // Studio would have a kit that still points into the old one, so it is built in place and
    // shared by pointer.
    explicit Studio(Words recorded) : words(std::move(recorded)) {}
    SoundSynth synth{SoundBank::kSampleRate};
    Words words;
    Kit kit{synth, words};
};

// Loops are continuous across their seam; one-shots must start and end in silence. Before
// levelling: the edges of a short click are part of its loudness.
std::vector<std::int16_t> Finish(Buffer samples, const std::string& name, float peak, const SoundSynth& synth) {
    if (!SoundBank::IsLoop(name)) synth.SoftEdges(samples);
    // Levelling comes after the edge fade and before the conversion, so the gain works on floats
    // and rounding happens just once.
    Level(samples, SoundBank::TargetLufs(SoundBank::GroupOf(name)), peak);
    return ToPcm(samples);
}

}  // namespace

SoundBank::SoundBank() : SoundBank(VoiceRecordings::GameFolder()) {}

SoundBank::SoundBank(const std::filesystem::path& voiceFolder) {
    VoiceRecordings voices(voiceFolder);
    Words words;
    for (const std::string& word : VoiceRecordings::MixedWords()) {
        Buffer samples = voices.Load(word, kSampleRate);
        if (!samples.empty()) words.emplace(word, std::move(samples));
    }
    // The deferred functions below hold this pointer, which keeps the synthesiser and the recorded
    // words alive after the constructor returns.
    auto studio = std::make_shared<const Studio>(std::move(words));
    for (const Recipe& recipe : Recipes()) {
        if (VoiceRecordings::IsVoice(recipe.name)) {
            // Read now, so a bad file is known before anything plays.
            auto word = std::make_shared<const Buffer>(voices.Load(recipe.name, kSampleRate));
            // A recording takes the place of the recipe. When it is empty, control falls through
            // and the word is synthesised like any other sound.
            if (!word->empty()) {
                // The recipe is captured by value, as the table it comes from is a temporary that
                // is gone after the loop. The samples are held by shared pointer, so copying the
                // function does not copy them.
                Add(recipe.name, engine::AudioClip::Deferred(recipe.name, 1, kSampleRate, [studio, word, recipe] {
                        return Finish(*word, recipe.name, recipe.peak, studio->synth);
                    }, RoleOf(recipe.name)));
                continue;
            }
        }
        if (recipe.score) {
            // The score gives the length in frames without rendering anything, so it can be passed
            // along up front; the notes are rendered only when the function runs.
            Add(recipe.name, engine::AudioClip::Deferred(recipe.name, 1, kSampleRate,
                                                         recipe.score().Frames(kSampleRate), [studio, recipe] {
                                                             const MusicSynth music(studio->synth);
                                                             return Finish(music.Render(recipe.score()), recipe.name,
                                                                           recipe.peak, studio->synth);
                                                         },
                                                         RoleOf(recipe.name)));
            continue;
        }
        // No length is passed here, because a recipe's length is known only once its buffer has
        // been made.
        Add(recipe.name, engine::AudioClip::Deferred(recipe.name, 1, kSampleRate, [studio, recipe] {
                return Finish(recipe.make(studio->kit), recipe.name, recipe.peak, studio->synth);
            }, RoleOf(recipe.name)));
    }
    // Has to follow the loop, since it looks up the clip registered there. Both names then share
    // one clip, and the piece is not rendered twice.
    Add("MissionMusic", Get("Music3"));
    // Taken last, after the mixed words and the voices have been loaded, so that problems from
    // both are included.
    problems_ = voices.problems();
}

void SoundBank::Add(const std::string& name, std::shared_ptr<const engine::AudioClip> clip) {
    // A name enters names_ only when the map accepts it, so the list has no duplicates and keeps
    // the order of registration.
    if (clips_.emplace(name, std::move(clip)).second) names_.push_back(name);
}

// An unknown name gives a null pointer, which callers have to check for.
std::shared_ptr<const engine::AudioClip> SoundBank::Get(const std::string& name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}
