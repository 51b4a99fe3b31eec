/*
 * Counts the physics steps a tagged car spends touching the hook and lifts it when the count
 * reaches kStepsToLift. Enter and stay both feed OnContactStep, and leaving sets the count back to
 * zero, so only unbroken contact leads to a lift. Lift then parents the car to the hook, starts
 * the crane and car tweens, and hides the tow controls until the car's tween ends.
 */
#include "missions/rescue/hook_car.h"

#include <vector>

#include "core/audio_manager.h"
#include "core/stage_steps.h"
#include "engine/collider.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "missions/rescue/car_acident_scene_manager.h"

engine::Ref<HookCar> HookCar::Instance;

namespace {

using engine::Ease;
using engine::GameObject;

constexpr glm::vec3 kRodLifted{0, 0, 45};
constexpr float kRodSeconds = 2.0f;
constexpr glm::vec3 kGreenHanging{0, 0, 10.81f};
constexpr float kGreenSeconds = 2.0f;
constexpr glm::vec3 kRedTurned{0, -180, 0};
constexpr glm::vec3 kRedHanging{0, -180, -10.81f};
constexpr float kRedSeconds = 0.5f;
constexpr int kFrontOrder = 13;
constexpr int kOverOrder = 14;
constexpr int kOverCount = 3;

bool IsCar(const engine::Collider& c) {
    return c.gameObject().CompareTag(HookCar::kGreenTag) || c.gameObject().CompareTag(HookCar::kRedTag);
}

using steps::Show;

// The car's own pictures in child order; a wheel on its mount counts as the mount's picture.
std::vector<engine::SpriteRenderer*> SpriteChildren(GameObject& car) {
    std::vector<engine::SpriteRenderer*> out;
    for (int i = 0; i < car.transform().childCount(); ++i) {
        engine::Transform* child = car.transform().GetChild(i);
        auto* s = child->gameObject().GetComponent<engine::SpriteRenderer>();
        if (!s && child->childCount() > 0) s = child->GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
        if (s) out.push_back(s);
    }
    return out;
}

}  // namespace

void HookCar::Awake() { Instance = this; }

void HookCar::OnDestroy() {
    // Another hook may already have taken Instance, so this one clears only its own registration.
    if (Instance.get() == this) Instance = nullptr;
}

void HookCar::CheckWiring(engine::WiringCheck& check) const { check.Wired(Rod, "Rod"); }

// The first step of contact counts like every later one.
void HookCar::OnTriggerEnter2D(engine::Collider& other) { OnContactStep(other); }

void HookCar::OnTriggerStay2D(engine::Collider& other) { OnContactStep(other); }

void HookCar::OnContactStep(engine::Collider& other) {
    if (!IsCar(other)) return;
    // Tested for equality, so the lift happens on step 15 and the steps after it, 16 and on, do
    // nothing.
    if (++count != kStepsToLift) return;
    Lift(other.gameObject(), other.gameObject().CompareTag(kGreenTag));
}

void HookCar::OnTriggerExit2D(engine::Collider& other) {
    if (IsCar(other)) count = 0;
}

void HookCar::Lift(GameObject& car, bool green) {
    world().log().Write("Lift Car");
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->TowTruckMotorSound, 1.0f);
    // Parented first, because the angles tweened below are local to the hook.
    car.transform().SetParent(&transform(), true);
    if (GameObject* rod = Rod.get())
        engine::DOLocalRotate(rod->transform(), kRodLifted, kRodSeconds).SetEase(Ease::Linear);
    CarAcidentSceneManager* scene = CarAcidentSceneManager::Instance.get();
    // The tween can finish after the scene manager is gone, so the callback holds a Ref and looks
    // it up again.
    engine::Ref<CarAcidentSceneManager> ref(scene);
    auto controlsBack = [ref] {
        CarAcidentSceneManager* s = ref.get();
        GameObject* truck = s ? s->TowTruck.get() : nullptr;
        if (!truck || !truck->activeInHierarchy()) return;
        Show(s->TowAccerlate, true);
        Show(s->TowReverse, true);
    };
    if (green) {
        if (scene) Show(scene->GreencarIndicator, false);
        engine::DOLocalRotate(car.transform(), kGreenHanging, kGreenSeconds)
            .SetEase(Ease::Linear)
            .OnComplete(controlsBack);
    } else {
        if (scene) Show(scene->RedcarIndicator, false);
        // The red car is turned about at once, so the tween changes only its lean. Its controls
        // return after 0.5 s, while the rod still has 1.5 s to rise.
        car.transform().SetLocalEulerAngles(kRedTurned);
        engine::DOLocalRotate(car.transform(), kRedHanging, kRedSeconds).SetEase(Ease::Linear).OnComplete(controlsBack);
    }
    const auto sprites = SpriteChildren(car);
    // The first picture gets order 13 and the next three 14; in a car with six, the last two keep
    // their own order.
    for (std::size_t i = 0; i < sprites.size() && i <= kOverCount; ++i)
        sprites[i]->sortingOrder = i == 0 ? kFrontOrder : kOverOrder;
    isCarHooked = true;
    if (scene) {
        Show(scene->TowAccerlate, false);
        Show(scene->TowReverse, false);
    }
}
