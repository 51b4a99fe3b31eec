#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

// The sea mission's controller: the opening (lightning or calm), driving the rescue ship
// and later the fire boat with the camera behind it, the arrival hints, and the hand-over
// from the rescue ship to the fire boat once the three people are aboard. The rings, the
// spray and the mission's count are components of their own.
class ShipSceneManager : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;
    static engine::Ref<ShipSceneManager> Instance;

    static constexpr float kBobSeconds = 0.5f;
    static constexpr float kRescueShipBobY = -3.67f;
    static constexpr float kFireBoatBobY = -2.54f;
    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kDrivingZoom = 4.8f;
    static constexpr float kRestingZoom = 5.0f;
    static constexpr float kZoomSeconds = 0.5f;
    // How big the people are once in the water, in the storm and in the calm.
    static constexpr float kLightningWaterScale = 0.125316f;
    static constexpr float kCalmWaterScale = 0.1780402f;
    // The camera looks this far ahead of the ship it follows.
    static constexpr float kLookAhead = 3.0f;
    // Where the pan ends that shows the child the rescue ship.
    static constexpr float kRescueShipLookX = -30.7f;
    static constexpr float kPanToShipSeconds = 3.0f;
    static constexpr float kBeforePanSeconds = 3.0f;
    static constexpr float kIndicatorNear = 2.0f;
    static constexpr float kWaterButtonNear = 3.0f;
    static constexpr float kLeaveX = 15.0f;
    static constexpr float kLeaveSeconds = 3.0f;
    static constexpr float kPanBackDelay = 1.0f;
    static constexpr float kPanBackSeconds = 2.0f;
    static constexpr float kBarStep = 0.01f;

    Object Fire;
    Object Cruze;
    std::string CruzeDamageSprite;
    Object Boy, Girl1, Girl2;
    Object BoyBttom, Girl1Bttom, Girl2Bttom;
    Object BoyWave, Girl1Wave, Gilr2Wave;
    Object Camera;
    Object RescueShip;
    Object FireBoat;
    bool StartLevel = false;
    Object WaterButton;
    Object Accerlate, DeAccerlate;
    Object ProgressBar;
    Object Indicator;
    Object ThunderBolt;
    engine::Ref<engine::ParticleSystem> Particle;
    Object LevelCompleted;
    Object SkipButton;
    engine::Ref<engine::ParticleSystem> particle;
    Object YellowBoatBoy, YellowBoatGirld, ShipBoy, ShipGirl;
    float Speed = 4.0f;
    float StartPos = -33.7f;
    float EndPos = -4.0f;
    bool isLeft = false, isRight = false;
    bool startGame = false;
    bool showIndicator = false;
    Object WaterParticle;
    engine::Ref<engine::SpriteRenderer> cruzeSprite;
    // Where the hint hand slides to, on the rescue ship, pointing at the people.
    glm::vec3 IndicatorSlide{5.9f, -1.3f, 0.0f};

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void AccerlateVehicle();
    void ReverseVehicle();
    void StopVehicle();
    void Water();
    void StopWater();
    void Back();
    void RescueComplete();
    // A person pulled aboard leaves no ripples behind in the water.
    void Aboard(const engine::GameObject& person);

    // Sends the hint hand sliding from where it rests to `to` (world space or local), over
    // and over; a slide already running is dropped first, so two never fight.
    void SlideIndicator(engine::GameObject& hint, glm::vec3 to, bool world);

private:
    engine::Routine Opening();
    engine::Routine LightningOpening();
    engine::Routine CalmOpening();
    engine::Routine DamageSequence();
    engine::Routine Jump(Object person, Object bottom, Object wave, float jumpY, float delay, glm::vec3 water);
    engine::Routine Handover();
    engine::Routine Zoom(float size);
    engine::Routine FillBar();
    void Land(const Object& bottom, const Object& wave);
    void StartDriving();

    engine::Tween slide_;
    bool handingOver_ = false;
    int fillcount_ = 0;
};
