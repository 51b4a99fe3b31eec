/*
 * Runs the driver's idle life as separate tweens and routines. OnEnable starts the blink loop,
 * which launches a shout each round; Start notes the resting face and listens for the end of
 * loading and for finished items. PlayAnimations begins the sway and, if the figure is shown, the
 * jump loop, which StopJump ends when the driver is chosen.
 */
#include "stages/dressup/dressup_character_animation.h"

#include <exception>
#include <string>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "stages/dressup/dressup_scene_manager.h"

namespace {

using engine::Ease;
using engine::LoopType;

void Sway(engine::GameObject* joint, float degrees) {
    if (!joint) return;
    engine::DOLocalRotate(joint->transform(), {0.0f, 0.0f, degrees}, DressupCharacterAnimation::kSwaySeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace

bool DressupCharacterAnimation::Shown() const { return gameObject().activeInHierarchy(); }

// Passes max + 1, treating Range's upper end as left out, so WholeSeconds(1, 2) is meant to give 1
// or 2.
int DressupCharacterAnimation::WholeSeconds(int min, int max) { return world().random().Range(min, max + 1); }

void DressupCharacterAnimation::OnEnable() { StartRoutine(EyeBlinkAnimation()); }

void DressupCharacterAnimation::Start() {
    // Noted before a shout can change it: the first one comes at the earliest after 1 + 0.5 + 1 +
    // 2 = 4.5 s.
    if (auto* face = Expression.get()) Smile = face->sprite;
    if (PlayOnStart) PlayAnimations();
    EventManager* events = EventManager::Instance.get();
    if (!events) {
        world().log().Write("DressupCharacterAnimation: no event hub; the driver only blinks");
        return;
    }
    events->OnLoadingComplete.AddListener(*this, [this] { OnLoadingComplete(); });
    events->OnDressUpItemWorkingCompleted.AddListener(*this, [this](DressType) { Cheer(); });
}

void DressupCharacterAnimation::PlayAnimations() {
    try {
        Sway(Head.get(), -kSwayDegrees);
        Sway(LeftShoulder.get(), -kSwayDegrees);
        Sway(RightShoulder.get(), kSwayDegrees);
        if (Shown()) jumpRoutine = StartRoutine(Jump());
    } catch (const std::exception& e) {
        world().log().Write(std::string("DressupCharacterAnimation: ") + e.what());
    }
}

void DressupCharacterAnimation::OnLoadingComplete() {
    // Such a figure began in Start; going on would lay a second sway over the first.
    if (PlayOnStart) return;
    PlayAnimations();
    if (auto* ch = Ch.get())
        scaling = engine::DOScale(ch->transform(), kBreath, kBreathSeconds)
                      .SetEase(Ease::Linear)
                      .SetLoops(-1, LoopType::Yoyo);
}

void DressupCharacterAnimation::StopJump() {
    // Zero means that no jump loop was started or that it was already stopped.
    if (!jumpRoutine) return;
    StopRoutine(jumpRoutine);
    jumpRoutine = 0;
    // Chosen mid-air: land at once rather than hang there.
    if (jump_.IsActive()) {
        jump_.Kill();
        if (auto* ch = Ch.get()) {
            glm::vec3 p = ch->transform().localPosition();
            p.y = DefaultjumpPos;
            ch->transform().SetLocalPosition(p);
        }
    }
}

engine::Routine DressupCharacterAnimation::Jump() {
    for (;;) {
        // One round takes Time + 0.3 + 0.1 s, which is 3.4 s at the default.
        co_await engine::Wait{Time};
        engine::GameObject* ch = Ch.get();
        if (!ch) co_return;
        if (auto* manager = DressupSceneManager::Instance.get())
            if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(manager->Yeah, 0.5f);
        jump_ = engine::DOLocalMoveY(ch->transform(), jumpPos, kUpSeconds).SetEase(Ease::Flash);
        co_await engine::Wait{kUpSeconds};
        // The figure may be gone after the wait, so the reference is read again.
        if (!(ch = Ch.get())) co_return;
        jump_ = engine::DOLocalMoveY(ch->transform(), DefaultjumpPos, kDownSeconds).SetEase(Ease::Flash);
        co_await engine::Wait{kDownSeconds};
        // A hidden figure ends its loop here, after landing.
        if (!Shown()) co_return;
    }
}

void DressupCharacterAnimation::Cheer() {
    if (!Shown()) return;
    engine::GameObject* ch = Ch.get();
    if (!ch) return;
    engine::Ref<engine::GameObject> ref(ch);
    // Up in 0.3 s after a delay of 1 s, then down in 0.1 s. PlaySound waits the same second, so
    // the voice comes with the take-off.
    engine::DOLocalMoveY(ch->transform(), kCheerY, kUpSeconds)
        .SetDelay(kCheerDelay)
        .SetEase(Ease::Flash)
        .OnComplete([ref] {
            if (auto* c = ref.get())
                engine::DOLocalMoveY(c->transform(), 0.0f, DressupCharacterAnimation::kDownSeconds)
                    .SetEase(Ease::Flash);
        });
    StartRoutine(PlaySound());
}

engine::Routine DressupCharacterAnimation::PlaySound() {
    co_await engine::Wait{kCheerDelay};
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->Nice, 1.0f);
}

engine::Routine DressupCharacterAnimation::EyeBlinkAnimation() {
    for (;;) {
        co_await engine::Wait{static_cast<float>(WholeSeconds(1, 2))};
        if (auto* eyes = EyeBlink.get()) eyes->SetActive(true);
        co_await engine::Wait{kBlinkSeconds};
        if (auto* eyes = EyeBlink.get()) eyes->SetActive(false);
        co_await engine::Wait{static_cast<float>(WholeSeconds(1, 2))};
        // Not awaited, so the blinking goes on during the shout. With waits of 2 or 3 s a shout is
        // over 3 to 4 s from here, and the next cannot start before 2.5 + 2 = 4.5 s, so two do not
        // overlap.
        StartRoutine(ShoutAnimation());
    }
}

engine::Routine DressupCharacterAnimation::ShoutAnimation() {
    co_await engine::Wait{static_cast<float>(WholeSeconds(2, 3))};
    if (auto* face = Expression.get()) face->sprite = Shout;
    co_await engine::Wait{kShoutSeconds};
    if (auto* face = Expression.get()) face->sprite = Smile;
    co_await engine::Wait{static_cast<float>(WholeSeconds(1, 2))};
}

void DressupCharacterAnimation::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(EyeBlink, "EyeBlink");
    check.Wired(Head, "Head");
    check.Wired(LeftShoulder, "LeftShoulder");
    check.Wired(RightShoulder, "RightShoulder");
    check.Wired(Expression, "Expression");
    check.Wired(Ch, "Ch");
    check.Require(!Shout.empty(), "no shouting face");
}
