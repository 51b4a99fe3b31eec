/*
 * Runs one vehicle's fueling stop from arrival through filling to departure. The end of loading
 * triggers Arrival; WaterWorking or PetrolWorking then starts a job routine that opens the lid and
 * seats the nozzle. Later presses advance a counter per job, and the press that reaches kPresses
 * starts a wrap-up routine. The wrap-ups share levelcompleteCount and raise OnLevelCompleted when
 * no job is left; Skip raises it directly. Completion answers that event once, records the
 * progress and starts a departure routine, which ends in SwitchLevel. Routines span many frames,
 * so they fetch scene objects again after a wait.
 */
#include "stages/fueling/fuel_scene_manager.h"

#include <algorithm>
#include <string>

#include "core/click_actions.h"
#include "core/event_manager.h"
#include "core/persistable_so.h"
#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/stage_steps.h"
#include "engine/animator.h"
#include "engine/collider.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "menus/main_menu.h"
#include "services/ads_manager.h"
#include "services/analytics_report.h"
#include "stages/fueling/item_drag.h"

engine::Ref<FuelSceneManager> FuelSceneManager::Instance;

namespace {

using engine::Ease;
using engine::LoopType;
using Buttons = ClickItem::Buttons;

constexpr const char* kPumpTrigger = "on";
constexpr const char* kDone = "Working Complete!!";

using steps::Show;

// Answers null for a null parent or an absent child, so lookups can be nested, as in
// Child(PetrolHolder(), 0), with one check at the end.
engine::GameObject* Child(engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().GetChild(index);
    return t ? &t->gameObject() : nullptr;
}

void MoveLocalY(engine::GameObject* o, float by) {
    if (!o) return;
    glm::vec3 p = o->transform().localPosition();
    p.y += by;
    o->transform().SetLocalPosition(p);
}

}  // namespace

// Takes a pointer to a member instead of a clip, so the field is read only once the audio manager
// is known to exist. Without a manager the sound is dropped.
void FuelSceneManager::PlaySfx(AudioManager::Clip AudioManager::*slot, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->*slot, volume);
}

void FuelSceneManager::PlaySfx(const AudioManager::Clip& clip, float volume) {
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(clip, volume);
}

void FuelSceneManager::Awake() { Instance = this; }

void FuelSceneManager::OnDestroy() {
    // Awake overwrites Instance, so another manager may hold it by now. Clearing it only when it
    // still points here keeps that newer reference intact.
    if (Instance.get() == this) Instance.reset();
}

void FuelSceneManager::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Truck1, "Truck1");
    check.Wired(Truck2, "Truck2");
    check.Wired(Truck3, "Truck3");
    check.Wired(TowTruck, "TowTruck");
    check.Wired(Heli, "Heli");
    check.Wired(PumpPipe, "PumpPipe");
    check.Wired(ProgressBar, "ProgressBar");
    check.Wired(Icon, "Icon");
    check.Wired(Meter, "Meter");
    check.Wired(Needle, "Needle");
    check.Wired(Light1, "Light1");
    check.Wired(Light2, "Light2");
    check.Wired(Light3, "Light3");
    check.Wired(petrolPumpPipe, "petrolPumpPipe");
    check.Wired(PetrolPipe, "PetrolPipe");
    check.Wired(PetrolPipeObject, "PetrolPipeObject");
    check.Wired(PetrolPump, "PetrolPump");
    check.Wired(PetrolGun, "PetrolGun");
    check.Wired(Petrol, "Petrol");
    check.Wired(petrolIndicator, "petrolIndicator");
    check.Wired(GunIndicator, "GunIndicator");
    check.Wired(hydrant, "hydrant");
    check.Wired(FireHydrant, "FireHydrant");
    check.Wired(WaterPipe, "WaterPipe");
    check.Wired(WaterGun, "WaterGun");
    check.Wired(Lever, "Lever");
    check.Wired(Indicator, "Indicator");
    check.Wired(HydrantIndicator, "HydrantIndicator");
    check.Wired(PetrolGunIndicator, "PetrolGunIndicator");
    check.Wired(WaterpumpIndicator, "WaterpumpIndicator");
    check.Wired(PArticles, "PArticles");
    check.Wired(SkipButton, "SkipButton");
    check.Require(Music1 && PumpSound && LiquidSound && MeterSound, "a sound clip is missing");
    check.Require(!red.empty() && !yellow.empty() && !Green.empty(), "a lamp colour is missing");
    check.Require(!watericon.empty() && !petrolicon.empty(), "an icon of the bar is missing");
    // The click handler, Lock and the fillings fetch these children by index, so swapping them in
    // the scene would play the hand and hide the splash.
    check.Require(PetrolPump && PetrolPump->transform().childCount() >= 2,
                  "`PetrolPump` needs its splash and its hand as first and second child");
}

