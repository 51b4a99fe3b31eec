#include "scenes/fire_scene.h"

#include "engine/world.h"
#include "scenes/pieces/fire_street_piece.h"
#include "scenes/pieces/trapped_person_piece.h"

namespace scenes {

namespace {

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

}  // namespace

void BuildLevel1Scene(engine::World& w) {
    FireStreetScene scene = BuildFireStreet(w, kLevel1);
    // Someone calls for help from the first window on fire.
    TrapAtFire(w, scene, kLevel1, 0, 0);
}

}  // namespace scenes
