/*
 * Fills the registry that PageBot's constructor hands in, so that a scene name can later be turned
 * into a fresh player whenever such a scene is entered. Keys are unique: adding a scene a second
 * time replaces its earlier player without any warning.
 */
#include "autoplay/player_catalog.h"

#include "autoplay/player_registry.h"
#include "autoplay/players/accident_player.h"
#include "autoplay/players/assembly_player.h"
#include "autoplay/players/dressup_player.h"
#include "autoplay/players/fire_player.h"
#include "autoplay/players/fueling_player.h"
#include "autoplay/players/heli_crash_player.h"
#include "autoplay/players/heli_rescue_player.h"
#include "autoplay/players/indoor_fire_player.h"
#include "autoplay/players/menu_player.h"
#include "autoplay/players/street_door_player.h"
#include "autoplay/players/plane_player.h"
#include "autoplay/players/sea_player.h"
#include "autoplay/players/washing_player.h"
#include "core/scene_names.h"
#include "core/vehicle_catalogue.h"

namespace autoplay {

void RegisterPlayers(PlayerRegistry& players) {
    // PageBot returns or hands the screen back on these two scenes before it looks up a player, so
    // it never makes this one.
    players.Add<MenuPlayer>({SceneNames::Startup, SceneNames::MainMenu});
    // The assembly scenes come from the catalogue, so a vehicle added there gets its player
    // without a new line here.
    for (const VehicleEntry& v : VehicleCatalogue::All()) players.Add<AssemblyPlayer>(v.assemblyScene);
    players.Add<DressUpPlayer>(SceneNames::DressUp);
    players.Add<WashingPlayer>(SceneNames::WashScene);
    players.Add<FuelingPlayer>(SceneNames::Fueling);
    players.Add<FirePlayer>(SceneNames::Level1);
    players.Add<FirePlayer>(SceneNames::Level2);
    players.Add<PlanePlayer>(SceneNames::Level4);
    players.Add<StreetDoorPlayer>(SceneNames::Level3);
    players.Add<HeliCrashPlayer>(SceneNames::Level7);
    players.Add<HeliRescuePlayer>(SceneNames::Level5);
    players.Add<IndoorFirePlayer>(SceneNames::Level3_1);
    players.Add<AccidentPlayer>(SceneNames::Level10);
    players.Add<SeaPlayer>({SceneNames::Level8, SceneNames::Level9});
}

}  // namespace autoplay