void FuelSceneManager::Start() {
    // Skip is offered only when the fueling step is already marked finished, a mark that
    // Completion sets.
    Show(SkipButton, Singleton::Level.FuelingStatus);
    Vehicle = Singleton::SelectVehicle();
    if (auto* bar = ProgressBar.get()) {
        bar->SetValue(0.0f);
        bar->gameObject().SetActive(false);
    }
    if (auto* icon = Icon.get()) icon->gameObject().SetActive(false);
    for (auto* picture : {&Truck1, &Truck2, &Truck3, &TowTruck}) Show(*picture, false);

    // The order must match KindIndex, which also picks the row in PetrolSeats and WaterSeats. An
    // index outside 0 to kKinds - 1 shows no picture here.
    const engine::Ref<engine::GameObject>* pictures[kKinds] = {&Truck1, &Truck2, &Truck3, &TowTruck, &Heli};
    if (KindIndex() >= 0 && KindIndex() < kKinds) {
        selectedTruck = *pictures[KindIndex()];
        Show(selectedTruck, true);
    }
    // The leading colons reach the component class, because the member Vehicle hides that name
    // inside this class. Without such a component v is null, so each use of v is guarded.
    if (auto* truck = selectedTruck.get()) v = truck->GetComponent<::Vehicle>();

    RegisterClicks();
    EventManager* events = EventManager::Instance.get();
    // Without the hub neither Arrival nor Completion gets subscribed, while the click handlers
    // registered above stay in place.
    if (!events) {
        world().log().Write("FuelSceneManager: no event hub; the vehicle stays away");
        return;
    }
    events->OnLevelCompleted.AddListener(*this, [this] { Completion(); });
    // The tow truck does not use the hydrant, so its pipe, tap and hint are put away before
    // loading ends. Arrival repeats this for the tap and the hint, and does the same for the
    // helicopter.
    if (Vehicle == Vehicles::TowTruck) {
        Show(WaterPipe, false);
        if (auto* tap = FireHydrant.get()) tap->SetEnabled(false);
        Show(HydrantIndicator, false);
    }
    events->OnLoadingComplete.AddListener(*this, [this] { Arrival(); });
}

void FuelSceneManager::RegisterClicks() {
    ClickActions& actions = ClickActions::Of(world());
    actions.Register(
        Buttons::waterpump,
        [this](ClickItem& item) {
            // While the water pump is in use the petrol nozzle does not respond to dragging;
            // WaterWrapUp switches it on again.
            SetNozzleOn(Petrol.get(), false);
            if (auto* water = GunIndicator.get()) water->HideIndicator();
            // The pump is running: its own hints have said what they had to.
            Show(HydrantIndicator, false);
            item.SetTouchAreaEnabled(false);
            ActiveWaterPump();
            PlaySfx(&AudioManager::Popupsound);
        },
        *this);
    actions.Register(
        Buttons::FillWater,
        [this](ClickItem& item) {
            PlaySfx(MeterSound);
            FillWater(item);
        },
        *this);
    actions.RegisterBound(
        Buttons::FillWater, [this](ClickItem& item) { FillWater(item); }, *this);
    actions.Register(
        Buttons::Petrol,
        [this](ClickItem& item) {
            if (auto* burst = Child(&item.gameObject(), 0))
                if (auto* effect = burst->GetComponent<engine::ParticleSystem>()) effect->Play();
            // The hand stays hidden while the button is locked; Lock brings it back unless this
            // was the last press.
            if (auto* hint = Child(&item.gameObject(), 1)) hint->SetActive(false);
            PlaySfx(PumpSound);
            FillPetrol(item);
        },
        *this);
}

// --- arrival and departure --------------------------------------------------------------

