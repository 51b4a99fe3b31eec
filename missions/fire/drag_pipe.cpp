/*
 * Moves the hose nozzle with the finger and turns its contact with fires into fading, counting and
 * rescue. A touch that no control takes sets isDragged, and both the following in Update and the
 * spraying in OnTriggerStay2D depend on it. When a fire's flames are used up, the trigger handler
 * frees the trapped person, tells the event hub and checks whether the place is done. That check
 * follows the street's zone if a FireSceneManager exists, and the indoor room otherwise.
 */
#include "missions/fire/drag_pipe.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/event_system.h"
#include "engine/particle_system.h"
#include "engine/physical_size.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_scene_rules.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/indoor_scene_manager.h"
#include "missions/fire/ladder_indicator.h"
#include "missions/fire/rescue.h"

engine::Ref<DragPipe> DragPipe::Instance;

namespace {

using engine::GameObject;

// Between the resting nozzle and a control, as between any two targets.
constexpr float kControlGapMm = 4.3f;

// A missing object or one without a particle effect counts as 0, so it does not hold a zone open
// in ZoneCheck.
float AlphaOf(const engine::GameObject* o) {
    const auto* effect = o ? o->GetComponent<engine::ParticleSystem>() : nullptr;
    return effect ? effect->startColor.a : 0.0f;
}

}  // namespace

void DragPipe::Awake() { Instance = this; }

void DragPipe::OnEnable() {
    isDragged = false;
    // Back to rest first: KeepClearOfControls measures from wherever the nozzle stands now.
    transform().SetLocalPosition(RestAt);
    KeepClearOfControls();
    ShowJet(false);
    if (auto* hint = Indicator.get()) hint->SetActive(true);
}

void DragPipe::OnDisable() {
    // Put away mid-spray: the water stops with it.
    if (isDragged)
        if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->WaterSound);
    isDragged = false;
    if (auto* hint = Indicator.get()) hint->SetActive(false);
}

void DragPipe::ShowJet(bool shown) {
    // The water jet has to be the nozzle's first child.
    if (engine::Transform* jet = transform().GetChild(0)) jet->gameObject().SetActive(shown);
}

void DragPipe::Update() {
    if (!isDragged) return;
    const auto& touches = world().input().touches();
    const engine::Camera* camera = world().mainCamera();
    if (touches.empty() || !camera) return;
    const glm::vec3 at = dragPlane.PointOn(camera->ScreenPointToRay(touches.front().position));
    glm::vec2 to{at.x, at.y + kFingerGap};
    if (engine::Transform* truck = transform().parent()) {
        // The rest point is worked out through the parent on each frame, so the hose's limit moves
        // along with the truck.
        const glm::vec2 rest = truck->TransformPoint(RestAt);
        const glm::vec2 away = to - rest;
        const float length = glm::length(away);
        // Shortens the pull but keeps its direction: with Reach 7, an offset of (6, 8) is 10 long
        // and becomes (4.2, 5.6).
        if (length > Reach) to = rest + away * (Reach / length);
    }
    transform().SetPosition({to, transform().position().z});
}

bool DragPipe::OnAControl(glm::vec2 screen) const {
    // What the UI itself takes there: a round button's corners are not the button's.
    const auto hits = world().eventSystem().RaycastAll(screen);
    // The front hit alone decides, so a control covered by other UI does not claim the press.
    if (hits.empty() || !hits.front().gameObject) return false;
    // The hit may be a picture inside a button, so a child of a listed control counts as that
    // control.
    const engine::Transform& top = hits.front().gameObject->transform();
    for (const auto& control : Controls)
        if (const GameObject* c = control.get(); c && (&top == &c->transform() || top.IsChildOf(c->transform())))
            return true;
    return false;
}

