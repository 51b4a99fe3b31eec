#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/ref.h"

// Plays every sound of the game. Each clip name gets its own channel (a child object with
// an AudioSource, named after the clip), so replaying a clip reuses its channel instead of
// layering copies. Channels live until the next scene load, which silences them all.
class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static engine::Ref<AudioManager> instance;
    static bool isSoundOn;
    static bool isMusicOn;
    // Statics outlive a World; a test program running several must start each afresh.
    static void ResetForTests();

    // The game's sound vocabulary, in declaration order (see SlotNames()).
    Clip Music3, ClosePopup, Popupsound, ButtonClick, PlayClickSound, LiftUpSound, LiftDownSound, ItemPick, ItemDrop,
        ItemMiss, TruckMove, HooterSound, TruckSkidSound, WorkingCompleteSound, TruckIdle, Nice, Switch, WaterSound,
        ShutterSound, FireSound, ZoomIn, ZoomOut, LadderMove, LadderDown, KidMaonSound, KidMaonSound1, KidMaonSound2,
        completedSound, DoorOpen, AeroplanSound, BlastSound, HitSound, HelicopterSound, HelicopterDoorSound,
        WaterFillSound, WaterDropSound, LadderDropSound, Fire2Sound, WaterBaotSound, waterSplashSound, TubeDropSound,
        RescueTubeSound, WaterShowerSound, AmbulanceStopSound, AmbulanceStartSound, TowTruckMotorSound, PlaneMoving,
        PlaneCrashSound, WashItemWorkingComplete;

    static const std::vector<std::string>& SlotNames();
    // The slot of that name, or null.
    Clip* Slot(const std::string& name);
    // Fills every slot, in declaration order, with lookup(slot name).
    void AssignSlotsFrom(const std::function<Clip(const std::string&)>& lookup);

    // Background music: a second call for music already running leaves it running.
    void PlaySingleBG(const Clip& clip, float v, bool loop);
    // A one-shot: a clip still sounding is cut off and restarted.
    void PlaySingleSFX(const Clip& clip, float v);
    // A continuous effect, running until StopClip, its own end, or the next scene load.
    void PlayOnShotLoop(const Clip& clip, float v, bool loop);
    // Stops every channel named after the clip; creates nothing.
    void StopClip(const Clip& audio);

    // The live channels, in creation order.
    std::vector<engine::AudioSource*> Channels() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* GetChannel(const Clip& clip);
    engine::AudioSource* CreateChannel();
    static void SetUp(engine::AudioSource* channel, const Clip& clip, bool loop, float v);
    bool HasClip(const Clip& clip, const char* operation) const;
    void DiscardChannels();

    int sceneListener_ = 0;
    bool claimed_ = false;
};