void FuelSceneManager::Arrival() {
    if (auto* audio = AudioManager::instance.get()) {
        audio->PlaySingleBG(Music1, kMusicVolume, true);
        if (Vehicle != Vehicles::Helicopter) {
            audio->PlaySingleSFX(audio->TruckSkidSound, 1.0f);
            audio->PlayOnShotLoop(audio->HooterSound, kHooterVolume, true);
        }
    }
    engine::GameObject* truck = selectedTruck.get();
    if (truck && v) {
        v->MoveVehicle();
        // The tween can outlast this manager, for example when another scene loads during the
        // drive. The callback therefore checks a Ref instead of using a captured this, which could
        // dangle.
        engine::Ref<FuelSceneManager> self(this);
        engine::DOMoveX(truck->transform(), EndPosX, kArriveSeconds).SetEase(Ease::Linear).OnComplete([self] {
            if (auto* m = self.get()) m->Parked();
        });
    }
    if (Vehicle == Vehicles::Helicopter) {
        if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->HelicopterSound, 1.0f, true);
        if (auto* heli = Heli.get())
            engine::DOMove(heli->transform(), HeliStopAt, kHeliArriveSeconds).SetEase(Ease::Linear);
    }
    if (Vehicle == Vehicles::Helicopter || Vehicle == Vehicles::TowTruck) {
        if (auto* tap = FireHydrant.get()) tap->SetEnabled(false);
        Show(HydrantIndicator, false);
    }
}

void FuelSceneManager::StopVehicleTweens() {
    // Only the vehicle's own motion: a filling the child began during the drive goes on.
    if (auto* rig = v.get()) {
        for (engine::Tween* t : {&rig->idleTweening, &rig->forwrardTweening, &rig->frontforwrardWheelTweening,
                                 &rig->back1forwrardWheelTweening, &rig->back2forwrardWheelTweening})
            t->Kill();
        if (auto* body = rig->Body.get()) world().tweens().Kill(body->transform());
    }
    if (auto* truck = selectedTruck.get()) world().tweens().Kill(truck->transform());
}

// Bounces the body in an endless yoyo, so it runs until idleTweening is killed. The target is
// measured from startPos and not from the current height, so repeated parking does not lift the
// body further each time.
void FuelSceneManager::StartParkBounce() {
    ::Vehicle* rig = v.get();
    engine::GameObject* body = rig ? rig->Body.get() : nullptr;
    if (!body) return;
    rig->idleTweening = engine::DOLocalMoveY(body->transform(), rig->startPos.y + kParkBounce, kParkBounceSeconds)
                            .SetEase(Ease::Flash)
                            .SetLoops(-1, LoopType::Yoyo);
}

void FuelSceneManager::Parked() {
    // Stopping must come first: the bounce is stored in idleTweening, which StopVehicleTweens
    // kills, so the reverse order would leave the vehicle still.
    StopVehicleTweens();
    StartParkBounce();
    if (HasWaterJob()) Show(Indicator, true);
}

void FuelSceneManager::Completion() {
    // Skip after the last filling, or a late wrap-up, must not send the vehicle off twice.
    if (departed_) return;
    departed_ = true;
    if (auto* burst = PArticles.get()) burst->Play();
    Show(Meter, false);
    Show(SkipButton, false);

    // The flag in memory is set even when there is no store, so the running session knows that the
    // stage is finished; only the saved copy depends on the store.
    Singleton::Level.FuelingStatus = true;
    PersistableSO* store = PersistableSO::Instance.get();
    if (store && store->LevelStatus) {
        store->LevelStatus->FuelingStatus = true;
        store->WriteData();
    } else {
        world().log().Write("FuelSceneManager: no progress store; the finished fueling is not saved");
    }
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->WorkingCompleteSound, 1.0f, false);

    if (Vehicle == Vehicles::Helicopter)
        StartRoutine(HeliDeparture());
    else
        StartRoutine(TruckDeparture());
    // Skip has already sent its own report, so a skipped run is not reported as completed too.
    if (!isSkip) ReportUsers(ToString(Events::Completed));
}

// Lifts the helicopter, then flies it out sideways. The tilt is not awaited and so plays during
// the flight. If the helicopter is absent, or disappears during the lift, the level is still
// switched.
engine::Routine FuelSceneManager::HeliDeparture() {
    engine::GameObject* heli = Heli.get();
    if (heli) {
        co_await engine::DOMoveY(heli->transform(), HeliLiftY, kHeliLiftSeconds).SetEase(Ease::Linear);
        if ((heli = Heli.get())) {
            engine::DORotate(heli->transform(), {0.0f, 0.0f, HeliTilt}, kHeliTiltSeconds).SetEase(Ease::Linear);
            co_await engine::DOMoveX(heli->transform(), HeliExitX, kHeliExitSeconds).SetEase(Ease::Linear);
        }
    }
    Singleton::SwitchLevel();
}

