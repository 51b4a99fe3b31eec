/*
 * Animates a trapped person calling for help. Start records the arms' rest angles, sets the head
 * nodding and begins a timer that renews itself; each tick swaps the face and the help bubble and
 * turns the arms between waving and rest. OnFireExtinguish leads to Stop, which kills the joint
 * tweens and zeroes the arms. The ladder calls StopAll instead, which ends the timer and lets the
 * arms sink to rest.
 */
#include "missions/fire/rescue.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/sprite_renderer.h"
#include "engine/transform.h"
#include "engine/tween_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"

namespace {

using engine::Ease;
using engine::GameObject;

void Turn(GameObject* joint, const glm::vec3& euler, float seconds) {
    if (joint) engine::DOLocalRotate(joint->transform(), euler, seconds).SetEase(Ease::Linear);
}

glm::vec3 AngleOf(GameObject* joint) { return joint ? joint->transform().localEulerAngles() : glm::vec3(0.0f); }

using steps::Show;

}  // namespace

// The forearm is the shoulder's first child, so the order of children in the rig matters. Null
// when the shoulder or the child is missing.
GameObject* Rescue::Forearm(const engine::Ref<GameObject>& shoulder) {
    GameObject* s = shoulder.get();
    engine::Transform* first = s ? s->transform().GetChild(0) : nullptr;
    return first ? &first->gameObject() : nullptr;
}

void Rescue::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(Expression, "Expression");
    check.Wired(LeftShoulder, "LeftShoulder");
    check.Wired(RightShoulder, "RightShoulder");
    check.Wired(Head, "Head");
    check.Wired(BackPose, "BackPose");
    check.Require(!ShoutSprite.empty() && !AngrySprite.empty(), "`ShoutSprite` and `AngrySprite` set");
    check.Require(Forearm(LeftShoulder) && Forearm(RightShoulder), "a forearm under each shoulder");
    check.Require(gameObject().CompareTag(kTag), "tagged \"character\" for the ladder");
}

void Rescue::Start() {
    // The rest angles are read before the first wave; taken later, Idle would return the arms to a
    // half-raised pose.
    rightArmStart = AngleOf(Forearm(RightShoulder));
    rightShoulderStart = AngleOf(RightShoulder.get());
    LeftArmStart = AngleOf(Forearm(LeftShoulder));
    LeftShoulderStart = AngleOf(LeftShoulder.get());
    if (GameObject* head = Head.get()) {
        // Starting at one extreme makes the yoyo swing evenly between -kHeadTilt and kHeadTilt.
        head->transform().SetLocalEulerAngles({0.0f, 0.0f, -kHeadTilt});
        engine::DOLocalRotate(head->transform(), {0.0f, 0.0f, kHeadTilt}, kNodSeconds)
            .SetEase(Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    RandomRepeat();
    if (auto* events = EventManager::Instance.get()) events->OnFireExtinguish.AddListener(*this, [this] { Stop(); });
}

void Rescue::RandomRepeat() {
    // The upper bound is exclusive, hence the + 1: the pause is a whole number of seconds from
    // kMinPause to kMaxPause.
    const int pause = world().random().Range(kMinPause, kMaxPause + 1);
    // Each tick schedules the next with a fresh pause, so cancelling the pending one ends the
    // whole chain.
    Invoke("RandomRepeat", static_cast<float>(pause), [this] {
        ChangeShoutExpression();
        Animate();
        RandomRepeat();
    });
}

void Rescue::ChangeShoutExpression() {
    auto* face = Expression ? Expression->GetComponent<engine::SpriteRenderer>() : nullptr;
    // rand is a toggle, not a random number: 0 shouts and shows the bubble, 1 looks angry and
    // hides it.
    if (rand == 0) {
        Show(HelpBubble, true);
        if (face) face->sprite = ShoutSprite;
        rand = 1;
    } else {
        Show(HelpBubble, false);
        if (face) face->sprite = AngrySprite;
        rand = 0;
    }
}

void Rescue::Animate() {
    // A separate toggle for the arms: 0 waves and 1 rests, so ticks alternate between them.
    if (rand1 == 0) {
        Help();
        rand1 = 1;
    } else {
        Idle();
        rand1 = 0;
    }
}

// All four joints get the same duration, so both arms arrive together.
void Rescue::TurnJoints(const glm::vec3& rightShoulder, const glm::vec3& rightArm, const glm::vec3& leftShoulder,
                        const glm::vec3& leftArm) {
    Turn(RightShoulder.get(), rightShoulder, kWaveSeconds);
    Turn(Forearm(RightShoulder), rightArm, kWaveSeconds);
    Turn(LeftShoulder.get(), leftShoulder, kWaveSeconds);
    Turn(Forearm(LeftShoulder), leftArm, kWaveSeconds);
}

void Rescue::TurnJoints(float rightShoulder, float rightArm, float leftShoulder, float leftArm) {
    TurnJoints({0, 0, rightShoulder}, {0, 0, rightArm}, {0, 0, leftShoulder}, {0, 0, leftArm});
}

// The left arm takes the negated angles and mirrors the right.
void Rescue::Help() { TurnJoints(kShoulderWave, kForearmWave, -kShoulderWave, -kForearmWave); }

void Rescue::Idle() { TurnJoints(rightShoulderStart, rightArmStart, LeftShoulderStart, LeftArmStart); }

void Rescue::Stop() {
    // Only this person's own tweens: stopping every tween in the street would leave a
    // ladder or shutter half-way through its swing.
    engine::TweenManager& tweens = world().tweens();
    // The head is in this list but not in the next one: its nod ends and it keeps the tilt it had
    // at that moment.
    for (GameObject* part :
         {Head.get(), RightShoulder.get(), Forearm(RightShoulder), LeftShoulder.get(), Forearm(LeftShoulder)})
        if (part) tweens.Kill(*part);
    for (GameObject* joint : {RightShoulder.get(), Forearm(RightShoulder), LeftShoulder.get(), Forearm(LeftShoulder)})
        if (joint) joint->transform().SetLocalEulerAngles(glm::vec3(0.0f));
}

void Rescue::StopAll() {
    // The timer goes first, or a later tick would raise the arms again. Idle still takes
    // kWaveSeconds, so the arms lower while the person walks off.
    CancelInvoke();
    Idle();
    Show(HelpBubble, false);
}

void Rescue::OnTouchDown(const engine::Touch&) { PlayRandomCry(); }

void Rescue::PlayRandomCry() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    const AudioManager::Clip* cries[] = {&audio->KidMaonSound, &audio->KidMaonSound1, &audio->KidMaonSound2};
    // Range(0, 3) gives 0, 1 or 2, one index for each cry; a clip added to the array needs a
    // higher bound.
    audio->PlaySingleSFX(*cries[world().random().Range(0, 3)], kCryVolume);
}
