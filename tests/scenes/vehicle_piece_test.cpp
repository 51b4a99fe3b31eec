/*
 * Builds the figure of each catalogue vehicle in a small test scene and checks its pieces, parents
 * and pictures against the catalogue and the layout table. The scene's builder callback fills the
 * figure in, so its handles mean something only once Load has run that callback. The last two
 * tests load the game's own scenes instead: they put the chosen vehicle into the Singleton
 * statics, load a scene and look at the objects it made. Those statics outlive a harness, so they
 * are reset before each case and once more at the end.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/scene_names.h"
#include "core/singleton.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "scenes/pieces/vehicle_piece.h"
#include "tests/support/game_statics.h"
#include "tests/support/harness.h"

namespace {

// A null object or one without a sprite renderer gives an empty string, so callers can pass an
// unchecked lookup and get a comparison instead of a null dereference.
std::string SpriteOf(engine::GameObject* o) {
    auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite : "";
}

TEST(VehicleFigure, EveryVehicleComesWholeWithHandlesToItsMovingPieces) {
    harness::Harness h;
    for (const VehicleEntry& v : VehicleCatalogue::All()) {
        SCOPED_TRACE(v.id);
        scenes::VehicleFigure f;
        // Each pass registers "Stage" again with a lambda bound to that pass's f. The lambda from
        // the pass before refers to a figure that has gone out of scope, so it must be replaced
        // before the next Load.
        h.world().scenes().Register("Stage",
                                    [&](engine::World& w) { f = scenes::BuildVehicleFigure(w, v.id, nullptr); });
        ASSERT_TRUE(h.Load("Stage"));
        EXPECT_EQ(f.kind, v.kind);
        for (const PartPlacement& p : VehicleLayout::For(v.kind)) {
            ASSERT_NE(f.Part(p.part), nullptr) << p.sprite;
            EXPECT_EQ(SpriteOf(f.Part(p.part)), v.look.SpriteOf(p));
        }
        const bool road = v.kind == Vehicles::Truck1 || v.kind == Vehicles::Truck2 || v.kind == Vehicles::Truck3 ||
                          v.kind == Vehicles::TowTruck;
        // Comparing two booleans checks both directions: a truck with one wheel fails, and so does
        // a helicopter with two.
        EXPECT_EQ(f.wheels.size() >= 2, road);
        if (road) {
            EXPECT_EQ(f.wheels.front(), f.Part(TruckAssembly::FrontWheel));
        }
        EXPECT_EQ(f.rotor != nullptr, v.kind == Vehicles::Helicopter);
        EXPECT_EQ(f.tailFan != nullptr, v.kind == Vehicles::Helicopter);
        EXPECT_EQ(f.hook != nullptr, v.kind == Vehicles::TowTruck);
        if (f.hook) {
            // The hook hangs from the ladder piece, not from the chassis, so it follows the ladder
            // when that moves.
            EXPECT_EQ(f.hook->transform().parent(), &f.ladder()->transform());
        }
        const bool fireEngine = v.kind == Vehicles::Truck1 || v.kind == Vehicles::Truck2 || v.kind == Vehicles::Truck3;
        // A null slot is the right answer for the tow truck and the helicopter, while the three
        // fire engines must have every slot filled.
        for (engine::GameObject* shutter : f.shutters) EXPECT_EQ(shutter != nullptr, fireEngine);
        // Wheels stand beside the chassis so it can bounce on them.
        for (engine::GameObject* wheel : f.wheels) EXPECT_EQ(wheel->transform().parent(), &f.root->transform());
    }
}

// The ladder swings on its arm about its front end; at rest the picture is where the layout
// puts it, and a quarter turn back stands it up with the tip at the top.
TEST(VehicleFigure, AFireEnginesLadderStandsUpOverTheCabOnAQuarterTurnBack) {
    harness::Harness h;
    for (int id : {0, 1, 2}) {
        SCOPED_TRACE(id);
        scenes::VehicleFigure f;
        h.world().scenes().Register("Stage", [&](engine::World& w) {
            // Building away from the origin and at a scale other than 1 makes a mix-up of local
            // and world space show in the distances below.
            f = scenes::BuildVehicleFigure(w, id, nullptr, {.position = {3, 1, 0}, .scale = 1.5f});
        });
        ASSERT_TRUE(h.Load("Stage"));
        ASSERT_NE(f.ladderArm, nullptr);
        ASSERT_NE(f.ladderTip, nullptr);
        const PartPlacement& p = *VehicleLayout::Find(f.kind, TruckAssembly::Ladder);
        engine::Transform& ladder = f.ladder()->transform();
        // The layout offset is in chassis space, so TransformPoint brings in the figure's position
        // and scale before the comparison with the ladder's world position.
        const glm::vec3 drawnAt = f.chassis->transform().TransformPoint({p.offset, 0});
        EXPECT_NEAR(glm::distance(ladder.position(), drawnAt), 0.0f, 1e-4f);
        EXPECT_NEAR(ladder.lossyScale().x, 1.5f, 1e-4f);
        const glm::vec3 foot = f.ladderArm->transform().position();
        // The layout size is unscaled: a ladder 2 units long in the table has to measure 3 units
        // from foot to tip here.
        const float length = p.size.x * 1.5f;
        EXPECT_NEAR(glm::distance(f.ladderTip->transform().position(), foot), length, 1e-3f);
        EXPECT_LT(f.ladderTip->transform().position().x, foot.x);

        // At rest the tip is at foot + (-length, 0). Turning by -90 degrees about z takes (-1, 0)
        // to (0, 1), so the tip ends at foot + (0, length).
        f.ladderArm->transform().SetLocalEulerAngles({0, 0, -90});
        const glm::vec3 tip = f.ladderTip->transform().position();
        EXPECT_NEAR(tip.x, foot.x, 1e-3f);
        EXPECT_NEAR(tip.y, foot.y + length, 1e-3f);
        // Down the standing ladder is along the arm's own x.
        EXPECT_NEAR(f.ladderArm->transform().right().y, -1.0f, 1e-4f);
    }
    // The tow truck has a ladder piece too, which carries its hook, but no arm to swing it.
    scenes::VehicleFigure tow;
    h.world().scenes().Register("Stage", [&](engine::World& w) { tow = scenes::BuildVehicleFigure(w, 9, nullptr); });
    ASSERT_TRUE(h.Load("Stage"));
    EXPECT_EQ(tow.ladderArm, nullptr);
}

TEST(VehicleFigure, AnUnknownIdShowsTheFirstVehicleAndSaysSo) {
    harness::Harness h;
    scenes::VehicleFigure f;
    h.world().scenes().Register("Stage", [&](engine::World& w) { f = scenes::BuildVehicleFigure(w, 42, nullptr); });
    ASSERT_TRUE(h.Load("Stage"));
    // The fallback has to be a complete figure, so the body is checked as well as the kind. The
    // log line names the id that was asked for, not the one shown.
    EXPECT_EQ(f.kind, Vehicles::Truck1);
    EXPECT_NE(f.Part(TruckAssembly::Body), nullptr);
    EXPECT_TRUE(h.Logged("no vehicle 42"));
}

// The filler caps are the filling station's: before and after it the body is closed.
TEST(VehicleFigure, OnlyTheFillingStationShowsTheFillerCaps) {
    struct Case {
        const char* scene;
        int vehicle;
        bool caps;
    };
    for (const Case& c : {Case{SceneNames::Fueling, 0, true}, Case{SceneNames::Fueling, 4, true},
                          Case{SceneNames::DressUp, 0, false}, Case{SceneNames::Level1, 0, false},
                          Case{SceneNames::Level4, 3, false}, Case{SceneNames::Level5, 4, false},
                          Case{SceneNames::Level7, 5, false}, Case{SceneNames::Level10, 8, false},
                          Case{SceneNames::WashScene, 0, false}, Case{SceneNames::WashScene, 4, false}}) {
        SCOPED_TRACE(std::string(c.scene) + " vehicle " + std::to_string(c.vehicle));
        // The reset clears what the previous case left behind, and the new choice has to be in
        // place before Load builds the scene.
        harness::ResetGameStatics();
        Singleton::isSelected = true;
        Singleton::SelectedLevel = c.vehicle;
        harness::Harness h;
        ASSERT_TRUE(h.Load(c.scene));
        h.Frames(1);
        // Objects marked destroyed can still be in the list, so they are passed over. Either cap
        // counts, because the check is only whether there are any: 1 and 2 both pass as true.
        int caps = 0;
        for (const auto& o : h.world().objects())
            if (!o->destroyed() && (o->name() == "PetrolCap" || o->name() == "WaterCap")) ++caps;
        EXPECT_EQ(caps > 0, c.caps);
    }
    harness::ResetGameStatics();
}

// The workshop a recoloured vehicle shares builds it in its own colours, tray cards included.
TEST(VehicleFigure, TheWorkshopPaintsThePickedVehicle) {
    for (int id : {0, 3, 8}) {
        SCOPED_TRACE(id);
        harness::ResetGameStatics();
        Singleton::SelectedLevel = id;
        harness::Harness h;
        ASSERT_TRUE(h.Load(SceneNames::Truck1Assembling));
        const VehicleEntry& v = *VehicleCatalogue::Find(id);
        // Every id in this list is looked up in the Truck1 layout. Only the expected sprite
        // differs, since it comes from the look of the vehicle's own entry.
        const PartPlacement& body = *VehicleLayout::Find(Vehicles::Truck1, TruckAssembly::Body);
        const PartPlacement& bonnet = *VehicleLayout::Find(Vehicles::Truck1, TruckAssembly::Bonut);
        EXPECT_EQ(SpriteOf(h.world().Find("Body")), v.look.SpriteOf(body));
        engine::GameObject* card = h.world().Find("TrayBonut");
        ASSERT_NE(card, nullptr);
        // The card's picture is on its first child and is a UI Image, not a SpriteRenderer, so
        // SpriteOf cannot read it.
        EXPECT_EQ(card->transform().GetChild(0)->gameObject().GetComponent<engine::Image>()->sprite,
                  v.look.SpriteOf(bonnet));
    }
    harness::ResetGameStatics();
}

}  // namespace