// Drives the truck to TruckExitX, where it bounces under a second burst for kBeforeMission seconds
// before the switch. Without a truck or its component the drive is left out, but SwitchLevel still
// runs.
engine::Routine FuelSceneManager::TruckDeparture() {
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->TruckMove, 1.0f, false);
    co_await engine::Wait{kBeforeDeparture};
    engine::GameObject* truck = selectedTruck.get();
    if (truck && v) {
        // Parked left an endless bounce running on the body; it has to end before the driving
        // motion starts.
        v->idleTweening.Kill();
        v->MoveVehicle();
        co_await engine::DOMoveX(truck->transform(), TruckExitX, kDepartSeconds).SetEase(Ease::Linear);
        StopVehicleTweens();
        PlaySfx(&AudioManager::completedSound, kCompletedVolume);
        if (auto* burst = PArticles.get()) burst->Play();
        StartParkBounce();
        co_await engine::Wait{kBeforeMission};
    }
    Singleton::SwitchLevel();
}

// --- the jobs -----------------------------------------------------------------------------

engine::GameObject* FuelSceneManager::VehicleBody() const { return v ? v->Body.get() : nullptr; }

// The helicopter's holder is its second child, found by position, while the other vehicles name
// theirs in PetrolCap. Lid relies on the lid being the first child of either one.
engine::GameObject* FuelSceneManager::PetrolHolder() const {
    if (Vehicle == Vehicles::Helicopter) return Child(Heli.get(), 1);
    return v ? v->PetrolCap.get() : nullptr;
}

engine::GameObject* FuelSceneManager::Lid(bool petrol) const {
    if (petrol) return Child(PetrolHolder(), 0);
    return Child(v ? v->WaterCap.get() : nullptr, 0);
}

// Switches dragging and touch together: the component itself, the colliders on its object and
// those on its first child. Changing only the component would leave the colliders still catching
// touches.
void FuelSceneManager::SetNozzleOn(ItemDrag* nozzle, bool on) {
    if (!nozzle) return;
    nozzle->SetEnabled(on);
    for (auto* c : nozzle->gameObject().GetComponents<engine::Collider>()) c->SetEnabled(on);
    if (auto* picture = Child(&nozzle->gameObject(), 0))
        for (auto* c : picture->GetComponents<engine::Collider>()) c->SetEnabled(on);
}

// Both jobs share one bar and FillBar only raises it, so it must be emptied here or the second job
// would start with a full bar.
void FuelSceneManager::ShowBar(const std::string& icon) {
    if (auto* bar = ProgressBar.get()) {
        bar->gameObject().SetActive(true);
        bar->SetValue(0.0f);
    }
    if (auto* image = Icon.get()) {
        image->gameObject().SetActive(true);
        image->sprite = icon;
    }
}

void FuelSceneManager::ActiveWaterPump() { Show(WaterPipe, true); }

// The routine goes on after this call returns, so the item is passed as a Ref that can be checked
// later, not as a plain reference.
void FuelSceneManager::WaterWorking(ItemDrag& item) { StartRoutine(WaterJob(engine::Ref<ItemDrag>(item))); }

void FuelSceneManager::PetrolWorking(ItemDrag& item) { StartRoutine(PetrolJob(engine::Ref<ItemDrag>(item))); }

