#include "core/scroll_view_item.h"

#include <array>
#include <string>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

std::string PartName(TruckAssembly part) {
    static constexpr std::array<const char*, 19> kNames = {
        "FrontWheel", "BackWheel1", "BackWheel2", "Light",    "Glasses",   "Bonut",     "ControlPanel",
        "Ladder",     "LadderMachine", "Body",    "WaterPanel", "AxePanel", "FirePanel", "WaterTool",
        "AxeTool",    "FireTool",   "MudGaurd",   "Seats",    "LadderBox"};
    const auto i = static_cast<std::size_t>(part);
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(part));
}

}  // namespace

void ScrollViewItem::Start() {
    if (!EventManager::Instance) {
        world().log().Info("ScrollViewItem ", name(), ": no event hub in this scene");
        return;
    }
    EventManager::Instance->OnItemAssemble.AddListener(*this, [this](TruckAssembly part) { OnAssembled(part); });
}

void ScrollViewItem::OnAssembled(TruckAssembly part) {
    if (part != Truck) return;
    if (engine::Transform* icon = transform().GetChild(0)) icon->gameObject().SetActive(false);
    IsSelected = true;
    world().log().Info(PartName(Truck), " Item added");
}
