/*
 * Tracks which part is being placed and how many are still to come. Start maps each part to its
 * target; AssembleItemIndicator then picks the target for the selected tray button, saves its look
 * and shows it as a pulsing ghost, and StopHighlight ends that. A placed part arrives as an event:
 * OnAssembled sets isItemDetected, which StopHighlight reads to tell a hit from a miss, and counts
 * down until the last part raises OnTruckAssemblyCompleted.
 */
#include "stages/assembly/truck_items_controller.h"

#include <exception>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scroll_view_item.h"
#include "core/stage_steps.h"
#include "engine/box_collider_2d.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/image.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"
#include "engine/world.h"
#include "stages/assembly/part_look.h"

engine::Ref<TruckItemsController> TruckItemsController::Instance;

namespace {

// The colour channels stay at 255 as the scenes were tuned with them; only alpha matters.
constexpr engine::Color kGhostTint{255, 255, 255, 0.5f};
constexpr engine::Color kSolidTint{255, 255, 255, 1};
constexpr float kPulseGrowth = 0.05f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kBlinkSeconds = 0.2f;

using steps::PlaySfx;

}  // namespace

void TruckItemsController::Awake() { Instance = this; }

void TruckItemsController::Start() {
    if (auto* events = EventManager::Instance.get())
        events->OnItemAssemble.AddListener(*this, [this](TruckAssembly part) { OnAssembled(part); });
    else
        world().log().Write("TruckItemsController: no event hub; parts will not be counted");

    // Every part gets an entry, empty ones too.
    for (TruckAssembly part : AllParts()) TruckItems[part] = TargetSlot(part);
}

namespace {

// The target field of each part, by part: the same list that declares the fields.
const PerPart<TruckItemsController::Target TruckItemsController::*> kTargetFields{
#define RC_PART_FIELD(name) &TruckItemsController::name,
    RC_TRUCK_ASSEMBLY_PARTS(RC_PART_FIELD)
#undef RC_PART_FIELD
};

}  // namespace

TruckItemsController::Target& TruckItemsController::TargetSlot(TruckAssembly part) {
    const auto i = static_cast<std::size_t>(part);
    // A value outside the part list falls back to the Body field instead of indexing past the
    // table.
    return this->*kTargetFields[i < kTargetFields.size() ? i : static_cast<std::size_t>(TruckAssembly::Body)];
}

const TruckItemsController::Target& TruckItemsController::TargetSlot(TruckAssembly part) const {
    return const_cast<TruckItemsController*>(this)->TargetSlot(part);
}

engine::SpriteRenderer* TruckItemsController::TargetOf(TruckAssembly part) const {
    auto it = TruckItems.find(part);
    return it == TruckItems.end() ? nullptr : it->second.get();
}

void TruckItemsController::AssembleItemIndicator() {
    // With no selected button, or one without a record, the part chosen last time stays in force.
    if (engine::GameObject* selected = world().eventSystem().currentSelectedGameObject())
        if (auto* record = selected->GetComponent<ScrollViewItem>()) truck = record->Truck;

    for (auto& [part, ref] : TruckItems) {
        engine::SpriteRenderer* target = ref.get();
        if (!target) continue;
        auto* box = target->gameObject().GetComponent<engine::BoxCollider2D>();
        // Every target's collider goes off and only the chosen one comes back on below, so no
        // other place can be hit.
        if (box) box->SetEnabled(false);
        if (auto* look = target->gameObject().GetComponent<PartLook>())
            look->SetFocus(part == truck ? PartLook::Focus::This : PartLook::Focus::Other);
        if (part != truck) continue;
        if (box) box->SetEnabled(true);
        selectedItem = ref;
        // Sprite and scale must be saved before IndicateItem, which swaps the one and animates the
        // other; saved later, StopHighlight would restore the ghost.
        selectedItemDefaultSprite = target->sprite;
        const glm::vec3 s = target->transform().localScale();
        defaultScale = {s.x, s.y};
        IndicateItem(target);
    }
}