// Attaches the nozzle to the vehicle's body, pushes the gun in, opens the lid and only then shows
// the lever, so filling is not offered before the lid is open. The job ends there; the presses
// handled by FillWater carry on.
engine::Routine FuelSceneManager::WaterJob(engine::Ref<ItemDrag> item) {
    if (auto* petrol = petrolIndicator.get()) petrol->HideIndicator();
    IsItemWorking = true;
    ShowBar(watericon);
    engine::GameObject* body = VehicleBody();
    if (item && body) item->transform().SetParent(&body->transform());
    engine::GameObject* lid = Lid(false);
    engine::GameObject* gun = WaterGun.get();
    // The rest position is read before the gun is pushed in by kPlugIn, so the same spot can be
    // restored once the nozzle is seated.
    const glm::vec3 gunRest = gun ? gun->transform().localPosition() : glm::vec3(0.0f);
    MoveLocalY(gun, -kPlugIn);
    if (lid) {
        co_await engine::DOLocalRotate(lid->transform(), {0, 0, 180}, kLidTurnSeconds).SetEase(Ease::Linear);
        // The lid is looked up again because the scene may have changed during the turn. The slide
        // is relative, so the last press can undo it with the opposite offset.
        if ((lid = Lid(false)))
            co_await (engine::DOLocalMoveX(lid->transform(), -kLidSlide, kLidOpenSeconds)
                          .SetRelative()
                          .SetEase(Ease::Linear));
    }
    Show(Lever, true);
    Show(WaterpumpIndicator, true);
    if (HasWaterJob() && item) {
        // The seat is given in the body's local space, so it fits only after the SetParent call
        // above. HasWaterJob is checked first because KindIndex is used as the row without a range
        // check.
        const NozzleSeat& seat = WaterSeats[static_cast<std::size_t>(KindIndex())];
        item->transform().SetLocalEulerAngles(seat.rotation);
        item->transform().SetLocalPosition(seat.position);
        if ((gun = WaterGun.get())) gun->transform().SetLocalPosition(gunRest);
    }
}

engine::Routine FuelSceneManager::PetrolJob(engine::Ref<ItemDrag> item) {
    if (auto* water = GunIndicator.get()) water->HideIndicator();
    IsItemWorking = true;
    Show(Meter, true);
    Show(PetrolPump, true);
    Show(petrolPumpPipe, true);
    ShowBar(petrolicon);
    if (auto* pipe = PumpPipe.get()) pipe->transform().SetLocalPosition(PumpPipePosition);
    // The helicopter's nozzle hangs on the filler holder, the other vehicles' on the body. The
    // seats in PetrolSeats are local to whichever parent is chosen here.
    engine::GameObject* holder = Vehicle == Vehicles::Helicopter ? PetrolHolder() : VehicleBody();
    if (item && holder) item->transform().SetParent(&holder->transform());
    engine::GameObject* gun = PetrolGun.get();
    const glm::vec3 gunRest = gun ? gun->transform().localPosition() : glm::vec3(0.0f);
    MoveLocalY(gun, -kPlugIn);
    if (engine::GameObject* lid = Lid(true)) {
        co_await engine::DOLocalRotate(lid->transform(), {0, 0, 180}, kLidTurnSeconds).SetEase(Ease::Linear);
        if ((lid = Lid(true)))
            co_await (engine::DOLocalMoveX(lid->transform(), -kLidSlide, kLidOpenSeconds)
                          .SetRelative()
                          .SetEase(Ease::Linear));
    }
    Show(PumpPipe, true);
    Show(PetrolPump, true);
    // The lower bound matters as much as the upper one: a negative index cast to std::size_t would
    // become a huge row number.
    if (item && KindIndex() >= 0 && KindIndex() < kKinds) {
        const NozzleSeat& seat = PetrolSeats[static_cast<std::size_t>(KindIndex())];
        item->transform().SetLocalEulerAngles(seat.rotation);
        item->transform().SetLocalPosition(seat.position);
        if ((gun = PetrolGun.get())) gun->transform().SetLocalPosition(gunRest);
    }
}

void FuelSceneManager::FillWater(ClickItem& item) {
    EnableClickItem(item);
    PlaySfx(LiquidSound);
    ++count;
    // These are target angles, not steps: the first press turns the lever to -180, the second to
    // -360, and later ones to -90.
    const float angle = count == 1 ? -180.0f : count == 2 ? -360.0f : -90.0f;
    if (auto* lever = Lever.get())
        engine::DOLocalRotate(lever->transform(), {0, 0, angle}, kLeverSeconds).SetEase(Ease::Linear);
    watercount += 1.0f;
    // The first press aims at 1 / kPresses of the bar, the second at 2 / kPresses, and so on.
    StartRoutine(FillBar(watercount / kPresses));
    // Testing for equality, not for at least, lets an extra press before the wrap-up move the
    // lever without starting a second wrap-up. The float counts whole presses, so the comparison
    // is exact.
    if (watercount != static_cast<float>(kPresses)) return;
    // The job slid the lid by -kLidSlide, so this relative move of +kLidSlide returns it to its
    // first x position.
    if (auto* lid = Lid(false))
        engine::DOLocalMoveX(lid->transform(), kLidSlide, kLidCloseSeconds).SetRelative().SetEase(Ease::Linear);
    StartRoutine(WaterWrapUp());
    Show(WaterpumpIndicator, false);
    world().log().Write(kDone);
    StartRoutine(Interstitial());
}

