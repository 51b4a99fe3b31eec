/*
 * Animates the helicopter with tweens and short routines, while other code decides where it flies.
 * Start notes the body's rest height, sets the tail rotor turning and the hover bob going, and
 * listens for the switch to the lake. The flying calls share one tween for the tilt and one for
 * the bob, so a new movement replaces the one before. DownLadder is a small state machine: count
 * and isLadderDown pick the section, isActive turns away further presses, and LeverTurn clears it
 * once the lever has finished moving.
 */
#include "missions/rescue/helicopter.h"

#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;

// Where the lever points after each press, by press: the three going down, then the three going up.
constexpr glm::vec3 kLeverDown[] = {{0, 0, -180}, {0, 0, -360}, {0, 0, -90}};
constexpr glm::vec3 kLeverUp[] = {{0, 0, 0}, {0, 0, 180}, {0, 0, 360}};
// Must match the length of both lever tables and the cases in DownLadder, which uses the press
// number as an index.
constexpr int kSections = 3;

using steps::Show;

void PlayClip(const AudioManager::Clip& clip) {
    if (auto* audio = AudioManager::instance.get(); audio && clip) audio->PlaySingleSFX(clip, 1.0f);
}

// Takes the sound as a pointer to member, so a caller can name it before knowing that the manager
// exists; without one the result is null, which PlayClip ignores.
AudioManager::Clip SlotClip(AudioManager::Clip AudioManager::*slot) {
    auto* audio = AudioManager::instance.get();
    return audio ? audio->*slot : nullptr;
}

}  // namespace

void Helicopter::CheckWiring(engine::WiringCheck& check) const {
    check.Require(gameObject().transform().childCount() > 0, "the body as first child");
    check.Wired(Fan, "Fan");
    check.Wired(TailFan, "TailFan");
    check.Wired(Door, "Door");
    check.Wired(Interior, "Interior");
    check.Wired(Ladder, "Ladder");
    check.Wired(Col1, "Col1");
    check.Wired(Col2, "Col2");
    check.Require(!Step1.empty() && !Step2.empty() && !Step3.empty(), "rungs in all three ladder sections");
}

engine::Transform* Helicopter::BodyTransform() const {
    engine::Transform& self = transform();
    return self.childCount() > 0 ? self.GetChild(0) : nullptr;
}

void Helicopter::Start() {
    if (engine::Transform* body = BodyTransform()) bodyRestY_ = body->localPosition().y;
    IdleHelicopter();
    if (auto* events = EventManager::Instance.get())
        events->OnSwitchWaterScene.AddListener(*this, [this](bool toLake) { OnSwitchWaterScene(toLake); });
}

void Helicopter::IdleHelicopter() {
    if (engine::Transform* body = BodyTransform()) body->SetLocalEulerAngles({0, body->localEulerAngles().y, 0});
    // A second call replaces the spin instead of doubling its speed.
    tailSpin_.Kill();
    // Incremental loops carry on from the last angle: half a turn every 0.1 s makes five full
    // turns a second.
    if (GameObject* fan = TailFan.get())
        tailSpin_ = engine::DOLocalRotate(fan->transform(), {0, 0, kTailFanTurn}, kTailFanSeconds)
                        .SetEase(Ease::Linear)
                        .SetLoops(-1, LoopType::Incremental);
    if (!isPlayIdle) return;
    idle.Kill();
    idle = engine::DOLocalMoveY(transform(), transform().localPosition().y - kBob, kBobSeconds)
               .SetEase(Ease::Linear)
               .SetLoops(-1, LoopType::Yoyo);
}

// The old tilt is killed first, or two tweens would write the same angles. Callers pass the
// current roll as fromRoll, so the tilt carries on from where it was.
void Helicopter::Turn(float yaw, float fromRoll, float toRoll) {
    engine::Transform* body = BodyTransform();
    if (!body) return;
    turn_.Kill();
    // The facing is set at once (mirroring cannot be tweened); only the tilt turns.
    body->SetLocalEulerAngles({0, yaw, fromRoll});
    turn_ = engine::DOLocalRotate(*body, {0, yaw, toRoll}, kTurnSeconds).SetEase(Ease::Linear);
}

void Helicopter::MoveHelicopter() {
    isFlip = false;
    if (engine::Transform* body = BodyTransform()) Turn(0.0f, body->localEulerAngles().z, kTilt);
    if (GameObject* ladder = Ladder.get()) ladder->transform().SetLocalPosition(LadderPosForwrd);
}

void Helicopter::ReverseMoveHelicopter() {
    isFlip = true;
    if (engine::Transform* body = BodyTransform()) Turn(180.0f, body->localEulerAngles().z, kTilt);
    if (GameObject* ladder = Ladder.get()) ladder->transform().SetLocalPosition(LadderPosbackward);
}

// -180 and 180 are the same facing, so stopping after reverse flight does not turn the body round.
void Helicopter::Stop() {
    // Levels out from whatever tilt it has, keeping its facing.
    if (engine::Transform* body = BodyTransform()) Turn(isFlip ? -180.0f : 0.0f, body->localEulerAngles().z, 0.0f);
}

