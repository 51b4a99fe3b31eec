/*
 * Fills the tank through a chain of timed routines: contact starts a cycle, and each cycle raises
 * the level and starts the next, while leaving the lake cancels only the cycle still waiting. The
 * level lives in count, which survives leaving and goes back to 1 at the finish. The fifth cycle
 * closes the lake's collider and hands over to the finish, which ends by raising the scene switch
 * event.
 */
#include "missions/rescue/water.h"

#include <algorithm>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/rescue/heli_rescue_scene_manager.h"
#include "services/simple_ads_caller.h"

engine::Ref<Water> Water::Instance;

namespace {

using steps::PlaySfx;

void StopFillSound() {
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->WaterFillSound);
}

// The tank's picture may sit on the collider's own object or on a child; its own comes first.
engine::SpriteRenderer* TankPicture(engine::Collider& tank) {
    if (auto* own = tank.gameObject().GetComponent<engine::SpriteRenderer>()) return own;
    return tank.gameObject().GetComponentInChildren<engine::SpriteRenderer>();
}

}  // namespace

void Water::Awake() { Instance = this; }

void Water::CheckWiring(engine::WiringCheck& check) const {
    check.Require(static_cast<int>(WaterFillSprite.size()) > kCycles, "a tank picture for every level");
    check.Require(gameObject().GetComponent<engine::Collider>() != nullptr, "the lake has no collider");
}

void Water::SetLakeCollider(bool on) {
    if (auto* box = gameObject().GetComponent<engine::Collider>()) box->SetEnabled(on);
}

// Reopens the collider that a completed fill has closed and empties the bar. count is left alone
// here; SwitchScene resets it.
void Water::OnEnable() {
    if (HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get())
        if (engine::GameObject* bar = scene->WaterProgressBar.get())
            progressbar = bar->GetComponentInChildren<engine::Slider>(true);
    SetLakeCollider(true);
    if (auto* bar = progressbar.get()) bar->SetValue(0.0f);
}

void Water::OnTriggerEnter2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kTankTag)) return;
    if (engine::GameObject* hint = WaterIndicator.get()) hint->SetActive(false);
    if (HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get())
        if (engine::GameObject* bar = scene->WaterProgressBar.get()) bar->SetActive(true);
    if (auto* audio = AudioManager::instance.get()) audio->PlayOnShotLoop(audio->WaterFillSound, 1.0f, true);
    fill = StartRoutine(FillWater(engine::Ref<engine::SpriteRenderer>(TankPicture(other))));
}

void Water::OnTriggerExit2D(engine::Collider& other) {
    if (!other.gameObject().CompareTag(kTankTag)) return;
    // The full lake closing is no lifting out: its finish goes on, sound and all.
    if (auto* box = gameObject().GetComponent<engine::Collider>(); box && !box->enabled()) return;
    // Only the waiting cycle stops; a level already reached stays, and so does count.
    StopRoutine(fill);
    fill = 0;
    StopFillSound();
}

engine::Routine Water::FillWater(engine::Ref<engine::SpriteRenderer> sprite) {
    // The wait comes first, so a dip shorter than two seconds adds no level, and the next dip
    // waits the full time again.
    co_await engine::Wait{kCycleSeconds};
    // Not held in fill, so the bar still reaches its target if the tank leaves meanwhile. With
    // count at 2 the target is 2 / 5 = 0.4.
    StartRoutine(FillBar(sprite, static_cast<float>(count) / static_cast<float>(kCycles)));
    PlaySfx(&AudioManager::WashItemWorkingComplete);
    if (HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get())
        if (auto* burst = scene->Particle.get()) burst->Play();
    // Compares before adding: counts 1 to 4 lead to another cycle, and 5 is the last, with the
    // bar's target at 1.0. count is then 6, the index of the full picture.
    if (count++ == kCycles) {
        fill = 0;
        // Switching the lake off lifts the tank out of it, which would stop this very cycle.
        StartRoutine(SwitchScene());
        SetLakeCollider(false);
        co_return;
    }
    // fill must hold the newest cycle, or leaving the lake would not stop the filling.
    fill = StartRoutine(FillWater(sprite));
}

engine::Routine Water::FillBar(engine::Ref<engine::SpriteRenderer> sprite, float target) {
    while (auto* bar = progressbar.get()) {
        if (bar->value() >= target) break;
        // The minimum keeps the last step from passing the target; a level of 0.2 takes about 20
        // frames.
        bar->SetValue(std::min(target, bar->value() + kBarStep));
        world().log().Write("Progress!");
        co_await engine::EndOfFrame{};
    }
    // count has moved on by now: the picture shows the level just reached.
    if (auto* picture = sprite.get(); picture && count >= 0 && count < static_cast<int>(WaterFillSprite.size()))
        picture->sprite = WaterFillSprite[static_cast<std::size_t>(count)];
}

engine::Routine Water::SwitchScene() {
    PlaySfx(&AudioManager::WorkingCompleteSound);
    co_await engine::Wait{kFinishSeconds};
    HeliRescueSceneManager* scene = HeliRescueSceneManager::Instance.get();
    if (scene)
        if (engine::GameObject* button = scene->WaterThrowButton.get()) button->SetActive(true);
    PlaySfx(&AudioManager::WorkingCompleteSound);
    StopFillSound();
    // Has to come before the event below, which ends this routine, so that the next fill starts at
    // level 1.
    count = 1;
    world().log().Write("Level Complete!");
    if (scene)
        if (auto* ads = scene->adsCaller.get()) ads->showAdVideo();
    // Last: the switch hides the lake, and this routine with it.
    if (auto* events = EventManager::Instance.get()) events->OnSwitchWaterScene.Invoke(false);
}
