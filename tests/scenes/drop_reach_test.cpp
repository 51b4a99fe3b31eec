// How far from its place a child may let go of what it carries, on the 8-inch 4:3 tablet:
// every place of every scene must take the carried thing at least 10 mm off its centre in
// any direction (the overlap of the two boxes, as the drop is counted).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "tests/support/assembly_child.h"
#include "tests/support/dressup_child.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"
#include "tests/support/wash_child.h"

namespace {

using engine::GameObject;
using harness::Harness;

// The 8-inch 4:3 tablet: 2048x1536 pixels behind an 8-inch diagonal.
constexpr glm::ivec2 kTabletPixels{1024, 768};  // same shape; the camera only sees the shape
constexpr float kTabletHeightMm = 1536.0f / (2560.0f / 8.0f) * 25.4f;
constexpr float kLeastReachMm = 9.95f;  // "about 10 mm": a hair for the float sums

// A collider's bounds in the world, centre and half sides.
struct Box {
    glm::vec2 centre{0.0f};
    glm::vec2 half{0.0f};
};

bool WorldBox(const GameObject& go, Box& out) {
    const glm::mat4 m = go.transform().localToWorldMatrix();
    std::vector<glm::vec2> corners;
    if (auto* box = go.GetComponent<engine::BoxCollider2D>()) {
        const glm::vec2 o(box->offset);
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f})
                corners.emplace_back(m * glm::vec4(o + box->size * glm::vec2(sx, sy), 0.0f, 1.0f));
    } else if (auto* circle = go.GetComponent<engine::CircleCollider2D>()) {
        const glm::vec3 s = go.transform().lossyScale();
        const float r = circle->radius * std::max(std::abs(s.x), std::abs(s.y));
        const glm::vec2 c(m * glm::vec4(glm::vec2(circle->offset), 0.0f, 1.0f));
        corners = {c - glm::vec2(r), c + glm::vec2(r)};
    } else {
        return false;
    }
    glm::vec2 lo = corners.front(), hi = corners.front();
    for (glm::vec2 c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    out = {(lo + hi) / 2.0f, (hi - lo) / 2.0f};
    return true;
}

bool Below(const GameObject& go, const std::vector<std::string>& roots) {
    for (const engine::Transform* t = &go.transform(); t; t = t->parent())
        if (std::find(roots.begin(), roots.end(), t->gameObject().name()) != roots.end()) return true;
    return false;
}

// The places of one kind in a scene and what is carried to them.
struct Drops {
    std::string label;
    std::function<bool(const GameObject&)> isPlace;
    std::string carried;
};

struct SceneDrops {
    std::string label;
    const char* scene;
    int vehicle;
    // Plays up to the moment the child carries the thing (null: as built).
    std::function<void(Harness&)> carry;
    std::vector<Drops> drops;
};

Drops Named(std::string label, std::vector<std::string> names, std::string carried) {
    return {std::move(label), [names](const GameObject& go) {
                return std::find(names.begin(), names.end(), go.name()) != names.end();
            },
            std::move(carried)};
}

Drops TaggedShown(std::string label, std::string tag, std::string carried) {
    return {std::move(label),
            [tag, carried](const GameObject& go) {
                return go.CompareTag(tag) && go.activeInHierarchy() && go.name() != carried;
            },
            std::move(carried)};
}

Drops NamedBelow(std::string label, std::string prefix, std::vector<std::string> roots, std::string carried) {
    return {std::move(label), [prefix, roots](const GameObject& go) {
                return go.name().starts_with(prefix) && Below(go, roots);
            },
            std::move(carried)};
}

// --- the scenes, each played to the moment something is carried ---

Vehicles KindOf(int vehicle) { return VehicleCatalogue::Find(vehicle)->kind; }

std::vector<std::string> TrayPartNames(int vehicle) { return harness::TrayParts(KindOf(vehicle)); }

