#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/click_item.h"
#include "core/vehicle.h"
#include "core/vehicle_scene.h"
#include "core/vehicles.h"
#include "engine/box_collider_2d.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "engine/wiring_check.h"

class ItemDrag;

// The filling station. The vehicle of the run drives (or flies) in; the child fills petrol,
// and water for the three fire-truck kinds: a nozzle dragged onto its cap, the lid swinging
// open, then three presses of the lever or the pump button while the bar, the gauge and its
// lamps follow. When every filling is done the stage is saved, the vehicle leaves and the
// mission loads.
class FuelSceneManager : public engine::Component, public VehicleScene {
public:
    static engine::Ref<FuelSceneManager> Instance;

    // Where a seated nozzle sits on the vehicle (in the space it is re-parented to).
    struct NozzleSeat {
        glm::vec3 rotation{0.0f};
        glm::vec3 position{0.0f};
    };
    static constexpr int kKinds = 5;  // Truck1 .. Helicopter
    static constexpr int kPresses = 3;

    Vehicles Vehicle = Vehicles::Truck1;
    engine::Ref<engine::GameObject> Truck1, Truck2, Truck3, TowTruck, Heli;
    engine::Ref<engine::GameObject> selectedTruck;
    engine::Ref<::Vehicle> v;
    float EndPosX = -0.73f;
    engine::Ref<engine::GameObject> PumpPipe;
    glm::vec3 PumpPipePosition{0.0f};
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Image> Icon;
    std::string watericon, petrolicon;
    int levelcompleteCount = 0;
    bool IsItemWorking = false;
    engine::Ref<engine::GameObject> Meter, Needle;
    engine::Ref<engine::SpriteRenderer> Light1, Light2, Light3;
    std::string red, yellow, Green;
    engine::Ref<engine::GameObject> petrolPumpPipe, PetrolPipe, PetrolPipeObject, PetrolPump, PetrolGun;
    engine::Ref<ItemDrag> Petrol;
    engine::Ref<ItemDrag> petrolIndicator;
    engine::Ref<ItemDrag> GunIndicator;
    engine::Ref<engine::GameObject> hydrant;
    engine::Ref<engine::BoxCollider2D> FireHydrant;
    engine::Ref<engine::GameObject> WaterPipe, WaterGun, Lever;
    engine::Ref<engine::GameObject> Indicator, HydrantIndicator, PetrolGunIndicator, WaterpumpIndicator;
    engine::Ref<engine::ParticleSystem> PArticles;
    engine::Ref<engine::GameObject> SkipButton;
    AudioManager::Clip Music1, PumpSound, LiquidSound, MeterSound;
    int petrolcount = 0;
    float watercount = 0.0f;
    int count = 0;
    bool first = false;
    bool isSkip = false;

    // Seats by kind (Truck1 .. Helicopter), from the scene's art. Water seats matter for
    // the three fire-truck kinds only.
    std::array<NozzleSeat, kKinds> WaterSeats{}, PetrolSeats{};
    // The helicopter flies in to here and out by way of these.
    glm::vec3 HeliStopAt{0.59f, -0.58f, 0.0f};
    float HeliLiftY = 1.72f;
    float HeliTilt = -7.72f;
    float HeliExitX = 18.45f;
    float TruckExitX = 19.0f;

    static constexpr float kMusicVolume = 0.3f;
    static constexpr float kHooterVolume = 0.2f;
    static constexpr float kCompletedVolume = 0.5f;
    static constexpr float kArriveSeconds = 2.0f;
    static constexpr float kHeliArriveSeconds = 3.0f;
    static constexpr float kParkBounce = 0.1f;
    static constexpr float kParkBounceSeconds = 0.2f;
    static constexpr float kLidTurnSeconds = 0.5f;
    static constexpr float kLidSlide = 0.3f;
    static constexpr float kLidOpenSeconds = 1.0f;
    static constexpr float kLidCloseSeconds = 0.5f;
    static constexpr float kPlugIn = 0.3f;
    static constexpr float kLockSeconds = 2.0f;
    static constexpr float kLeverSeconds = 2.0f;
    static constexpr float kNeedleSeconds = 2.0f;
    static constexpr float kWrapUpSeconds = 2.5f;
    static constexpr float kBarDelay = 0.5f;
    static constexpr float kBarStep = 0.01f;
    static constexpr float kAdDelay = 3.0f;
    static constexpr float kBeforeDeparture = 2.0f;
    static constexpr float kDepartSeconds = 2.5f;
    static constexpr float kBeforeMission = 2.0f;
    static constexpr float kHeliLiftSeconds = 2.0f;
    static constexpr float kHeliTiltSeconds = 0.5f;
    static constexpr float kHeliExitSeconds = 3.0f;
    static constexpr std::array<float, 3> kNeedleAngles{-40.0f, -122.57f, -176.6f};

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    // The nozzles call these on reaching their cap.
    void WaterWorking(ItemDrag& item);
    void PetrolWorking(ItemDrag& item);
    // The station's controls.
    void ActiveWaterPump();
    void FillWater(ClickItem& item);
    void FillPetrol(ClickItem& item);
    void EnableClickItem(ClickItem& item);

    void Home();
    void Back();
    void Skip();

    // The tow truck faces the other way at the station.
    SpinRules spinRules() const override { return SpinRules::Fueling; }
    Vehicles fueledKind() const override { return Vehicle; }

    bool departed() const { return departed_; }

private:
    void RegisterClicks();
    void Arrival();
    void Parked();
    void Completion();
    engine::Routine WaterJob(engine::Ref<ItemDrag> item);
    engine::Routine PetrolJob(engine::Ref<ItemDrag> item);
    engine::Routine WaterWrapUp();
    engine::Routine PetrolWrapUp();
    engine::Routine Lock(engine::Ref<ClickItem> item);
    engine::Routine FillBar(float progress);
    engine::Routine Interstitial();
    engine::Routine HeliDeparture();
    engine::Routine TruckDeparture();
    void StartParkBounce();
    void StopVehicleTweens();
    void SetNozzleOn(ItemDrag* nozzle, bool on);
    void ShowBar(const std::string& icon);
    engine::GameObject* Lid(bool petrol) const;
    engine::GameObject* VehicleBody() const;
    engine::GameObject* PetrolHolder() const;
    void ReportUsers(const char* value);
    static void PlaySfx(AudioManager::Clip AudioManager::*slot, float volume = 1.0f);
    void PlaySfx(const AudioManager::Clip& clip, float volume = 1.0f);
    int KindIndex() const { return static_cast<int>(Vehicle); }
    bool HasWaterJob() const {
        return Vehicle == Vehicles::Truck1 || Vehicle == Vehicles::Truck2 || Vehicle == Vehicles::Truck3;
    }

    bool departed_ = false;
};
