/*
 * Exercises the audio manager against a silent backend that records play and stop calls, so sound
 * behaviour is checked without a device. The fixture loads a scene holding a manager, keeps a
 * pointer to the surviving instance and advances time in frames or seconds. Channel state is read
 * from the manager, while voices and call counts come from the backend, and a test often needs
 * both to tell a restart from a sound left running. The manager's instance and its switches are
 * static, so they are reset around each fixture test.
 */
#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sound_bank.h"
#include "engine/audio.h"
#include "engine/game_object.h"
#include "engine/silent_audio_backend.h"
#include "tests/support/harness.h"

namespace {

using Clip = AudioManager::Clip;
using Kind = engine::AudioCall::Kind;

Clip Tone(const std::string& name, float seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.0f), 0.25f);
    return engine::AudioClip::FromFloat(name, samples, 1, 1000);
}

// Starts a scene's music the way stage controllers do, when the scene starts.
class MusicStarter : public engine::Component {
public:
    Clip music;
    // Goes through the static instance, not the manager built with this scene, so the music lands
    // on the manager that survives the load.
    void Start() override { AudioManager::instance->PlaySingleBG(music, 0.3f, true); }
};

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioManager::ResetForTests();
        h.world().scenes().Register(
            "First", [](engine::World& w) { w.CreateObject("AudioManager").AddComponent<AudioManager>(); });
        h.world().scenes().Register("Next", [this](engine::World& w) {
            w.CreateObject("AudioManager").AddComponent<AudioManager>();  // the copy every scene brings
            w.CreateObject("Controller").AddComponent<MusicStarter>().music = nextMusic;
        });
        ASSERT_TRUE(h.Load("First"));
        h.Frames(1);
        am = AudioManager::instance.get();
        ASSERT_NE(am, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the statics are reset while the world
    // still exists.
    void TearDown() override { AudioManager::ResetForTests(); }

    engine::SilentAudioBackend& silent() { return *h.world().audio().silent(); }
    // Names come in channel order, which the tests rely on when they index Channels() by the order
    // of first play.
    std::vector<std::string> ChannelNames() const {
        std::vector<std::string> out;
        for (auto* c : am->Channels()) out.push_back(c->name());
        return out;
    }

    harness::Harness h;
    AudioManager* am = nullptr;
    Clip pick = Tone("ItemPick", 1.0f), drop = Tone("ItemDrop", 1.0f), music = Tone("Music3", 2.0f),
         siren = Tone("HooterSound", 0.5f), nextMusic = Tone("StageMusic", 2.0f);
};

TEST_F(AudioManagerTest, OneChannelPerClipNameEffectsRestartAndLayerAcrossClips) {
    am->PlaySingleSFX(pick, 1.0f);
    h.Seconds(0.5f);
    am->PlaySingleSFX(drop, 0.5f);
    am->PlaySingleSFX(pick, 1.0f);  // still sounding: cut off and started again

    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"ItemPick", "ItemDrop"}));
    EXPECT_EQ(silent().VoicesOf("ItemPick").size(), 1u);
    EXPECT_EQ(silent().Count(Kind::Play, "ItemPick"), 2);
    EXPECT_EQ(silent().VoicesOf("ItemDrop").size(), 1u);
    auto* pickChannel = am->Channels()[0];
    // No frame has run since the second play, so a restarted clip reads 0; one left running would
    // read about 0.5.
    EXPECT_FLOAT_EQ(pickChannel->time(), 0.0f);
    EXPECT_FALSE(pickChannel->loop());
    EXPECT_FALSE(pickChannel->playOnAwake());
    EXPECT_FLOAT_EQ(am->Channels()[1]->volume(), 0.5f);

    h.Seconds(1.2f);  // one-shots end by themselves, their channels stay for reuse
    EXPECT_TRUE(silent().VoicesOf("ItemPick").empty());
    am->PlaySingleSFX(pick, 1.0f);
    EXPECT_EQ(am->Channels().size(), 2u);
}

TEST_F(AudioManagerTest, MusicAlreadyPlayingIsNeitherRestartedNorInterrupted) {
    am->PlaySingleBG(music, 0.3f, true);
    h.Seconds(0.5f);
    const float before = am->Channels()[0]->time();
    // Proves the music has moved on, so that an unchanged position below cannot be mistaken for a
    // restart at 0.
    ASSERT_GT(before, 0.4f);

    am->PlaySingleBG(music, 0.3f, true);
    EXPECT_EQ(silent().Count(Kind::Play, "Music3"), 1);
    EXPECT_EQ(silent().Count(Kind::Stop, "Music3"), 0);
    EXPECT_FLOAT_EQ(am->Channels()[0]->time(), before);
    EXPECT_TRUE(am->Channels()[0]->isPlaying());
    EXPECT_TRUE(am->Channels()[0]->loop());
    EXPECT_FLOAT_EQ(am->Channels()[0]->volume(), 0.3f);

    // 0.5 plus 2.5 seconds is past the 2 second clip, so only looping keeps it playing.
    h.Seconds(2.5f);  // loops past its length
    EXPECT_TRUE(am->Channels()[0]->isPlaying());

    am->StopClip(music);  // stopped music starts over from the beginning
    am->PlaySingleBG(music, 0.3f, true);
    // Counts add up over the test: the first play and the one after the stop make 2, the ignored
    // request adds none.
    EXPECT_EQ(silent().Count(Kind::Play, "Music3"), 2);
    EXPECT_EQ(am->Channels().size(), 1u);
}

