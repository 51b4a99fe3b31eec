/*
 * Takes freed people down the ladder one at a time. OnTriggerStay2D counts physics steps and at
 * the tenth calls Take, which stops the truck, swaps the figure for its back view on the ladder
 * and starts Descent. Descent slides the back view along, brings the figure back where it ended,
 * raises the mission event and, after the walk, shows the driving controls again. carrying_ is set
 * from Take until the slide ends and blocks a second pickup.
 */
#include "missions/fire/ladder.h"

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/stage_steps.h"
#include "engine/box_collider_2d.h"
#include "engine/collider.h"
#include "engine/game_object.h"
#include "engine/particle_system.h"
#include "engine/slider.h"
#include "engine/transform.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/rescue.h"

namespace {

using engine::GameObject;

bool LadderOut() {
    const FireSceneManager* scene = FireSceneManager::Instance.get();
    return scene && scene->isLadderActive;
}

using steps::Show;

}  // namespace

engine::Transform& Ladder::TheLadder() const {
    engine::Transform* ladder = transform().parent();
    return ladder ? *ladder : transform();
}

void Ladder::OnTriggerStay2D(engine::Collider& other) {
    if (!LadderOut() || !other.gameObject().CompareTag(Rescue::kTag)) return;
    auto* person = other.gameObject().GetComponent<Rescue>();
    // Still burning: the ladder cannot take them, however long it stays.
    if (!person || !person->AvailableForRescue) return;
    // One at a time on the ladder.
    if (carrying_) return;
    // LadderOut has already found Instance set, so it is not checked again here or in Take.
    FireSceneManager& scene = *FireSceneManager::Instance;
    if (auto* bar = scene.ProgressBar.get()) bar->gameObject().SetActive(true);
    if (++count < kStepsToTake) return;
    Take(*person);
}

void Ladder::OnTriggerExit2D(engine::Collider& other) {
    // Steps must be unbroken: nine steps and a brief exit start again from zero.
    if (LadderOut() && other.gameObject().CompareTag(Rescue::kTag)) count = 0;
}

void Ladder::Take(Rescue& person) {
    FireSceneManager& scene = *FireSceneManager::Instance;
    Show(scene.LadderIndicator, false);
    // Keeps this person from being picked up again once Descent shows the figure.
    person.AvailableForRescue = false;
    if (auto* box = person.gameObject().GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    Show(scene.DriveUI, false);
    scene.StopVehicle();
    person.gameObject().SetActive(false);
    if (GameObject* back = person.BackPose.get()) {
        // Upright on the ladder whichever way the ladder is turned.
        back->transform().SetParent(&TheLadder(), true);
        back->transform().SetLocalPosition(kOnTheLadder);
        back->SetActive(true);
    }
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->WashItemWorkingComplete, 1.0f);
    if (auto* burst = scene.PArticles.get()) burst->Play();
    carrying_ = true;
    // The routine runs on the ladder, as the person's own object has just been hidden.
    StartRoutine(Descent(person));
    count = 0;
    world().log().Write("Rescue Character");
}

engine::Routine Ladder::Descent(engine::Ref<Rescue> person) {
    // From x -10.97 to the default YPos of -2.49 is 8.48 units in 3 seconds. Without a back view
    // the wait is skipped.
    if (GameObject* back = person ? person->BackPose.get() : nullptr)
        co_await engine::DOLocalMoveX(back->transform(), YPos, kDescentSeconds).SetEase(engine::Ease::Linear);
    // Cleared before the person is checked, so the ladder is free again even if they vanished
    // during the slide.
    carrying_ = false;
    Rescue* p = person.get();
    if (!p) co_return;
    GameObject& figure = p->gameObject();
    glm::vec3 at = figure.transform().position();
    if (GameObject* back = p->BackPose.get()) {
        at = back->transform().position();
        back->SetActive(false);
    }
    figure.SetActive(true);
    // The legs stayed hidden behind the window sill.
    if (engine::Transform* first = figure.transform().GetChild(0)) first->gameObject().SetActive(true);
    // With no parent, local and world positions are the same, so the walk below is in world units:
    // from x 20 it ends at 12.
    figure.transform().SetParent(nullptr, true);
    figure.transform().SetPosition({at.x, at.y, figure.transform().position().z});
    p->StopAll();
    engine::Tween walk =
        engine::DOLocalMoveX(figure.transform(), figure.transform().localPosition().x - kWalkOff, kWalkSeconds)
            .SetEase(engine::Ease::Linear);
    // Raised while the walk is still running, so progress does not wait for it.
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
    co_await walk;
    if (Rescue* still = person.get()) still->gameObject().SetActive(false);
    if (FireSceneManager* scene = FireSceneManager::Instance.get()) Show(scene->DriveUI, true);
}
