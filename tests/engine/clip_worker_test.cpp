/*
 * Checks what happens between Play and the moment a clip's samples exist, when a background worker
 * makes them. A backend that insists on finished samples wraps the silent one, so calls can be
 * counted while the clip is held back. Clips wait at a gate that the test opens, which fixes the
 * order of events without sleeping. After the gate opens the test waits for the worker and then
 * steps a frame, the point where a held sound starts. The remaining tests cover a world that goes
 * away early, the plain silent backend, and declared lengths.
 */
#include <future>
#include <memory>
#include <stdexcept>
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
using engine::VoiceId;
using engine::VoiceState;
using Kind = engine::AudioCall::Kind;

using harness::kFrame;
constexpr int kDeferredRate = 1000;

// Keeps the silent backend's record but, as a real device, needs a clip's samples to play it.
class DeviceLikeBackend final : public engine::AudioBackend {
public:
    // The world takes ownership of the backend, so the address of the inner record is handed out
    // through the reference. It is valid only while this backend lives.
    explicit DeviceLikeBackend(engine::SilentAudioBackend*& record) { record = &inner_; }
    const char* name() const override { return "device-like"; }
    // This answer is what makes a Play wait for the worker instead of reaching the backend at
    // once.
    bool needsSamples() const override { return true; }
    void Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float volume, bool loop, float position) override {
        // Checked before the clip is moved on in the next line, after which the pointer would be
        // empty.
        EXPECT_TRUE(clip->ready()) << clip->name() << " reached the device before it was made";
        inner_.Play(id, std::move(clip), volume, loop, position);
    }
    void Stop(VoiceId id) override { inner_.Stop(id); }
    void Pause(VoiceId id) override { inner_.Pause(id); }
    void UnPause(VoiceId id) override { inner_.UnPause(id); }
    void SetVolume(VoiceId id, float volume) override { inner_.SetVolume(id, volume); }
    void SetLoop(VoiceId id, bool loop) override { inner_.SetLoop(id, loop); }
    void Seek(VoiceId id, float position) override { inner_.Seek(id, position); }
    void StopAll() override { inner_.StopAll(); }
    // State and position come from the silent backend, so time still advances with stepped frames
    // and not with a real device.
    VoiceState State(VoiceId id) const override { return inner_.State(id); }
    float Position(VoiceId id) const override { return inner_.Position(id); }
    void SetMasterVolume(float volume) override { inner_.SetMasterVolume(volume); }
    void Update(float deltaSeconds) override { inner_.Update(deltaSeconds); }

private:
    engine::SilentAudioBackend inner_;
};

// A long clip whose making waits until the test lets it go on.
struct SlowClip {
    // Can be opened once only; a second set_value would throw.
    std::promise<void> gate;
    // A shared future can be copied into several makers and waited on by each. It is initialized
    // from the gate, so it must stay declared after it.
    std::shared_future<void> open = gate.get_future().share();
    std::shared_ptr<const AudioClip> clip;

    SlowClip(const std::string& name, float seconds, bool fails = false) {
        const auto frames = static_cast<std::size_t>(seconds * kDeferredRate);
        // The frame count is passed in up front, so the length is known before any sample exists:
        // 60 s is 60000 frames. The future is captured by copy, so the maker does not depend on
        // this struct staying alive.
        clip = AudioClip::Deferred(name, 1, kDeferredRate, frames, [open = open, frames, fails] {
            open.wait();
            // Thrown only after the gate opens, so the failure arrives while the clip is being
            // made, not when Play is called.
            if (fails) throw std::runtime_error("out of notes");
            return std::vector<std::int16_t>(frames, 1000);
        });
    }
    void Finish() { gate.set_value(); }
};

// A world with one looping source and the device-like backend. It is a plain struct so that a
// table test can build a new one for each case, while the fixture below inherits it.
struct Speaker {
    engine::SilentAudioBackend* device = nullptr;
    engine::World world;
    engine::GameObject& speaker = world.CreateObject("speaker");
    AudioSource& music = speaker.AddComponent<AudioSource>();

