#pragma once

#include <array>
#include <functional>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The frame round the building work: the platform that lifts the unfinished vehicle, the
// puff at every placed part, and the finale: the save, the platform coming down and the
// vehicle leaving by road or by air (vessels stay). Also owns Skip and the two home buttons.
class Lifter : public engine::Component {
public:
    engine::Ref<engine::GameObject> Pipe1, Pipe2, Pipe3, Pipe4;
    engine::Ref<engine::GameObject> Plane;
    glm::vec2 StartPos{0.0f};
    float groundPosY = -1.74f;
    engine::Ref<engine::GameObject> Truck;
    engine::Ref<engine::GameObject> TruckFrontWheel, TruckBackWheel1, TruckBackWheel2;
    // The helicopter's rotor hub, spun at lift-off.
    engine::Ref<engine::GameObject> Rotor;
    engine::Ref<engine::GameObject> Shadow;
    engine::Ref<engine::GameObject> HeliShadow;
    engine::Ref<engine::GameObject> DropParticle;
    engine::Ref<engine::ParticleSystem> Particle;
    engine::Ref<engine::GameObject> SkipButton;
    engine::Ref<engine::GameObject> Indicator;
    bool isSkip = false;

    // How the finished vehicle leaves: by road, by air, or not at all (vessels stay).
    enum class Departure { DriveOff, FlyAway, Stay };
    Departure departure = Departure::DriveOff;
    // The wheels turn the other way round (the tow truck faces the other way).
    bool reversedWheels = false;
    AudioManager::Clip Music1, TruckStartMove;

    static constexpr float kLiftSeconds = 1.5f;
    static constexpr float kPuffSeconds = 2.0f;
    static constexpr float kTruckDriveToX = 21.0f;
    static constexpr float kHeliLiftToY = 3.43f;
    static constexpr float kHeliFlyToX = 20.0f;
    static inline constexpr glm::vec3 kIndicatorTarget{4.62f, 0.32f, 0.0f};

    void Awake() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void Skip();
    void Home();
    void MainMenuHome();

private:
    std::array<engine::GameObject*, 4> Pipes() const;
    std::array<engine::GameObject*, 3> Wheels() const;
    engine::Routine LiftUp();
    void Puff(const glm::vec3& at);
    engine::Routine HidePuff();
    engine::Routine Finale();
    void SaveStage();
    engine::Tween LowerPlatform();
    engine::Routine DriveOff();
    void CloseUp();
    void SpinWheels(float turn, float seconds, float delay, int loops);
    engine::Routine FlyAway();
    void RaiseLevelCompleted();
    void ReportUsers(const char* value);
    static void PlaySfx(AudioManager::Clip AudioManager::*slot, float volume);
};
