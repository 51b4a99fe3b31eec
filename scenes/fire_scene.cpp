#include "scenes/fire_scene.h"

#include "engine/world.h"
#include "scenes/pieces/fire_street_piece.h"
#include "scenes/pieces/trapped_person_piece.h"

namespace scenes {

namespace {
namespace fire_layout {

// The red fire engine's street: one block of flats burning at three windows.
const FireStreet kLevel1{
    .kind = Vehicles::Truck1,
    .startX = 0.0f,
    .endX = 21.0f,
    .blocks = {{.zoneX = 23.0f, .buildingX = 23.5f, .fires = {{175, 200}, {465, 200}, {175, 420}}}},
    .houses = {-7.0f, 5.5f, 13.0f, 33.0f},
    .trees = {-12.0f, -1.5f, 9.0f, 17.0f, 29.0f, 38.0f},
    .panFrom = 23.5f,
    .panTo = 6.0f,
    .panSeconds = 4.0f,
};

// The second fire engine's street: two blocks burning, a little way apart, so the child
// drives on from the first to the second.
const FireStreet kLevel2{
    .kind = Vehicles::Truck2,
    .startX = 0.0f,
    .endX = 34.0f,
    .blocks = {{.zoneX = 17.5f, .buildingX = 14.0f, .fires = {{175, 200}, {465, 420}}},
               {.zoneX = 35.5f, .buildingX = 32.0f, .fires = {{175, 200}, {465, 200}, {465, 420}}}},
    .houses = {-7.0f, 5.0f, 23.0f, 41.5f},
    .trees = {-12.0f, -1.5f, 8.5f, 19.5f, 26.5f, 38.0f, 46.0f},
    .panFrom = 32.0f,
    .panTo = 8.0f,
    .panSeconds = 5.0f,
};

}  // namespace fire_layout
}  // namespace

void BuildLevel1Scene(engine::World& w) {
    using namespace fire_layout;
    FireStreetScene scene = BuildFireStreet(w, kLevel1);
    // Someone calls for help from the first window on fire.
    TrapAtFire(w, scene, kLevel1, 0, 0);
}

void BuildLevel2Scene(engine::World& w) {
    using namespace fire_layout;
    FireStreetScene scene = BuildFireStreet(w, kLevel2);
    // Someone waits at the second block's top window.
    TrapAtFire(w, scene, kLevel2, 1, 1);
}

}  // namespace scenes