    Speaker() {
        world.log().SetEcho(false);
        // Fills in the device pointer as well, through the constructor's reference.
        world.audio().SetBackend(std::make_unique<DeviceLikeBackend>(device));
        // Keeps the source from starting by itself, so the first sound comes from the test's own
        // Play.
        music.SetPlayOnAwake(false);
        music.SetLoop(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Lets the clip be made, waits for it as a test may, and lets the frame that starts it run.
    void MadeAndStarted(SlowClip& slow) {
        // The order matters: waiting before the gate is open would never return, and the frame
        // must come last because a held Play is passed on during a step.
        slow.Finish();
        world.audio().WaitForClips();
        Frames(1);
    }
};

struct ClipWorkerTest : ::testing::Test, Speaker {};

TEST_F(ClipWorkerTest, AClipStillBeingMadeCountsAsPlayingAndStartsFromItsBeginningOnceMade) {
    SlowClip tune("Tune", 60.0f);
    music.SetClip(tune.clip);
    music.Play();
    Frames(30);
    EXPECT_TRUE(music.isPlaying());
    // Half a second has gone by, but the position stays at 0, so no part of the clip is skipped
    // while it is being made.
    EXPECT_FLOAT_EQ(music.time(), 0.0f);
    EXPECT_EQ(device->Count(Kind::Play, "Tune"), 0);

    music.SetVolume(0.4f);  // what is set meanwhile is what is heard
    MadeAndStarted(tune);
    const AudioCall* play = device->Last(Kind::Play, "Tune");
    ASSERT_NE(play, nullptr);
    EXPECT_FLOAT_EQ(play->position, 0.0f);
    EXPECT_FLOAT_EQ(play->volume, 0.4f);
    EXPECT_TRUE(play->loop);
    EXPECT_TRUE(music.isPlaying());
    Frames(60);
    // The 0.05 s tolerance covers three frames, enough for the extra one that started the sound.
    EXPECT_NEAR(music.time(), 1.0f, 0.05f);
}

// A scene change while the music is being made: what the new scene plays is what sounds,
// and the old music never starts.
TEST(ClipWorker, MusicStoppedOrReplacedBeforeItIsMadeNeverSounds) {
    // The action is a plain function pointer, so the lambdas in the table cannot capture and get
    // the speaker as an argument.
    struct Case {
        const char* what;
        void (*leave)(Speaker&);
    };
    const Case cases[] = {
        {"stopped", [](Speaker& t) { t.music.Stop(); }},
        {"another clip", [](Speaker& t) {
             // This clip has its samples from the start and can play at once. 2000 samples last 2
             // s, longer than the few frames left in the test.
             t.music.SetClip(AudioClip::FromInt16("Next", std::vector<std::int16_t>(2000, 5), 1, kDeferredRate));
             t.music.Play();
         }},
        {"speaker destroyed", [](Speaker& t) {
             t.world.Destroy(t.speaker);
             t.world.Step(kFrame);
         }},
        {"everything stopped", [](Speaker& t) { t.world.audio().StopAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Speaker t;
        SlowClip old("Old", 60.0f);
        t.music.SetClip(old.clip);
        t.music.Play();
        t.Frames(2);
        c.leave(t);
        // The abandoned clip is still allowed to finish, which is exactly when a forgotten request
        // would start it.
        t.MadeAndStarted(old);
        t.Frames(2);
        EXPECT_EQ(t.device->Count(Kind::Play, "Old"), 0);
        EXPECT_TRUE(t.device->VoicesOf("Old").empty());
        if (std::string(c.what) == "another clip") {
            // One voice: the replacement sounds, and sounds once.
            EXPECT_EQ(t.device->VoicesOf("Next").size(), 1u);
        }
    }
}

TEST_F(ClipWorkerTest, PausedWhileBeingMadeStartsPausedAndResumes) {
    SlowClip tune("Tune", 60.0f);
    music.SetClip(tune.clip);
    music.Play();
    // The device has no voice yet, so the pause has to be remembered until there is one.
    music.Pause();
    EXPECT_TRUE(music.isPaused());
    MadeAndStarted(tune);
    EXPECT_TRUE(music.isPaused());
    // The clip does reach the device once it is made, but is held there in the paused state.
    EXPECT_EQ(device->Count(Kind::Play, "Tune"), 1);
    music.UnPause();
    Frames(30);
    EXPECT_TRUE(music.isPlaying());
    // 30 frames after resuming it reads 0.5 s, so nothing was played before the UnPause.
    EXPECT_NEAR(music.time(), 0.5f, 0.05f);
}

TEST_F(ClipWorkerTest, AClipThatCannotBeMadeIsReportedAndStaysSilent) {
    SlowClip broken("Broken", 60.0f, true);
    music.SetClip(broken.clip);
    music.Play();
    MadeAndStarted(broken);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(device->Count(Kind::Play, "Broken"), 0);
    // Must be exactly one, and the test stops otherwise, because the next line reads the first
    // entry.
    ASSERT_EQ(world.log().errors().size(), 1u);
    EXPECT_NE(world.log().errors()[0].find("could not make \"Broken\" (out of notes)"), std::string::npos);
}

// The worker lets the clip in hand finish before the world goes; nothing it touches is gone.
TEST(ClipWorkerLifetime, AWorldGoneWhileAClipIsBeingMadeWaitsForItAndLeavesItWhole) {
    SlowClip tune("Tune", 5.0f);
    // Signals that the worker is inside the maker. A second run would throw at set_value, so this
    // also relies on the clip being made once.
    std::promise<void> started;
    auto clip = AudioClip::Deferred("Tune", 1, kDeferredRate, 5000, [&started, open = tune.open] {
        started.set_value();
        open.wait();
        return std::vector<std::int16_t>(5000, 7);
    });
    {
        engine::SilentAudioBackend* device = nullptr;
        engine::World world;
        world.log().SetEcho(false);
        world.audio().SetBackend(std::make_unique<DeviceLikeBackend>(device));
        auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetClip(clip);
        source.Play();
        // Without this wait the world could be gone before the worker had picked the clip up, and
        // nothing would be tested.
        started.get_future().wait();
        // Has to happen inside the block: the world waits for the clip as it goes, so a gate
        // opened afterwards would hang the test.
        tune.Finish();
    }
    EXPECT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples().size(), 5000u);
}

// A backend that keeps time by length alone plays a clip still to be made at once, so
// silent runs and tests stay the same on every run.
TEST(ClipWorkerSilent, TheSilentBackendPlaysAtOnceWithoutMakingTheClip) {
    engine::World world;
    world.log().SetEcho(false);
    SlowClip tune("Tune", 60.0f);
    auto& source = world.CreateObject("speaker").AddComponent<AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(tune.clip);
    source.Play();
    world.Step(kFrame);
    // Recorded while the gate is still shut, so Play cannot have waited for samples.
    EXPECT_EQ(world.audio().silent()->Count(Kind::Play, "Tune"), 1);
    EXPECT_FALSE(tune.clip->ready());
    // Computed from the declared frame count, 60000 / 1000, without making anything.
    EXPECT_FLOAT_EQ(source.clip()->length(), 60.0f);
    tune.Finish();
}

TEST(AudioClipKnownLength, AClipOfKnownLengthMustBeThatLong) {
    // 10 frames of two channels need 20 samples, but the maker returns 18, only 9 frames.
    auto clip = AudioClip::Deferred("Short", 2, kDeferredRate, 10, [] { return std::vector<std::int16_t>(18, 0); });
    EXPECT_EQ(clip->frameCount(), 10u);
    EXPECT_FALSE(clip->ready());
    EXPECT_THROW(clip->samples(), std::invalid_argument);
    // A failed attempt must not leave the clip marked as ready.
    EXPECT_FALSE(clip->ready());
}

}  // namespace