void CarryAPart(Harness& h) {
    harness::AssemblyChild child(h);
    child.WaitForTheScene();
    const auto parts = harness::TrayParts(KindOf(Singleton::SelectedLevel));
    child.PickAndCarry(parts.front(), h.ScreenOf({0, 2, 0}));
}

SceneDrops Assembly(const char* scene, int vehicle) {
    return {scene, scene, vehicle, CarryAPart, {Named("parts", TrayPartNames(vehicle), "Detector")}};
}

void OpenAndCarry(Harness& h, const char* item, const char* panel, const char* row) {
    harness::DressUpChild child(h);
    child.WaitForTheScene();
    child.PickDriver("Boy");
    h.TapObject(item);
    child.PlacePiece(panel, row, "item1", "Board", false);
}

void CarryNozzle(Harness& h, const char* nozzle) {
    ASSERT_TRUE(h.Until([&] { return h.world().Find("LoadingPanel") == nullptr; }, 5.0f));
    h.Seconds(3.3f);  // the vehicle drives (or flies) in
    const glm::vec2 start = h.ScreenOfObject(nozzle);
    h.Press(start);
    h.Frames(2);
    h.MoveTo(glm::mix(start, h.ScreenOf({0, 1, 0}), 0.5f));
    h.Frames(2);
}

void WashUpToTheBrush(Harness& h) {
    harness::WashChild child(h);
    child.WaitForTheScene();
    for (const harness::WashStep& step : harness::WashSteps()) {
        if (std::string(step.tool) == "Brush") break;
        child.Use(step);
    }
    h.Seconds(1.0f);  // the last spots laid finish growing while the brush is picked
}

std::vector<SceneDrops> AllDrops() {
    std::vector<SceneDrops> all{
        Assembly(SceneNames::Truck1Assembling, 0),
        Assembly(SceneNames::Truck2Assembling, 1),
        Assembly(SceneNames::Truck3Assembling, 2),
        Assembly(SceneNames::TowTruckAssembling, 9),
        Assembly(SceneNames::HeliAssembling, 4),
        Assembly(SceneNames::BoatAssembling, 6),
        Assembly(SceneNames::ShipAssembling, 7),
        {"DressUpCapPieces",
         SceneNames::DressUp,
         0,
         [](Harness& h) { OpenAndCarry(h, "cap1", "Cap1", "Cap1Parent"); },
         {NamedBelow("cap pieces", "Place", {"Cap1", "Cap2", "Cap3"}, "item1")}},
        {"DressUpSuitPieces",
         SceneNames::DressUp,
         0,
         [](Harness& h) { OpenAndCarry(h, "Dress1", "dress1", "Dress1Parent"); },
         {NamedBelow("suit pieces", "Place", {"dress1", "dress2", "dress3"}, "item1")}},
        {"DressUpCapOnTheDriver",
         SceneNames::DressUp,
         0,
         [](Harness& h) {
             harness::DressUpChild child(h);
             child.WaitForTheScene();
             child.PickDriver("Boy");
             h.TapObject("cap1");
             child.Build("Cap1", "Cap1Parent", 3);
             child.DragOnto("cap1", "Boy", "BodyArea", false);
         },
         {Named("head", {"HeadArea"}, "cap1")}},
        {"DressUpSuitOnTheDriver",
         SceneNames::DressUp,
         0,
         [](Harness& h) {
             harness::DressUpChild child(h);
             child.WaitForTheScene();
             child.PickDriver("Boy");
             h.TapObject("Dress1");
             child.Build("dress1", "Dress1Parent", 5);
             child.DragOnto("Dress1", "Boy", "HeadArea", false);
         },
         {Named("body", {"BodyArea"}, "Dress1")}},
    };
    // One vehicle of each kind that stops at the pumps; the helicopter and the tow truck take no water.
    for (int vehicle : {0, 1, 2, 4, 9}) {
        const std::string v = std::to_string(vehicle);
        all.push_back({"FuelingPetrol" + v, SceneNames::Fueling, vehicle,
                       [](Harness& h) { CarryNozzle(h, "PetrolNozzle"); },
                       {TaggedShown("petrol cap", "petrol", "PetrolNozzle")}});
        if (vehicle == 4 || vehicle == 9) continue;
        all.push_back({"FuelingWater" + v, SceneNames::Fueling, vehicle,
                       [](Harness& h) { CarryNozzle(h, "WaterNozzle"); },
                       {TaggedShown("water cap", "Water", "WaterNozzle")}});
    }
    // The wash tools are rubbed over the dirt pieces of their group, on each kind of vehicle
    // that comes to the wash: as built, where the soap spots are as small as the sponge meets
    // them, and for the brush once the sponge has laid them.
    for (int vehicle : {0, 1, 2, 4, 9})
    for (const harness::WashStep& step : harness::WashSteps()) {
        const std::string group = step.group;
        std::function<void(Harness&)> carry;
        if (std::string(step.tool) == "Brush") carry = WashUpToTheBrush;
        all.push_back({std::string("Wash") + step.tool + std::to_string(vehicle), SceneNames::WashScene, vehicle, carry,
                       {{std::string("dirt under the ") + step.tool,
                         [group](const GameObject& go) {
                             const engine::Transform* up = go.transform().parent();
                             return up && up->gameObject().name() == group;
                         },
                         step.tool}}});
    }
    return all;
}