void Helicopter::MoveUp() { idle.Kill(); }

void Helicopter::MoveDown() { idle.Kill(); }

void Helicopter::ResumeIdle() {
    engine::Transform* body = BodyTransform();
    if (!body) return;
    idle.Kill();
    // From the rest height, so a bob cut short by the controls never lets the body sink off its ladder.
    glm::vec3 at = body->localPosition();
    // With a rest height of 1.0 each new bob runs between 1.0 and 0.97, however often the controls
    // interrupt it.
    at.y = bodyRestY_;
    body->SetLocalPosition(at);
    idle =
        engine::DOLocalMoveY(*body, bodyRestY_ - kBob, kBobSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}

void Helicopter::OnSwitchWaterScene(bool toLake) {
    if (toLake) StartRoutine(CloseDoor(false));
}

engine::Routine Helicopter::CloseDoor(bool withSound) {
    // The door does not wait for the ladder itself: after the last pull, this delay gives the
    // rungs time to go first.
    co_await engine::Wait{kDoorCloseDelay};
    if (GameObject* door = Door.get())
        co_await engine::DOLocalMoveX(door->transform(), kDoorClosedX, kDoorSeconds).SetEase(Ease::Linear);
    if (withSound) PlayClip(SlotClip(&AudioManager::HelicopterDoorSound));
    // Hidden last, so the cabin picture stays until the door has slid shut; OpenDoorThenLower
    // shows it before the door moves for the same reason.
    Show(Interior, false);
}

engine::Routine Helicopter::OpenDoorThenLower() {
    Show(Interior, true);
    if (GameObject* door = Door.get())
        co_await engine::DOLocalMoveX(door->transform(), kDoorOpenX, kDoorSeconds).SetEase(Ease::Linear);
    co_await downladder(Step1, true, nullptr);
}

void Helicopter::DownLadder() {
    if (isActive) return;
    isActive = true;
    // count is the next press in the current direction. From a raised ladder, presses 0, 1 and 2
    // lower Step1, Step2 and Step3; the last sets isLadderDown and returns count to 0, so the next
    // three raise Step3, Step2 and Step1.
    const int c = count++;
    if (c < 0 || c >= kSections) {
        // Only reachable by a caller writing count itself: start the direction afresh.
        count = 0;
        isActive = false;
        return;
    }
    if (!isLadderDown) {
        switch (c) {
            case 0:
                PlayClip(LeverSound);
                PlayClip(SlotClip(&AudioManager::HelicopterDoorSound));
                StartRoutine(OpenDoorThenLower());
                break;
            case 1:
                PlayClip(LeverSound);
                StartRoutine(downladder(Step2, true, Col1));
                break;
            default:
                PlayClip(LeverSound);
                StartRoutine(downladder(Step3, true, Col2));
                isLadderDown = true;
                count = 0;
                break;
        }
        TurnLever(kLeverDown[c], false);
        return;
    }
    switch (c) {
        case 0:
            StartRoutine(pullladder(Step3, false, Col2));
            break;
        case 1:
            StartRoutine(pullladder(Step2, false, Col1));
            break;
        default:
            StartRoutine(pullladder(Step1, false, nullptr));
            isLadderDown = false;
            count = 0;
            StartRoutine(CloseDoor(true));
            break;
    }
    TurnLever(kLeverUp[c], c == kSections - 1);
}

void Helicopter::TurnLever(const glm::vec3& to, bool backToZero) {
    // Without a lever nothing ends the press: a caller driving the ladder clears isActive itself.
    if (LadderLever) StartRoutine(LeverTurn(to, backToZero));
}

// Ends the press: isActive stays set for the lever's one-second turn, whatever the rungs are
// doing. The angle is taken by value because the routine outlives the call that started it.
engine::Routine Helicopter::LeverTurn(glm::vec3 to, bool backToZero) {
    if (GameObject* lever = LadderLever.get())
        co_await engine::DOLocalRotate(lever->transform(), to, kLeverSeconds).SetEase(Ease::Linear);
    // 360 and 0 look the same, so the snap is not seen and the next cycle starts from zero.
    if (backToZero)
        if (GameObject* lever = LadderLever.get()) lever->transform().SetLocalEulerAngles(glm::vec3(0.0f));
    isActive = false;
}

// The grab area is switched after the last rung, so it comes on only when the whole section is
// out.
engine::Routine Helicopter::downladder(Rungs ladder, bool active, engine::Ref<GameObject> col) {
    PlayClip(SlotClip(&AudioManager::LadderDropSound));
    for (const auto& rung : ladder) {
        co_await engine::Wait{kRungWait};
        Show(rung, active);
    }
    Show(col, active);
}

engine::Routine Helicopter::pullladder(Rungs ladder, bool active, engine::Ref<GameObject> col) {
    PlayClip(SlotClip(&AudioManager::LadderDropSound));
    for (auto it = ladder.rbegin(); it != ladder.rend(); ++it) {
        co_await engine::Wait{kRungWait};
        Show(*it, active);
    }
    Show(col, active);
}
