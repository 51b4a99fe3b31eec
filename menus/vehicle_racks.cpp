/*
 * Lays out two racks and a Home button from the canvas size. Awake and Update both lead to Apply,
 * which records the racks' built positions once, derives growth and slide from the canvas, and
 * places Home last because its spot beside the stage depends on both.
 */
#include "menus/vehicle_racks.h"

#include <algorithm>

#include "engine/canvas.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/physical_size.h"
#include "engine/wiring_check.h"
#include "engine/world.h"

float VehicleRacks::Growth(float canvasHeight) {
    // A canvas 1200 units high gives about 1.11; from 1350 up the result stays at 1.25.
    return std::clamp(canvasHeight / kDesignHeight, 1.0f, kMostGrowth);
}

float VehicleRacks::Slide(float canvasWidth) {
    // Half of the extra width goes to each side: 2000 units gives 40, and 2160 or more gives 120.
    return std::clamp((canvasWidth - kDesignWidth) * 0.5f, 0.0f, kMostSlide);
}

void VehicleRacks::Awake() { Apply(); }

void VehicleRacks::Update() {
    if (world().screenSize() != appliedScreen_ || world().eventSystem().screenDpi != appliedDpi_) Apply();
}

// Under the stage Home needs the edge strip and its own height.
bool VehicleRacks::RoomBelowStage(glm::vec2 canvas, float pixelsPerUnit) const {
    const auto* rt = home->gameObject().GetComponent<engine::RectTransform>();
    const engine::PhysicalSize physical = engine::PhysicalSize::Of(world());
    const float edge = physical.MillimetresToUnits(engine::EdgeClearance::kEdgeMillimetres, pixelsPerUnit);
    // Half of the extra height lies below the design area. With a canvas 1280 high and stageBottom
    // at 900, the room is 100 + 180 = 280.
    const float room = (canvas.y - kDesignHeight) * 0.5f + (kDesignHeight - stageBottom);
    return rt && room >= edge + rt->sizeDelta.y + kClearOfStage;
}

void VehicleRacks::PlaceHome(glm::vec2 canvas, float pixelsPerUnit, float growth, float slide) {
    homeBelowStage_ = RoomBelowStage(canvas, pixelsPerUnit);
    if (homeBelowStage_) {
        home->Rebuild(homeBelow);
        return;
    }
    // Halfway between the left rack's cards and the caption, level with the design.
    const float rackRight = kDesignWidth * 0.5f + builtX_[0] - slide + cardHalfWidth * growth;
    const float x = (rackRight + captionLeft) * 0.5f;
    home->Rebuild({x - kDesignWidth * 0.5f, (canvas.y - kDesignHeight) * 0.5f + (kDesignHeight - homeBesideY)});
}

void VehicleRacks::Apply() {
    if (!racks[0] || !racks[1]) return;
    engine::Canvas* canvas = racks[0]->canvas();
    if (!canvas) return;
    // Taken once, before the first shift; reading the positions again later would add a new slide
    // to the old one.
    if (!captured_) {
        for (std::size_t r = 0; r < racks.size(); ++r) builtX_[r] = racks[r]->anchoredPosition.x;
        captured_ = true;
    }
    // Recorded after the early returns, so Update keeps trying until the racks have a canvas.
    appliedScreen_ = world().screenSize();
    appliedDpi_ = world().eventSystem().screenDpi;

    const glm::vec2 size = canvas->size();
    const float growth = Growth(size.y);
    const float slide = Slide(size.x);
    for (std::size_t r = 0; r < racks.size(); ++r) {
        engine::RectTransform& rack = *racks[r];
        rack.transform().SetLocalScale({growth, growth, 1.0f});
        rack.anchoredPosition.x = builtX_[r] + (builtX_[r] < 0.0f ? -slide : slide);
    }
    if (home) PlaceHome(size, canvas->scaleFactor(), growth, slide);
}

void VehicleRacks::CheckWiring(engine::WiringCheck& check) const {
    check.Wired(racks[0], "racks[0]");
    check.Wired(racks[1], "racks[1]");
    check.Wired(home, "home");
    check.Require(cardHalfWidth > 0.0f, "`cardHalfWidth` not set");
    check.Require(stageBottom > 0.0f && captionLeft > 0.0f, "the stage's place not set");
}