void FuelSceneManager::FillPetrol(ClickItem& item) {
    EnableClickItem(item);
    if (auto* pump = PetrolPump.get())
        if (auto* animation = pump->GetComponent<engine::Animator>()) animation->SetTrigger(kPumpTrigger);
    ++petrolcount;
    PlaySfx(MeterSound);
    PlaySfx(LiquidSound);
    // The clamp keeps extra presses on the last entry. For the second press petrolcount is 2 and
    // press is 1, so Light2 turns yellow and the needle takes kNeedleAngles[1]. The arrays hold
    // three lamps, so kPresses must not exceed three.
    const int press = std::min(petrolcount, kPresses) - 1;
    engine::SpriteRenderer* lamps[] = {Light1.get(), Light2.get(), Light3.get()};
    const std::string* colours[] = {&red, &yellow, &Green};
    if (auto* lamp = lamps[press]) lamp->sprite = *colours[press];
    if (auto* needle = Needle.get())
        engine::DOLocalRotate(needle->transform(), {0, 0, kNeedleAngles[static_cast<std::size_t>(press)]},
                              kNeedleSeconds)
            .SetEase(Ease::Linear);
    StartRoutine(FillBar(static_cast<float>(petrolcount) / kPresses));
    if (petrolcount != kPresses) return;
    // The hand was hidden by the click handler; hiding it here as well covers the last press,
    // after which Lock does not show it again.
    if (auto* hint = Child(PetrolPump.get(), 1)) hint->SetActive(false);
    StartRoutine(PetrolWrapUp());
    if (auto* lid = Lid(true))
        engine::DOLocalMoveX(lid->transform(), kLidSlide, kLidCloseSeconds).SetRelative().SetEase(Ease::Linear);
    world().log().Write(kDone);
    StartRoutine(Interstitial());
}

void FuelSceneManager::EnableClickItem(ClickItem& item) { StartRoutine(Lock(engine::Ref<ClickItem>(item))); }

// Blocks the item for kLockSeconds so that quick taps count as one press. The item may be
// destroyed meanwhile, hence the second check. petrolcount is read after the wait, when it already
// includes the press that started this lock.
engine::Routine FuelSceneManager::Lock(engine::Ref<ClickItem> item) {
    if (item) item->SetTouchAreaEnabled(false);
    co_await engine::Wait{kLockSeconds};
    if (item) item->SetTouchAreaEnabled(true);
    // The hand on the pump button comes back once the button takes a press again.
    if (item && item->button == Buttons::Petrol && petrolcount < kPresses)
        if (auto* hint = Child(PetrolPump.get(), 1)) hint->SetActive(true);
}

// Raises the bar by kBarStep per frame until it reaches the target, after a short delay. The bar
// is fetched on every pass, so the loop ends if it disappears. A target at or below the current
// value changes nothing.
engine::Routine FuelSceneManager::FillBar(float progress) {
    co_await engine::Wait{kBarDelay};
    for (;;) {
        engine::Slider* bar = ProgressBar.get();
        // A fourth press aims past the end; the bar stops once it is full.
        if (!bar || bar->value() >= std::min(progress, bar->maxValue)) break;
        world().log().Write("Progress!");
        bar->SetValue(bar->value() + kBarStep);
        co_await engine::EndOfFrame{};
    }
}

engine::Routine FuelSceneManager::Interstitial() {
    co_await engine::Wait{kAdDelay};
    // The flag is tested after the wait, so when both fillings have queued this routine, the one
    // that wakes first shows the ad and the other leaves.
    if (first) co_return;
    first = true;
    if (auto* ads = AdsManager::Instance.get()) ads->ShowMediationInterstitial();
}

