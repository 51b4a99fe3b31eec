/*
 * Checks audio clips on their own, then audio sources inside a stepped World. The world starts
 * with a silent backend that records calls by kind and clip name and advances positions with the
 * frames, so tests compare both the source's own answers and what reached the backend. Sixty
 * frames count as one second. The last two tests try to open a real device, one with a driver that
 * cannot exist and one with whatever the machine offers.
 */
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/game_object.h"
#include "engine/silent_audio_backend.h"
#include "engine/world.h"
#include "tests/support/frame_step.h"

namespace {

using engine::AudioCall;
using engine::AudioClip;
using engine::AudioSource;
using engine::SilentAudioBackend;
using engine::World;
using Kind = engine::AudioCall::Kind;

using harness::kFrame;
constexpr int kClipRate = 1000;

// Mono, so one sample is one frame: 2.0 seconds gives 2000 samples, and 0 seconds gives a clip
// with no samples.
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kClipRate), 0.25f);
    return AudioClip::FromFloat(name, samples, 1, kClipRate);
}

// The member initializers run in order, world first, because the speaker comes from the world and
// the source from the speaker. The constructor body runs after all of them, when the clip is ready
// to be set.
struct AudioTest : ::testing::Test {
    World world;
    engine::GameObject& speaker = world.CreateObject("speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    std::shared_ptr<const AudioClip> beep = Clip("Beep", 2.0f);

    AudioTest() {
        world.log().SetEcho(false);
        source.SetClip(beep);
    }
    // Fetched anew on each call, so after a backend swap it gives the new one. It dereferences a
    // pointer that is null while a real device plays, so it must not be used then.
    SilentAudioBackend& silent() { return *world.audio().silent(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
};

TEST(AudioClipTest, FloatSamplesAreClampedAndFramesMustBeWhole) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> in{0.5f, -2.0f, nan, 1.0f};
    auto clip = AudioClip::FromFloat("c", in, 2, 4);
    // 0.5 * 32767 is 16383.5 and rounds to 16384, -2 is clamped to -1 and becomes -32767, and NaN
    // becomes 0 instead of an undefined conversion. Four samples in two channels make two frames,
    // or 0.5 s at 4 frames a second.
    EXPECT_EQ(clip->samples(), (std::vector<std::int16_t>{16384, -32767, 0, 32767}));
    EXPECT_EQ(clip->frameCount(), 2u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    std::vector<float> odd{0.1f, 0.2f, 0.3f};
    // Three samples cannot be split into whole frames of two channels.
    EXPECT_THROW(AudioClip::FromFloat("odd", odd, 2, 4), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInt16("mono?", {1, 2}, 3, 4), std::invalid_argument);
    EXPECT_THROW(AudioClip::FromInt16("rate", {1, 2}, 1, 0), std::invalid_argument);
}

TEST(AudioClipTest, DeferredClipIsMadeOnceOnFirstReadAndCheckedAsAnyOther) {
    int made = 0;
    auto clip = AudioClip::Deferred("later", 2, 4, [&made] {
        ++made;
        return std::vector<std::int16_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(made, 0);  // nothing is synthesized until somebody needs it
    // No frame count was given, so asking for the length has to make the samples: 8 / 2 channels =
    // 4 frames, at 4 a second one second. The later reads reuse them, which keeps the count at
    // one.
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    EXPECT_EQ(clip->frameCount(), 4u);
    EXPECT_EQ(clip->samples().back(), 8);
    EXPECT_EQ(made, 1);

    // The channel count is checked at construction, but a sample count that does not fit can be
    // found out only when the samples are first read.
    EXPECT_THROW(AudioClip::Deferred("mono?", 3, 4, [] { return std::vector<std::int16_t>{}; }), std::invalid_argument);
    auto odd = AudioClip::Deferred("odd", 2, 4, [] { return std::vector<std::int16_t>{1, 2, 3}; });
    EXPECT_THROW(odd->samples(), std::invalid_argument);
}

// One run of the playhead: what to play, for how many frames, and the state and time expected
// afterwards. A sound that has ended reads time 0.
struct PlayheadCase {
    const char* what;
    float clipSeconds;
    bool loop;
    int frames;
    bool playing;
    float time;
};

TEST_F(AudioTest, PositionMovesWithFramesLoopsWrapOneShotsEnd) {
    // 150 frames are 2.5 s. On a 2 s clip a loop wraps to 0.5 s, while a one-shot ends. A loop of
    // no length has nothing to wrap around, so it must end as well.
    const PlayheadCase cases[] = {
        {"one-shot midway", 2.0f, false, 90, true, 1.5f},
        {"loop wraps", 2.0f, true, 150, true, 0.5f},
        {"one-shot past its end", 2.0f, false, 150, false, 0.0f},
        {"empty clip ends at once", 0.0f, false, 1, false, 0.0f},
        {"empty looping clip ends too", 0.0f, true, 1, false, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clip carries the case's name because the backend's record runs on through all cases;
        // the End count below then belongs to this case alone.
        source.SetClip(Clip(c.what, c.clipSeconds));
        source.SetLoop(c.loop);
        source.Play();
        Frames(c.frames);
        EXPECT_EQ(source.isPlaying(), c.playing);
        EXPECT_NEAR(source.time(), c.time, 1e-3);
        EXPECT_EQ(silent().Count(Kind::End, c.what), c.playing ? 0 : 1);
        // Some cases are still sounding here; the next one must begin from a stopped source.
        source.Stop();
    }
}

TEST_F(AudioTest, PlayRecordsClipVolumeAndLoopAndPlayingAgainRestarts) {
    source.SetVolume(0.4f);
    source.SetLoop(true);
    source.Play();
    const AudioCall* play = silent().Last(Kind::Play, "Beep");
    // Last gives null when no such call was recorded, so the test must stop before reading it.
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->volume, 0.4f);
    EXPECT_TRUE(play->loop);

    source.SetVolume(3.0f);  // clamped
    EXPECT_FLOAT_EQ(silent().Last(Kind::Volume, "Beep")->volume, 1.0f);

    // Moves the position to 0.5 s, so that reading 0 after the second Play proves a restart.
    Frames(30);
    source.Play();  // a one-shot played again is cut off and restarted, not layered
    EXPECT_NEAR(source.time(), 0.0f, 1e-6);
    EXPECT_EQ(silent().VoicesOf("Beep").size(), 1u);
    EXPECT_EQ(silent().Count(Kind::Stop, "Beep"), 1);
    EXPECT_EQ(silent().Count(Kind::Play, "Beep"), 2);
}

TEST_F(AudioTest, PauseKeepsThePositionUnPauseResumesStopRewinds) {
    source.Play();
    Frames(30);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Half a second passes while paused and must not count: 0.5 s before, still 0.5 s after, then
    // 1.0 s once 30 more frames have run.
    Frames(30);
    EXPECT_NEAR(source.time(), 0.5f, 1e-3);

    source.UnPause();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(silent().Count(Kind::UnPause, "Beep"), 1);
    Frames(30);
    EXPECT_NEAR(source.time(), 1.0f, 1e-3);

    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
    EXPECT_EQ(silent().Count(Kind::Stop, "Beep"), 1);

    source.UnPause();  // only a paused source resumes
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioTest, TimeIsReadWrite) {
    source.SetTime(1.25f);  // stopped: the next Play starts there
    EXPECT_FLOAT_EQ(source.time(), 1.25f);
    source.Play();
    EXPECT_FLOAT_EQ(silent().Last(Kind::Play, "Beep")->position, 1.25f);
    source.SetTime(9.0f);  // playing: seeks, clamped into the clip
    // The clip is 2 s long, so 9 becomes 2. No frame runs at that position, so the one-shot has
    // not ended and the next seek still acts on a playing sound.
    EXPECT_FLOAT_EQ(source.time(), 2.0f);
    source.SetTime(0.5f);
    Frames(30);
    EXPECT_NEAR(source.time(), 1.0f, 1e-3);
    source.Stop();
    source.Play();  // a plain Play after Stop starts at the beginning
    EXPECT_FLOAT_EQ(source.time(), 0.0f);
}

TEST_F(AudioTest, MasterVolumeIsClampedRecordedAndDoesNotStopSounds) {
    source.Play();
    world.audio().SetMasterVolume(0.0f);
    // A silent master is still playing: positions go on and nothing is stopped.
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.0f);
    world.audio().SetMasterVolume(1.7f);
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1.0f);
    world.audio().SetMasterVolume(0.25f);
    // Swapping the backend discards the old record. The master volume was set before the swap, so
    // the new backend can know it only if it is handed over.
    world.audio().SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FLOAT_EQ(silent().masterVolume(), 0.25f);  // a new backend gets the current master
}

TEST_F(AudioTest, DestroyedSourceStopsItsSound) {
    source.SetLoop(true);
    source.Play();
    world.Destroy(speaker);
    // One frame lets the destruction take place. From here the checks ask only the backend, since
    // the speaker and source references may no longer be valid.
    world.Step(kFrame);
    EXPECT_EQ(silent().Count(Kind::Stop, "Beep"), 1);
    EXPECT_TRUE(silent().VoicesOf("Beep").empty());
}

TEST_F(AudioTest, HidingStopsAndShowingReplaysOnlyWithPlayOnAwake) {
    for (bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        source.SetPlayOnAwake(playOnAwake);
        source.Play();
        Frames(30);
        // Hiding must silence the source at once, as no frame is stepped before the checks.
        speaker.SetActive(false);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_TRUE(silent().VoicesOf("Beep").empty());
        speaker.SetActive(true);
        EXPECT_EQ(source.isPlaying(), playOnAwake);
        // Zero in both rounds: the sound had reached 0.5 s, so a replay starts over and does not
        // resume.
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
        source.Stop();
    }
}

TEST_F(AudioTest, HiddenSourceCannotPlay) {
    speaker.SetActive(false);
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    // The refusal happens before the backend is called, and the log line names the clip.
    EXPECT_EQ(silent().Count(Kind::Play, "Beep"), 0);
    EXPECT_EQ(world.log().Count("cannot play \"Beep\""), 1);
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheScene) {
    // The first source leaves play-on-awake at its default, which is on. The second switches it
    // off after the component was added and still stays quiet, so the decision must not be taken
    // inside AddComponent.
    world.scenes().Register("S", [](World& w) {
        auto& a = w.CreateObject("music").AddComponent<AudioSource>();
        a.SetClip(Clip("Music", 4.0f));
        auto& b = w.CreateObject("quiet").AddComponent<AudioSource>();
        b.SetClip(Clip("Quiet", 4.0f));
        b.SetPlayOnAwake(false);
    });
    ASSERT_TRUE(world.LoadSceneNow("S"));
    // No frame is stepped: the sound has started by the time the load returns.
    EXPECT_EQ(silent().Count(Kind::Play, "Music"), 1);
    EXPECT_EQ(silent().Count(Kind::Play, "Quiet"), 0);
}

// Puts an environment variable back as it was.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv, which may change or free the text that getenv pointed to.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    // A variable that was not set is removed again; setting it to an empty text would leave it
    // defined.
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(AudioTest, NoDeviceRunsSilentAndSaysSoOnce) {
    // SDL reads this variable to pick its audio driver, so it has to be set before the first
    // attempt to open.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(world.audio().OpenDevice());
    // The second attempt fails the same way but must not add another log line.
    EXPECT_FALSE(world.audio().OpenDevice());
    EXPECT_EQ(world.log().Count("running silent"), 1);
    EXPECT_FALSE(world.audio().deviceOpen());
    ASSERT_NE(world.audio().silent(), nullptr);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
}

// The mixer path with whatever device there is (CTest sets the dummy driver). Without one
// the world must fall back to silence, which is a pass too.
TEST_F(AudioTest, MixerPathPlaysPausesAndStopsOrFallsBackSilently) {
    if (!world.audio().OpenDevice()) {
        EXPECT_EQ(world.log().Count("running silent"), 1);
        EXPECT_NE(world.audio().silent(), nullptr);
        // GTEST_SKIP also returns from the test, so the mixer checks below run only with an open
        // device.
        GTEST_SKIP() << "no audio device";
    }
    EXPECT_STREQ(world.audio().backend().name(), "sdl_mixer");
    // The silent record is gone on this path, so the rest of the test looks at the sources' own
    // state.
    EXPECT_EQ(world.audio().silent(), nullptr);
    world.audio().SetMasterVolume(0.5f);

    // 2 * 44100 samples in two channels are 44100 frames, one second; the 0.5 s set below is
    // halfway through.
    auto stereo = AudioClip::FromInt16("Stereo", std::vector<std::int16_t>(2 * 44100, 100), 2, 44100);
    auto& other = world.CreateObject("other").AddComponent<AudioSource>();
    other.SetClip(stereo);
    other.SetLoop(true);
    other.SetTime(0.5f);
    other.Play();  // starts part-way into a loop
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(other.isPlaying());
    world.Step(kFrame);
    source.Pause();
    EXPECT_TRUE(source.isPaused());
    world.Step(kFrame);
    source.UnPause();
    // Turns looping off while the voice is already sounding.
    other.SetLoop(false);
    EXPECT_TRUE(source.isPlaying());
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    // Destroyed without a Stop, so the mixer voice has to be released by the destruction.
    world.Destroy(other.gameObject());
    world.Step(kFrame);
}

}  // namespace
