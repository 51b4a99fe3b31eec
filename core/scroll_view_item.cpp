/*
 * Listens for assembled parts and, when one matches Truck, hides the button's icon and marks the
 * item as selected; in a scene without an event hub it logs that and stays idle.
 */
#include "core/scroll_view_item.h"

#include <array>
#include <string>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"

void ScrollViewItem::Start() {
    if (!EventManager::Instance) {
        world().log().Info("ScrollViewItem ", name(), ": no event hub in this scene");
        return;
    }
    EventManager::Instance->OnItemAssemble.AddListener(*this, [this](TruckAssembly part) { OnAssembled(part); });
}

void ScrollViewItem::OnAssembled(TruckAssembly part) {
    if (part != Truck) return;
    // A button without a child is still marked as selected.
    if (engine::Transform* icon = transform().GetChild(0)) icon->gameObject().SetActive(false);
    IsSelected = true;
    world().log().Info(PartName(Truck), " Item added");
}