void TruckItemsController::IndicateItem(engine::SpriteRenderer* item) {
    try {
        if (item) {
            const glm::vec3 s = item->transform().localScale();
            test = engine::DOScale(item->transform(), {s.x + kPulseGrowth, s.y + kPulseGrowth, 0.0f}, kPulseSeconds)
                       .SetEase(engine::Ease::Linear)
                       .SetLoops(-1, engine::LoopType::Yoyo);
        }
        // The pulse is already running, so with no selected button or icon the target still pulses
        // but keeps its own sprite and colour.
        engine::GameObject* selected = world().eventSystem().currentSelectedGameObject();
        if (!selected || selected->transform().childCount() < 1) return;
        engine::Transform* icon = selected->transform().GetChild(0);
        if (!icon) return;
        auto* image = icon->gameObject().GetComponent<engine::Image>();
        if (!image) throw std::runtime_error("the tray button's icon has no image");
        if (!item) throw std::runtime_error("no target for the picked part");
        item->sprite = image->sprite;
        item->color = kGhostTint;
    } catch (const std::exception& e) {
        world().log().Error("IndicateItem: ", e.what());
    }
}

void TruckItemsController::StopHighlight(bool detected) {
    if (engine::SpriteRenderer* item = selectedItem.get()) {
        item->transform().SetLocalScale({defaultScale.x, defaultScale.y, 0.0f});
        // A miss needs both flags false: only then does the old sprite return, with a buzz and a
        // sound. After a hit, OnAssembled must have run before this call. Passing true restores
        // the scale but leaves isItemDetected as it was for a later call.
        if (!isItemDetected && !detected) {
            world().device().Vibrate();
            PlaySfx(&AudioManager::ItemMiss);
            item->sprite = selectedItemDefaultSprite;
            item->color = kSolidTint;
        }
        if (!detected) isItemDetected = false;
    }
    test.Kill();
    for (auto& [part, ref] : TruckItems)
        if (engine::SpriteRenderer* target = ref.get())
            if (auto* look = target->gameObject().GetComponent<PartLook>()) look->SetFocus(PartLook::Focus::None);
}

// Sets the solid colour whatever the outcome, whereas StopHighlight does so only on a miss.
void TruckItemsController::StopBlinking() {
    test1.Kill();
    if (auto* item = selectedItem.get()) item->color = kSolidTint;
}

// The cycle has no end of its own, so a second call would run another loop beside the first.
void TruckItemsController::VehicleHooter() { StartRoutine(HooterCycle()); }

void TruckItemsController::SetLights(bool shown) {
    if (auto* l = Light1.get()) l->SetActive(shown);
    if (auto* l = Light2.get()) l->SetActive(shown);
    if (auto* h = Hooter.get()) h->flipX = !shown;
}

engine::Routine TruckItemsController::HooterCycle() {
    for (;;) {
        co_await engine::NextFrame{};
        co_await engine::Wait{kBlinkSeconds};
        SetLights(false);
        co_await engine::Wait{kBlinkSeconds};
        SetLights(true);
    }
}

void TruckItemsController::OnAssembled(TruckAssembly) {
    isItemDetected = true;
    // The value before the decrement decides: from 3, three placements see 3, 2 and 1, and the
    // third raises the event. Later ones see 0 or less, so it is raised once.
    const int before = LevelCompleteCount--;
    if (before != 1) return;
    world().log().Write("Assembling Truck Completed!");
    if (auto* events = EventManager::Instance.get()) events->OnTruckAssemblyCompleted.Invoke();
}

void TruckItemsController::CheckWiring(engine::WiringCheck& check) const {
    int targets = 0;
    // The count must match the wired targets, Body left out, before any part is placed. With 6
    // counted and 5 targets each placed once, the count would stop at 1 and the finale would not
    // start.
    for (TruckAssembly part : AllParts()) targets += TargetSlot(part) && part != TruckAssembly::Body ? 1 : 0;
    check.Require(targets == LevelCompleteCount, "counts " + std::to_string(LevelCompleteCount) + " parts but has " +
                                                     std::to_string(targets) + " targets");
}