// Projects the nozzle's touch box to the screen and compares it with each active control, widened
// by the gap. The largest push needed in each direction is kept, and one move is made at the end.
// The pushes are not checked again after that move.
void DragPipe::KeepClearOfControls() {
    const engine::Camera* camera = world().mainCamera();
    engine::BoxCollider2D* box = nullptr;
    for (auto* c : gameObject().GetComponents<engine::BoxCollider2D>())
        if (!box && c->takesTouches) box = c;
    if (!camera || !box) return;
    // Where a finger takes the nozzle, on screen (y grows downwards there).
    const glm::vec3 centre = transform().TransformPoint(box->offset);
    const glm::vec2 half = box->size * 0.5f * glm::abs(glm::vec2(transform().lossyScale()));
    const glm::vec2 a = camera->WorldToScreenPoint(centre - glm::vec3(half, 0.0f));
    const glm::vec2 b = camera->WorldToScreenPoint(centre + glm::vec3(half, 0.0f));
    // The projection turns y over, so the corners are sorted again before they are compared.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const float gap = engine::PhysicalSize::Of(world()).MillimetresToPixels(kControlGapMm);
    const glm::vec2 middle = glm::vec2(world().screenSize()) * 0.5f;
    float up = 0.0f, right = 0.0f, left = 0.0f;
    for (const auto& control : Controls) {
        const GameObject* c = control.get();
        const auto* rect = c && c->activeInHierarchy() ? c->GetComponent<engine::RectTransform>() : nullptr;
        if (!rect) continue;
        const engine::Rect r = rect->screenRect();
        const bool across = lo.x < r.max().x + gap && hi.x > r.min.x - gap;
        const bool along = hi.y > r.min.y - gap && lo.y < r.max().y + gap;
        if (!across || !along) continue;
        const glm::vec2 mid = r.min + r.size * 0.5f;
        // Screen y grows downwards, so a larger y is the lower half. A nozzle box reaching down to
        // 900 over a control that starts at 880, with a gap of 20, needs a push up of 40.
        if (mid.y > middle.y)
            up = std::max(up, hi.y - (r.min.y - gap));
        else if (mid.x < middle.x)
            right = std::max(right, r.max().x + gap - lo.x);
        else
            left = std::max(left, hi.x - (r.min.x - gap));
    }
    if (up <= 0.0f && right <= 0.0f && left <= 0.0f) return;
    const glm::vec2 at = camera->WorldToScreenPoint(transform().position());
    // Pushes from both sides partly cancel, and up is subtracted because screen y grows downwards.
    const glm::vec3 to = camera->ScreenToWorldPoint(at + glm::vec2(right - left, -up));
    transform().SetPosition({to.x, to.y, transform().position().z});
}

void DragPipe::OnTouchDown(const engine::Touch& touch) {
    // The button over the nozzle takes this press; the nozzle stays where it is.
    if (OnAControl(touch.position)) return;
    isDragged = true;
    ShowJet(true);
    if (auto* audio = AudioManager::instance.get()) {
        audio->PlayOnShotLoop(audio->WaterSound, 1.0f, true);
        audio->PlaySingleSFX(audio->ItemPick, 1.0f);
    }
    if (auto* hint = Indicator.get()) hint->SetActive(false);
}

void DragPipe::OnTouchUp(const engine::Touch&) {
    // A press that a control took never began a drag, so its release must not shift the nozzle.
    if (!isDragged) return;
    isDragged = false;
    KeepClearOfControls();
    ShowJet(false);
    if (auto* audio = AudioManager::instance.get()) audio->StopClip(audio->WaterSound);
}

// Emptied for each physics step, so a fire under the water can fade again in the next one.
void DragPipe::FixedUpdate() { sprayed_.clear(); }