void PrintTo(const SceneDrops& c, std::ostream* os) { *os << c.label; }

struct Reach {
    std::string place;
    float mm = 0.0f;
};

std::vector<Reach> MeasureReaches(Harness& h, const Drops& d) {
    std::vector<Reach> out;
    GameObject* carried = h.world().Find(d.carried, true);
    Box hand;
    if (!carried || !WorldBox(*carried, hand)) {
        ADD_FAILURE() << d.label << ": nothing carried named " << d.carried;
        return out;
    }
    const float viewHeight = h.world().mainCamera()->viewSize().y;
    for (const auto& object : h.world().objects()) {
        Box place;
        if (object.get() == carried || !d.isPlace(*object) || !WorldBox(*object, place)) continue;
        const glm::vec2 reach = place.half + hand.half;
        out.push_back({object->name(), std::min(reach.x, reach.y) * kTabletHeightMm / viewHeight});
    }
    return out;
}

class DropReach : public ::testing::TestWithParam<SceneDrops> {
protected:
    void SetUp() override {
        harness::ResetGameStatics();
        Singleton::isSelected = true;
    }
    void TearDown() override { harness::ResetGameStatics(); }
};

TEST_P(DropReach, EveryPlaceTakesWhatIsCarriedTenMillimetresOffOnTheSmallTablet) {
    const SceneDrops& c = GetParam();
    Singleton::SelectedLevel = c.vehicle;
    Harness h(1, kTabletPixels);
    ASSERT_TRUE(h.Load(c.scene));
    if (c.carry) c.carry(h);
    for (const Drops& d : c.drops) {
        const std::vector<Reach> reaches = MeasureReaches(h, d);
        EXPECT_FALSE(reaches.empty()) << d.label << ": no places found";
        std::ostringstream figures;
        for (const Reach& r : reaches) {
            figures << " " << r.place << "=" << r.mm;
            EXPECT_GE(r.mm, kLeastReachMm) << c.label << ", " << d.label << ": " << r.place;
        }
        RecordProperty(d.label, figures.str());
        if (std::getenv("RC_DROP_FIGURES")) std::printf("%s %s:%s\n", c.label.c_str(), d.label.c_str(), figures.str().c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, DropReach, ::testing::ValuesIn(AllDrops()),
                         [](const ::testing::TestParamInfo<SceneDrops>& p) { return p.param.label; });

}  // namespace
