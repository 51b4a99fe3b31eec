#pragma once

#include <vector>

#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"

// The fire inside a building: keeps the bar, the bursts and the stage buttons. The nozzle
// puts the fires out and reads `Fire` to know when the room is safe; the mission's count
// lives in RescueFireLevelManager.
class IndoorSceneManager : public engine::Component {
public:
    static engine::Ref<IndoorSceneManager> Instance;

    static constexpr float kBarStep = 0.01f;
    static constexpr float kCompletedVolume = 0.5f;

    engine::Ref<engine::Slider> ProgressBar;
    // The room's own crackle, stopped with the last fire.
    engine::Ref<engine::AudioSource> FireSound;
    // A hidden fire counts as out.
    std::vector<engine::Ref<engine::GameObject>> Fire;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::GameObject> SkipButton;
    int MaxLevelCount = 0;
    int fillcount = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    // True while some fire of the room still shows.
    bool AnyFireShown() const;

    void Skip();
    void Back();
    void Home();

private:
    void OnFireOut();
    void OnCompleted();
    engine::Routine FillBar(float target);

    bool done_ = false;
};
