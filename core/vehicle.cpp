/*
 * Animates a vehicle with looping tweens and coroutines, and reports its ladder and trigger events
 * to the scenes. The body either idles or drives: both bounces move the same local y, so switching
 * means killing one tween before starting the other. Start records the rest height and ladder
 * position that the later moves return to. Wheel direction comes from the rules of the
 * VehicleScene components found in the world, and those same components are told when a ladder
 * move ends or a spot is entered or left.
 */
#include "core/vehicle.h"

#include "core/audio_manager.h"
#include "core/vehicle_scene.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/world.h"

namespace {

using engine::Ease;
using engine::LoopType;

constexpr const char* kFireSpot = "Trigger";
constexpr const char* kTowSpot = "towTrigger";
constexpr const char* kMirroredTag = "truck";

void Show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (auto* g = o.get()) g->SetActive(on);
}

}  // namespace

// Missing wheels are left out, so a position in the result doesn't tell which wheel it is.
// WheelSpin needs that pairing and therefore builds its own array.
std::vector<engine::GameObject*> Vehicle::Wheels() const {
    std::vector<engine::GameObject*> out;
    for (auto* w : {FontWheel.get(), BackWheel1.get(), BackWheel2.get()})
        if (w) out.push_back(w);
    return out;
}

std::vector<VehicleScene*> Vehicle::Scenes() const { return world().FindComponents<VehicleScene>(); }

// Ladder, control panel, third wheel, lights and caps are optional: not every figure has them.
void Vehicle::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Body, "Body");
    check.Wired(FontWheel, "FontWheel");
    check.Wired(BackWheel1, "BackWheel1");
}

void Vehicle::OnEnable() {
    if (auto* body = Body.get()) startPos = body->transform().localPosition();
    StartRoutine(Blink());
}

void Vehicle::Start() {
    // Read before any bounce starts; taken later, it would be some height in mid-bounce, and every
    // idle and drive after it would be off.
    if (auto* body = Body.get()) stratBodyPos = body->transform().localPosition().y;
    if (auto* ladder = Ladder.get()) LadderStartPos = ladder->transform().localPosition();
    // A vehicle that starts out driving gets neither the idle bounce nor the panel and wheel
    // pulses below.
    if (PlayAnimationOnStart) {
        MoveVehicle();
        return;
    }
    StartIdle();
    if (auto* panel = ControlPanel.get())
        engine::DOScaleX(panel->transform(), kPulseScale, kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
    for (auto* wheel : Wheels())
        engine::DOScaleY(wheel->transform(), kPulseScale, kPulseSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Yoyo);
}

void Vehicle::StartIdle() {
    // Killing the old loop first keeps repeated calls from leaving two tweens pulling at the same
    // y.
    idleTweening.Kill();
    if (auto* body = Body.get())
        idleTweening = engine::DOLocalMoveY(body->transform(), stratBodyPos + kBounceHeight, kIdleBounceSeconds)
                           .SetEase(Ease::Flash)
                           .SetLoops(-1, LoopType::Yoyo);
}

// The top of the bounce is measured from the rest height, not from where the body is now, so
// repeated starts don't make it creep upwards.
void Vehicle::StartDriveBounce() {
    forwrardTweening.Kill();
    if (auto* body = Body.get())
        forwrardTweening = engine::DOLocalMoveY(body->transform(), stratBodyPos + kBounceHeight, kDriveBounceSeconds)
                               .SetEase(Ease::Linear)
                               .SetLoops(-1, LoopType::Yoyo);
}

void Vehicle::StopDriveTweens() {
    forwrardTweening.Kill();
    frontforwrardWheelTweening.Kill();
    back1forwrardWheelTweening.Kill();
    back2forwrardWheelTweening.Kill();
}

// Changes y alone and keeps x and z. Kill the running bounce first, or it moves the body off this
// height again.
void Vehicle::PutBodyAt(float localY) {
    if (auto* body = Body.get()) {
        glm::vec3 p = body->transform().localPosition();
        p.y = localY;
        body->transform().SetLocalPosition(p);
    }
}

void Vehicle::WheelSpin(float angle) {
    // A spin still running would keep turning under the new one and could never be stopped.
    engine::Tween* handles[] = {&frontforwrardWheelTweening, &back1forwrardWheelTweening, &back2forwrardWheelTweening};
    engine::GameObject* wheels[] = {FontWheel.get(), BackWheel1.get(), BackWheel2.get()};
    // Handles and wheels are paired by index, so both arrays must list the wheels in the same
    // order.
    for (int i = 0; i < 3; ++i) {
        handles[i]->Kill();
        *handles[i] = {};
        engine::GameObject* wheel = wheels[i];
        if (!wheel) continue;
        // Each spin begins at zero rotation, whatever angle the last one was stopped at.
        wheel->transform().SetLocalEulerAngles(glm::vec3(0.0f));
        *handles[i] = engine::DOLocalRotate(wheel->transform(), {0.0f, 0.0f, angle}, kWheelSpinSeconds)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1, LoopType::Incremental);
    }
}

