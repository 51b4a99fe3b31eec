#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"

class Helicopter;
class SimpleAdsCaller;

// The helicopter rescue: the child flies the helicopter between fixed limits with the four
// controls, the camera follows, the lever lowers the ladder at the burning tower, people
// climb aboard, a trip to the lake fills the tank, and the water goes on the fires. The
// helicopter animates itself (Helicopter); the people, the lake and the count are their own
// components.
class HeliRescueSceneManager : public engine::Component {
public:
    static engine::Ref<HeliRescueSceneManager> Instance;

    // Forward limits of the two views, and the lowest height over the tower.
    static constexpr float kBuildingEndPoint = 113.0f;
    static constexpr float kLakeEndPoint = 25.0f;
    static constexpr float kBuildingMaxDown = 2.6f;
    // Units per second, up or down.
    static constexpr float kClimbSpeed = 2.0f;
    // A frame flies at most this long: on a slow device a held stick would otherwise carry the
    // helicopter past a window or a person in one jump, before the child could let go.
    static constexpr float kMaxFlightFrame = 0.125f;
    static constexpr float kZoomIn = 4.8f;
    static constexpr float kZoomOut = 5.0f;
    static constexpr float kControlSeconds = 0.5f;
    static constexpr float kSteerLean = 20.0f;
    static constexpr float kSteerUp = 18.0f;
    static constexpr float kSteerDown = -20.6f;
    static constexpr float kCameraZ = -10.0f;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kFireVolume = 0.5f;
    // Water used: the tank shows one level less every this many fires.
    static constexpr int kFiresPerLevel = 3;
    static constexpr int kFullTank = 6;
    static constexpr float kBarStep = 0.01f;

    float Speed = 8.0f;
    bool isLeft = false, isRight = false, isUp = false, isDown = false;
    engine::Ref<engine::GameObject> Helicopter;
    float EndPoint = kBuildingEndPoint;
    float StartPoint = 0.0f;
    float MaxUp = 3.6f;
    float MaxDown = kBuildingMaxDown;
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::GameObject> Steering;
    engine::Ref<engine::GameObject> WaterSceneObject, RescueSceneObject;
    engine::Ref<engine::GameObject> WaterObject;
    engine::Ref<engine::GameObject> WaterProgressBar;
    engine::Ref<engine::GameObject> LadderObject;
    int RescueLevelCompleteCount = 4;
    engine::Ref<engine::GameObject> WaterSceneButton;
    engine::Ref<engine::GameObject> WaterParticles;
    engine::Ref<engine::GameObject> WaterThrowButton;
    engine::Ref<engine::GameObject> Lever;
    float maxDownDefault = 0.0f;
    bool isWaterScene = false;
    engine::Ref<engine::ParticleSystem> Particle;
    engine::Ref<engine::GameObject> UpIndicator, DownIndicator, LeverIndicator;
    engine::Ref<SimpleAdsCaller> adsCaller;
    engine::Ref<engine::GameObject> LevelProgressBar;
    bool isRescuingKid = false;
    int spriteCount = kFullTank;
    int fireCount = 0;
    bool isWaterSwitch = false;
    // Steps that fill LevelProgressBar: the people and the fires of the scene.
    int MaxLevelCount = 0;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void AccerlateVehicle();
    void ReverseVehicle();
    void StopVehicle();
    void MoveUp();
    void MoveDown();
    void ResumeIdle();
    void DownLadder();
    void DropWater();
    void StopWater();
    void SwitchWaterScene(bool active);
    void Home();

private:
    ::Helicopter* Rig() const;
    void OnSwitchWaterScene(bool active);
    void OnStep();
    void OpenTheLake();
    engine::Routine Zoom(float size);
    engine::Routine FillBar(float target);

    int steps_ = 0;
    bool done_ = false;
};
