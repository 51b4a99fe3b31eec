#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "core/truck_assembly.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"

// The assembly scene's controller: knows where every part goes on the vehicle, lights up
// the place of the part being dragged, counts the parts put on and announces the finished
// vehicle. A part target is a sprite on the vehicle with a trigger box; its box is on only
// while its own part is dragged.
class TruckItemsController : public engine::Component {
public:
    using Target = engine::Ref<engine::SpriteRenderer>;

    static engine::Ref<TruckItemsController> Instance;

    std::map<TruckAssembly, Target> TruckItems;
    TruckAssembly truck = TruckAssembly::FrontWheel;
    bool isItemDetected = false;
    int LevelCompleteCount = 0;

    // One target per part, named like the part, in the order of TruckAssembly; empty where
    // the vehicle has none. Reach one by its part with TargetSlot.
#define RC_PART_TARGET(name) Target name;
    RC_TRUCK_ASSEMBLY_PARTS(RC_PART_TARGET)
#undef RC_PART_TARGET
    // Roller shutters on the body, rolled down when the vehicle leaves.
    engine::Ref<engine::GameObject> Shutter1, Shutter2, Shutter3;
    engine::Ref<engine::GameObject> Smoke;
    engine::Ref<engine::GameObject> Light1, Light2;
    engine::Ref<engine::SpriteRenderer> Hooter;

    Target selectedItem;
    std::string selectedItemDefaultSprite;
    glm::vec2 defaultScale{1.0f};
    engine::Tween test;
    engine::Tween test1;

    void Awake() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    void AssembleItemIndicator();
    void IndicateItem(engine::SpriteRenderer* item);
    void StopHighlight(bool detected);
    void StopBlinking();
    void VehicleHooter();

    // The target of a part, or null when this vehicle has none.
    engine::SpriteRenderer* TargetOf(TruckAssembly part) const;
    // The field of a part's target, for the builder to wire.
    Target& TargetSlot(TruckAssembly part);
    const Target& TargetSlot(TruckAssembly part) const;

private:
    void OnAssembled(TruckAssembly part);
    engine::Routine HooterCycle();
    void SetLights(bool shown);
};