TEST_F(AudioManagerTest, StopClipStopsItsChannelAndCreatesNothing) {
    am->StopClip(siren);
    am->StopClip(nullptr);
    EXPECT_TRUE(am->Channels().empty());
    EXPECT_EQ(am->transform().childCount(), 0);

    am->PlayOnShotLoop(siren, 0.2f, true);
    am->PlaySingleSFX(pick, 1.0f);
    h.Seconds(1.0f);  // twice the siren's length
    ASSERT_TRUE(am->Channels()[0]->isPlaying());
    am->StopClip(siren);
    EXPECT_FALSE(am->Channels()[0]->isPlaying());
    EXPECT_TRUE(am->Channels()[1]->isPlaying());
    EXPECT_EQ(silent().Count(Kind::Stop, "HooterSound"), 1);
}

TEST_F(AudioManagerTest, LoopFlagOfAContinuousEffectDecidesWhetherItEnds) {
    am->PlayOnShotLoop(siren, 1.0f, false);
    h.Seconds(1.0f);
    EXPECT_FALSE(am->Channels()[0]->isPlaying());
    // The same clip reuses its channel, so the loop flag must be taken from this call and not kept
    // from the earlier one.
    am->PlayOnShotLoop(siren, 1.0f, true);
    h.Seconds(1.0f);
    EXPECT_TRUE(am->Channels()[0]->isPlaying());
}

TEST_F(AudioManagerTest, MissingClipIsLoggedAndCreatesNoChannel) {
    am->PlaySingleSFX(nullptr, 1.0f);
    am->PlaySingleBG(am->Music3, 0.3f, true);  // slot left unassigned
    EXPECT_TRUE(am->Channels().empty());
    EXPECT_TRUE(h.Logged("AudioManager: PlaySingleBG called without a clip"));
}

TEST_F(AudioManagerTest, SwitchesGateTheirOperations) {
    // The music switch holds back both PlaySingleBG and PlaySingleSFX; only the continuous effect
    // gets through.
    AudioManager::isMusicOn = false;
    am->PlaySingleBG(music, 0.3f, true);
    am->PlaySingleSFX(pick, 1.0f);
    am->PlayOnShotLoop(siren, 1.0f, true);
    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"HooterSound"}));

    AudioManager::isMusicOn = true;
    // The sound switch gates PlayOnShotLoop alone, so the one-shot plays and "ItemDrop" gets no
    // channel. "HooterSound" is still listed from the first half.
    AudioManager::isSoundOn = false;
    am->PlayOnShotLoop(drop, 1.0f, true);
    am->PlaySingleSFX(pick, 1.0f);
    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"HooterSound", "ItemPick"}));
}

TEST_F(AudioManagerTest, SceneLoadCutsEverySoundAndKeepsOneManager) {
    am->PlaySingleBG(music, 0.3f, true);
    am->PlayOnShotLoop(siren, 1.0f, true);  // never stopped
    am->PlaySingleSFX(pick, 1.0f);
    // Two frames are far shorter than any of the clips, so each is still sounding and its single
    // stop must come from the load.
    h.Frames(2);

    h.world().LoadScene("Next");
    h.Frames(1);
    for (const char* clip : {"Music3", "HooterSound", "ItemPick"}) {
        EXPECT_TRUE(silent().VoicesOf(clip).empty()) << clip;
        EXPECT_EQ(silent().Count(Kind::Stop, clip), 1) << clip;
    }
    // The new scene's music, started when its scene starts, is not cut with the old sounds.
    EXPECT_EQ(ChannelNames(), (std::vector<std::string>{"StageMusic"}));
    EXPECT_FALSE(silent().VoicesOf("StageMusic").empty());

    h.Frames(1);
    EXPECT_EQ(AudioManager::instance.get(), am);
    EXPECT_EQ(h.world().FindComponents<AudioManager>().size(), 1u);
    EXPECT_EQ(am->transform().childCount(), 1);
    int named = 0;
    // Counts objects by name as well as components, so a duplicate that lost its component but
    // left its object behind would still be noticed.
    for (const auto& o : h.world().objects()) named += o->name() == "AudioManager";
    EXPECT_EQ(named, 1);
}

TEST(AudioManagerSlots, FilledFromTheSoundBankInDeclarationOrder) {
    EXPECT_EQ(AudioManager::SlotNames(), SoundBank::SlotNames());
    engine::World world;
    world.log().SetEcho(false);
    auto& am = world.CreateObject("AudioManager").AddComponent<AudioManager>();
    const SoundBank bank;
    am.AssignSlotsFrom([&bank](const std::string& n) { return bank.Get(n); });
    for (const auto& name : AudioManager::SlotNames()) {
        // Two levels can be null: the pointer when no slot has that name, and the clip inside when
        // the slot was not filled.
        Clip* slot = am.Slot(name);
        ASSERT_NE(slot, nullptr) << name;
        ASSERT_NE(*slot, nullptr) << name;
        EXPECT_EQ((*slot)->name(), name);
    }
    EXPECT_EQ(am.completedSound, bank.Get("completedSound"));
    EXPECT_EQ(am.Slot("NoSuchSlot"), nullptr);
}

}  // namespace
