#include "stages/assembly/detect_item.h"

#include <exception>

#include "core/audio_manager.h"
#include "core/event_manager.h"
#include "core/scroll_view_item.h"
#include "engine/collider.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "stages/assembly/truck_items_controller.h"

void DetectItem::OnEnable() { count = kRestSteps; }

void DetectItem::OnTriggerEnter2D(engine::Collider& other) { DropTest(other); }

void DetectItem::OnTriggerStay2D(engine::Collider& other) { DropTest(other); }

void DetectItem::OnTriggerExit2D(engine::Collider&) { count = kRestSteps; }

void DetectItem::DropTest(engine::Collider& other) {
    if (--count > 0) return;
    count = kRestSteps;
    try {
        Assemble(other);
    } catch (const std::exception& e) {
        // A drop that cannot be finished is not a drop; the child tries again. It is a fault
        // of the scene all the same, so it goes to the log.
        world().log().Error("DetectItem: the drop could not be finished (", e.what(), ")");
    } catch (...) {
        world().log().Error("DetectItem: the drop could not be finished");
    }
}

void DetectItem::Assemble(engine::Collider& other) {
    // Only the dragged part's target has its box on, so whatever we touch is the right place.
    EventManager* events = EventManager::Instance.get();
    if (events) events->OnitemAssemble.Invoke(other.transform().position());

    auto* mine = gameObject().GetComponent<engine::SpriteRenderer>();
    if (auto* target = other.gameObject().GetComponent<engine::SpriteRenderer>(); target && mine) {
        target->sprite = mine->sprite;
        target->color = engine::Color{255, 255, 255, 1};
    }
    if (auto* controller = TruckItemsController::Instance.get()) controller->StopHighlight(true);

    if (engine::GameObject* selected = world().eventSystem().currentSelectedGameObject())
        if (auto* record = selected->GetComponent<ScrollViewItem>(); record && events)
            events->OnItemAssemble.Invoke(record->Truck);

    gameObject().SetActive(false);
    if (auto* audio = AudioManager::instance.get()) audio->PlaySingleSFX(audio->ItemDrop, 1.0f);
}