// The first scene with a rule other than Default decides. With a Default scene followed by a
// CarAccident one, an object tagged "truck" gets -kForwardSpin; with no deciding scene the result
// is kForwardSpin.
float Vehicle::ForwardSpinAngle() const {
    for (VehicleScene* scene : Scenes()) {
        switch (scene->spinRules()) {
            case VehicleScene::SpinRules::Fueling:
                return scene->fueledKind() == Vehicles::TowTruck ? -kForwardSpin : kForwardSpin;
            case VehicleScene::SpinRules::CarAccident:
                return gameObject().CompareTag(kMirroredTag) ? -kForwardSpin : kForwardSpin;
            case VehicleScene::SpinRules::Default:
                // Leaves the switch only, so the loop goes on to the next scene.
                break;
        }
    }
    return kForwardSpin;
}

// Only CarAccident can flip the sign here. Under Fueling a tow truck gets -kForwardSpin going
// forward but plain kReverseSpin in reverse.
float Vehicle::ReverseSpinAngle() const {
    for (VehicleScene* scene : Scenes())
        if (scene->spinRules() == VehicleScene::SpinRules::CarAccident)
            return gameObject().CompareTag(kMirroredTag) ? -kReverseSpin : kReverseSpin;
    return kReverseSpin;
}

// Bounces from the body's present height and doesn't stop an idle bounce; Start calls it in place
// of StartIdle, when none is running yet.
void Vehicle::MoveVehicle() {
    forwrardTweening.Kill();
    if (auto* body = Body.get())
        forwrardTweening = engine::DOLocalMoveY(body->transform(), body->transform().localPosition().y + kBounceHeight,
                                                kDriveBounceSeconds)
                               .SetEase(Ease::Linear)
                               .SetLoops(-1, LoopType::Yoyo);
    WheelSpin(ForwardSpinAngle());
}

void Vehicle::MoveForward() {
    // The idle bounce has to end before the body is put at rest height, and the drive bounce then
    // starts from there.
    idleTweening.Kill();
    PutBodyAt(stratBodyPos);
    StartDriveBounce();
    WheelSpin(ForwardSpinAngle());
}

// Ends a reverse drive as well, since both directions keep their tweens in the same handles.
void Vehicle::StopForward() {
    StopDriveTweens();
    PutBodyAt(stratBodyPos);
    StartIdle();
}

void Vehicle::MoveReverse() {
    idleTweening.Kill();
    StartDriveBounce();
    WheelSpin(ReverseSpinAngle());
}

// Runs without end: a full cycle is two waits, lights off and hooter flipped after the first, both
// undone after the second. The references are read again after each wait because an object may
// have gone meanwhile.
engine::Routine Vehicle::Blink() {
    for (;;) {
        co_await engine::Wait{kBlinkSeconds};
        Show(Light1, false);
        Show(Light2, false);
        if (auto* h = Hooter.get())
            if (auto* s = h->GetComponent<engine::SpriteRenderer>()) s->flipX = true;
        co_await engine::Wait{kBlinkSeconds};
        Show(Light1, true);
        Show(Light2, true);
        if (auto* h = Hooter.get())
            if (auto* s = h->GetComponent<engine::SpriteRenderer>()) s->flipX = false;
    }
}

