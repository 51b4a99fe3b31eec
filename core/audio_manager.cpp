/*
 * Plays named clips through audio sources held by child objects, one child per clip name. A play
 * call checks its on/off switch and the clip, finds or creates the channel, sets it up and starts
 * it. Setting up names the child after the clip, and that name is how later calls find it again. A
 * table of slots ties each clip member to its name, for filling and looking up by string. When a
 * scene has loaded, the channels are stopped and discarded.
 */
#include "core/audio_manager.h"

#include <array>
#include <utility>

#include "core/kept_instance.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/world.h"

engine::Ref<AudioManager> AudioManager::instance;
// Static, so the switches belong to the program and not to one manager object.
bool AudioManager::isSoundOn = true;
bool AudioManager::isMusicOn = true;

namespace {

using Member = AudioManager::Clip AudioManager::*;
struct SlotEntry {
    const char* name;
    Member member;
};

// Builds the name and the member pointer from one token, so they cannot drift apart: ZoomIn gives
// "ZoomIn" and &AudioManager::ZoomIn. Renaming a member therefore changes its lookup name.
#define RC_SLOT(n) \
    SlotEntry { #n, &AudioManager::n }
// The size must match the list: an extra entry fails to compile, while a missing one leaves a null
// name that the loops below would read.
const std::array<SlotEntry, 49> kSlots = {
    RC_SLOT(Music3),
    RC_SLOT(ClosePopup),
    RC_SLOT(Popupsound),
    RC_SLOT(ButtonClick),
    RC_SLOT(PlayClickSound),
    RC_SLOT(LiftUpSound),
    RC_SLOT(LiftDownSound),
    RC_SLOT(ItemPick),
    RC_SLOT(ItemDrop),
    RC_SLOT(ItemMiss),
    RC_SLOT(TruckMove),
    RC_SLOT(HooterSound),
    RC_SLOT(TruckSkidSound),
    RC_SLOT(WorkingCompleteSound),
    RC_SLOT(TruckIdle),
    RC_SLOT(Nice),
    RC_SLOT(Switch),
    RC_SLOT(WaterSound),
    RC_SLOT(ShutterSound),
    RC_SLOT(FireSound),
    RC_SLOT(ZoomIn),
    RC_SLOT(ZoomOut),
    RC_SLOT(LadderMove),
    RC_SLOT(LadderDown),
    RC_SLOT(KidMaonSound),
    RC_SLOT(KidMaonSound1),
    RC_SLOT(KidMaonSound2),
    RC_SLOT(completedSound),
    RC_SLOT(DoorOpen),
    RC_SLOT(AeroplanSound),
    RC_SLOT(BlastSound),
    RC_SLOT(HitSound),
    RC_SLOT(HelicopterSound),
    RC_SLOT(HelicopterDoorSound),
    RC_SLOT(WaterFillSound),
    RC_SLOT(WaterDropSound),
    RC_SLOT(LadderDropSound),
    RC_SLOT(Fire2Sound),
    RC_SLOT(WaterBaotSound),
    RC_SLOT(waterSplashSound),
    RC_SLOT(TubeDropSound),
    RC_SLOT(RescueTubeSound),
    RC_SLOT(WaterShowerSound),
    RC_SLOT(AmbulanceStopSound),
    RC_SLOT(AmbulanceStartSound),
    RC_SLOT(TowTruckMotorSound),
    RC_SLOT(PlaneMoving),
    RC_SLOT(PlaneCrashSound),
    RC_SLOT(WashItemWorkingComplete),
};
#undef RC_SLOT

}  // namespace

// Restores only the switches; the instance reference is left as it is.
void AudioManager::ResetForTests() {
    isSoundOn = true;
    isMusicOn = true;
}

const std::vector<std::string>& AudioManager::SlotNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& s : kSlots) out.emplace_back(s.name);
        return out;
    }();
    return names;
}

// Names match exactly, case included. The pointer leads into this object, so it must not outlive
// it; an unknown name gives null.
AudioManager::Clip* AudioManager::Slot(const std::string& name) {
    for (const auto& s : kSlots)
        if (name == s.name) return &(this->*s.member);
    return nullptr;
}

void AudioManager::AssignSlotsFrom(const std::function<Clip(const std::string&)>& lookup) {
    if (!lookup) return;
    // Overwrites every slot, so a null result from the lookup clears what was there.
    for (const auto& s : kSlots) this->*s.member = lookup(s.name);
}