// The collider sits on a child of the fire object, whose effect holds the flames. Flames starting
// at alpha 1 fall below zero on the 143rd counted contact, and the 144th takes the path that puts
// the fire out. A fire without a flame effect goes out on its first contact.
void DragPipe::OnTriggerStay2D(engine::Collider& other) {
    // Only water puts fires out: a resting nozzle does nothing.
    if (!isDragged || !other.gameObject().CompareTag(Fire::kTag)) return;
    if (std::find(sprayed_.begin(), sprayed_.end(), &other) != sprayed_.end()) return;
    sprayed_.push_back(&other);
    engine::Transform* parent = other.transform().parent();
    if (!parent) return;
    engine::GameObject& fire = parent->gameObject();
    // The floor is tested before the step is taken, so the smoke may settle slightly under it.
    if (engine::Transform* smokeAt = fire.transform().GetChild(0))
        if (auto* smoke = smokeAt->gameObject().GetComponent<engine::ParticleSystem>())
            if (smoke->startColor.a > kSmokeFloor) smoke->startColor = {0, 0, 0, smoke->startColor.a - kFadeStep};
    if (auto* flames = fire.GetComponent<engine::ParticleSystem>()) {
        if (flames->startColor.a > 0.0f) {
            flames->startColor = {255.0f / 255.0f, 254.0f / 255.0f, 100.0f / 255.0f, flames->startColor.a - kFadeStep};
            return;
        }
        flames->Stop();
    }
    FireSceneManager* scene = FireSceneManager::Instance.get();
    if (scene) scene->isFireExtinguish = true;
    // Never counted twice.
    other.SetEnabled(false);
    world().log().Write("Fire out: " + fire.name());
    // Indoors a fire out is a fire gone: the room counts what still shows.
    if (!scene && IndoorSceneManager::Instance) fire.SetActive(false);
    if (auto* burnt = fire.GetComponent<Fire>()) FreeTrappedPerson(*burnt);
    if (auto* events = EventManager::Instance.get()) events->OnSingleFireExtinguish.Invoke();
    // Comes last, after the fire has been hidden and counted, because the indoor check looks at
    // the fires still showing and may put the nozzle away.
    ZoneCheck();
}

void DragPipe::FreeTrappedPerson(Fire& fire) {
    fire.SetKidRescueStatus();
    Rescue* person = fire.ch.get();
    FireSceneManager* scene = FireSceneManager::Instance.get();
    if (!person || !scene) return;
    GameObject* hint = scene->LadderIndicator.get();
    // The target is set even with the ladder not out, so that FireSceneManager::OnLadderMoved can
    // show the hint later.
    if (auto* towards = hint ? hint->GetComponent<LadderIndicator>() : nullptr) towards->Ch = person->transform();
    if (scene->isLadderActive) {
        if (hint) hint->SetActive(true);
        return;
    }
    // The ladder is still up: some streets lead the child to the panel's ladder switch.
    if (!FireSceneRules::For(scene->world().currentScene()).ladderSwitchHint) return;
    if (GameObject* panel = scene->ControlPanelIndicator.get(); panel && !panel->activeSelf()) panel->SetActive(true);
    if (GameObject* ladderSwitch = scene->LadderSwitchIndicator.get()) ladderSwitch->SetActive(true);
}

void DragPipe::ZoneCheck() {
    FireSceneManager* scene = FireSceneManager::Instance.get();
    if (!scene) {
        IndoorCheck();
        return;
    }
    // The manager holds a spot only while the truck is in one; without it no zone can be reported
    // as done.
    engine::GameObject* spot = scene->Trigger.get();
    const auto* zone = spot ? spot->GetComponent<FireTrigger>() : nullptr;
    if (!zone) return;
    // A fire sprayed at all no longer holds the zone open.
    for (const auto& fire : zone->Fire)
        if (AlphaOf(fire.get()) >= 1.0f) return;
    if (FireExringuishcall) return;
    // Set before the event goes out, so the zone is announced once per visit; OnFireSpotEntered
    // clears it for the next.
    FireExringuishcall = true;
    world().log().Write(",.,.,.,.,.,Fire,.,.,.,,");
    if (auto* events = EventManager::Instance.get()) events->OnFireExtinguish.Invoke();
}

void DragPipe::IndoorCheck() {
    IndoorSceneManager* room = IndoorSceneManager::Instance.get();
    if (!room || room->AnyFireShown()) return;
    if (auto* events = EventManager::Instance.get()) events->OnFireExtinguish.Invoke();
    // Putting the nozzle away in mid-spray also ends the drag and the water sound, through
    // OnDisable.
    gameObject().SetActive(false);
}