engine::Routine FuelSceneManager::WaterWrapUp() {
    co_await engine::Wait{kWrapUpSeconds};
    Show(Lever, false);
    Show(WaterGun, false);
    Show(WaterPipe, false);
    SetNozzleOn(GunIndicator.get(), false);
    IsItemWorking = false;
    ++levelcompleteCount;
    Show(Meter, false);
    if (auto* petrol = petrolIndicator.get()) petrol->ShowIndicator();
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
    if (auto* icon = Icon.get()) icon->gameObject().SetActive(false);
    SetNozzleOn(Petrol.get(), true);
    PlaySfx(&AudioManager::WorkingCompleteSound);
    if (auto* burst = PArticles.get()) burst->Play();
    // Two is reached here when petrol was finished first: that wrap-up left 1 and this one added
    // 1. With water first the count is 1, and PetrolWrapUp raises the event later.
    if (levelcompleteCount == 2)
        if (auto* events = EventManager::Instance.get()) events->OnLevelCompleted.Invoke();
}

engine::Routine FuelSceneManager::PetrolWrapUp() {
    co_await engine::Wait{kWrapUpSeconds};
    for (auto* part : {&PetrolPipe, &PetrolPump, &petrolPumpPipe, &PetrolPipeObject, &PetrolGun}) Show(*part, false);
    SetNozzleOn(Petrol.get(), false);
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
    if (auto* icon = Icon.get()) icon->gameObject().SetActive(false);
    Show(Meter, false);
    // Only a pump that still has water to give takes a tap again.
    const bool waterLeft = HasWaterJob() && levelcompleteCount == 0;
    if (auto* tap = FireHydrant.get()) tap->SetEnabled(waterLeft);
    // With a water job the hint moves on to the water nozzle. Without one, the count gets an extra
    // step in place of the water filling, so petrol alone can finish the stage.
    if (HasWaterJob()) {
        if (auto* water = GunIndicator.get()) water->ShowIndicator();
    } else {
        ++levelcompleteCount;
    }
    IsItemWorking = false;
    if (auto* burst = PArticles.get()) burst->Play();
    PlaySfx(&AudioManager::WorkingCompleteSound);
    // The value before the increment decides. Water done first gives 1, so the stage ends here;
    // petrol first gives 0, and the end is left to WaterWrapUp. Without a water job the extra step
    // above turned 0 into 1, which also ends it.
    const int before = levelcompleteCount++;
    if (before == 1)
        if (auto* events = EventManager::Instance.get()) events->OnLevelCompleted.Invoke();
}

// --- buttons ------------------------------------------------------------------------------

void FuelSceneManager::ReportUsers(const char* value) {
    AnalyticsReport::ReportCustomEvent(
        Events::Users, std::string(ToString(Events::Fueling)) + "-" + Singleton::GetLevelNumber(), value);
}

void FuelSceneManager::Skip() {
    if (departed_) return;
    // Must be set before the event is raised, because Completion reads it to decide whether to
    // report a completed run.
    isSkip = true;
    ReportUsers(ToString(Events::Skip));
    PlaySfx(&AudioManager::completedSound, kCompletedVolume);
    // A filling in progress ends here; its wrap-up would otherwise show hints on the way out.
    StopAllRoutines();
    if (auto* tap = FireHydrant.get()) tap->SetEnabled(false);
    for (auto* part : {&PetrolPipe, &PetrolPump, &petrolPumpPipe, &PetrolPipeObject, &PetrolGun, &Lever, &WaterGun,
                       &WaterPipe, &Meter, &Indicator, &HydrantIndicator, &PetrolGunIndicator, &WaterpumpIndicator})
        Show(*part, false);
    for (auto* nozzle : {&Petrol, &GunIndicator}) {
        if (auto* n = nozzle->get()) n->HideIndicator();
        SetNozzleOn(nozzle->get(), false);
    }
    if (auto* bar = ProgressBar.get()) bar->gameObject().SetActive(false);
    if (auto* icon = Icon.get()) icon->gameObject().SetActive(false);
    IsItemWorking = false;
    if (auto* events = EventManager::Instance.get()) events->OnLevelCompleted.Invoke();
}

void FuelSceneManager::Home() {
    ReportUsers(ToString(Events::Home));
    // Set before the load so that the menu scene can already see it when it starts.
    MainMenu::isHome = true;
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::MainMenu);
}

void FuelSceneManager::Back() {
    ReportUsers(ToString(Events::Back));
    PlaySfx(&AudioManager::ButtonClick);
    world().LoadScene(SceneNames::DressUp);
}