// ---------------------------------------------------------------- lifecycle

void AudioManager::Awake() { claimed_ = ClaimKeptInstance(instance, *this); }

void AudioManager::Start() {
    // Only the manager whose claim succeeded listens, and an id of 0 means not registered, so a
    // repeated Start adds no second listener.
    if (!claimed_ || sceneListener_ != 0) return;
    sceneListener_ = world().AddSceneLoadedListener([this](const std::string&) { DiscardChannels(); });
}

void AudioManager::OnDestroy() {
    // The listener captures this object, so it has to go before the object does.
    if (sceneListener_ != 0) world().RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = 0;
}

// ---------------------------------------------------------------- playing

bool AudioManager::HasClip(const Clip& clip, const char* operation) const {
    if (clip) return true;
    // An unassigned slot: the sound asset is missing, the game goes on without it.
    world().log().Info("AudioManager: ", operation, " called without a clip");
    return false;
}

void AudioManager::PlaySingleBG(const Clip& clip, float v, bool loop) {
    if (!isMusicOn || !HasClip(clip, "PlaySingleBG")) return;
    engine::AudioSource* channel = GetChannel(clip);
    // Done even when the channel is already playing, so a repeated call can change volume and loop
    // without restarting the music.
    SetUp(channel, clip, loop, v);
    if (channel->isPlaying()) return;
    // A position of zero means there is nothing to resume; otherwise the channel continues from
    // where it stood.
    if (channel->time() == 0.0f)
        channel->Play();
    else
        channel->UnPause();
}

void AudioManager::PlaySingleSFX(const Clip& clip, float v) {
    if (!isMusicOn || !HasClip(clip, "PlaySingleSFX")) return;
    engine::AudioSource* channel = GetChannel(clip);
    SetUp(channel, clip, false, v);
    channel->Play();
}

void AudioManager::PlayOnShotLoop(const Clip& clip, float v, bool loop) {
    if (!isSoundOn || !HasClip(clip, "PlayOnShotLoop")) return;
    engine::AudioSource* channel = GetChannel(clip);
    SetUp(channel, clip, loop, v);
    channel->Play();
}

// Ignores the on/off switches. The stopped channel stays in place for the next play of that clip.
void AudioManager::StopClip(const Clip& audio) {
    if (!audio) return;
    for (engine::AudioSource* channel : Channels())
        if (channel->name() == audio->name()) channel->Stop();
}

// ---------------------------------------------------------------- channels

std::vector<engine::AudioSource*> AudioManager::Channels() const {
    std::vector<engine::AudioSource*> out;
    for (engine::Transform* child : transform().children()) {
        engine::GameObject& o = child->gameObject();
        if (o.destroyed()) continue;  // discarded, gone at the end of the frame
        // Children without an audio source are passed over, so other objects may hang under the
        // manager.
        if (auto* source = o.GetComponent<engine::AudioSource>()) out.push_back(source);
    }
    return out;
}

engine::AudioSource* AudioManager::GetChannel(const Clip& clip) {
    if (clip)
        for (engine::AudioSource* channel : Channels())
            if (channel->name() == clip->name()) return channel;
    // The new channel has no name yet; SetUp must follow, or the next search for this clip will
    // not find it.
    return CreateChannel();
}

engine::AudioSource* AudioManager::CreateChannel() {
    engine::GameObject& o = world().CreateObject("", &gameObject());
    auto& source = o.AddComponent<engine::AudioSource>();
    source.SetPlayOnAwake(false);
    return &source;
}

// Reads the clip's name without a check, so callers test the clip with HasClip first.
void AudioManager::SetUp(engine::AudioSource* channel, const Clip& clip, bool loop, float v) {
    if (!channel) return;
    channel->gameObject().SetName(clip->name());
    channel->SetPlayOnAwake(false);
    channel->SetLoop(loop);
    channel->SetVolume(v);
    channel->SetClip(clip);
}

void AudioManager::DiscardChannels() {
    // Channels returns a separate list, so destroying objects does not disturb this loop.
    for (engine::AudioSource* channel : Channels()) {
        channel->Stop();  // silent now, not when the object goes at the end of the frame
        world().Destroy(channel->gameObject());
    }
}