void Vehicle::VehicleHooter() { StartRoutine(Blink()); }

void Vehicle::PlayLadderLoop(bool on) {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    if (on)
        audio->PlayOnShotLoop(audio->LadderDown, 1.0f, true);
    else
        audio->StopClip(audio->LadderDown);
}

void Vehicle::MoveLadder() {
    // Without a ladder no routine starts, so the scenes get no OnLadderMoved call either.
    if (Ladder) StartRoutine(LadderOut());
}

void Vehicle::ResetLadder() {
    if (Ladder) StartRoutine(LadderIn());
}

// Turns the ladder first, then lowers it with the loop sound playing. Each co_await holds the
// routine until its tween is done, so the steps never overlap.
engine::Routine Vehicle::LadderOut() {
    ladderBusy_ = true;
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->LadderMove, 1.0f);
    if (auto* ladder = Ladder.get()) {
        glm::vec3 e = ladder->transform().localEulerAngles();
        e.z = kLadderOutAngle;
        co_await engine::DOLocalRotate(ladder->transform(), e, kLadderTurnSeconds).SetEase(Ease::Linear);
    }
    PlayLadderLoop(true);
    if (auto* ladder = Ladder.get()) {
        // Measured from the present height, not from LadderStartPos: two runs without a LadderIn
        // between them lower it by twice kLadderDrop.
        const float lowered = ladder->transform().localPosition().y - kLadderDrop;
        co_await engine::DOLocalMoveY(ladder->transform(), lowered, kLadderDropSeconds).SetEase(Ease::Linear);
    }
    PlayLadderLoop(false);
    ladderBusy_ = false;
    // The busy flag is already false when the scenes are told.
    for (VehicleScene* scene : Scenes()) scene->OnLadderMoved(*this, true);
}

// Undoes LadderOut in reverse order, height first and then the turn. The target height is the one
// saved in Start, so it is reached however far the ladder was lowered. Here the loop sound goes
// with the turn.
engine::Routine Vehicle::LadderIn() {
    ladderBusy_ = true;
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->LadderMove, 1.0f);
    if (auto* ladder = Ladder.get())
        co_await engine::DOLocalMoveY(ladder->transform(), LadderStartPos.y, kLadderDropSeconds).SetEase(Ease::Linear);
    PlayLadderLoop(true);
    if (auto* ladder = Ladder.get()) {
        glm::vec3 e = ladder->transform().localEulerAngles();
        e.z = 0.0f;
        co_await engine::DOLocalRotate(ladder->transform(), e, kLadderTurnSeconds).SetEase(Ease::Linear);
    }
    PlayLadderLoop(false);
    ladderBusy_ = false;
    for (VehicleScene* scene : Scenes()) scene->OnLadderMoved(*this, false);
}

void Vehicle::OnTriggerEnter2D(engine::Collider& other) {
    engine::GameObject& spot = other.gameObject();
    if (spot.name() == kFireSpot) {
        world().log().Write("Ok Hai");
        // Hidden before the scenes are told, so the spot is already inactive when they react.
        spot.SetActive(false);
        for (VehicleScene* scene : Scenes()) scene->OnFireSpotEntered(*this, spot);
    } else if (spot.name() == kTowSpot) {
        bool shown = false;
        // The call stands left of `||` so that every scene is asked, even after one has returned
        // true; the other way round, later scenes would be skipped. Answers of true then false
        // still leave `shown` true.
        for (VehicleScene* scene : Scenes()) shown = scene->OnTowSpotEntered(*this, spot) || shown;
        // A tow spot that no scene accepts stays visible and can be entered again.
        if (shown) spot.SetActive(false);
    }
}

void Vehicle::OnTriggerExit2D(engine::Collider& other) {
    engine::GameObject& spot = other.gameObject();
    // Hiding the spot on arrival ends the overlap too; only driving off it is leaving.
    if (spot.name() != kFireSpot || !spot.activeInHierarchy()) return;
    world().log().Write("Exit Hai");
    for (VehicleScene* scene : Scenes()) scene->OnFireSpotLeft(*this, spot);
}
