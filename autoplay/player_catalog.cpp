#include "autoplay/player_catalog.h"

#include "autoplay/player_registry.h"
#include "autoplay/players/assembly_player.h"
#include "autoplay/players/menu_player.h"
#include "core/vehicle_catalogue.h"

namespace autoplay {

void RegisterPlayers(PlayerRegistry& players) {
    players.Add<MenuPlayer>({"Startup", "MainMenu"});
    for (const VehicleEntry& v : VehicleCatalogue::All()) players.Add<AssemblyPlayer>(v.assemblyScene);
    // Stages to come, one line each:
    //   players.Add<DressUpPlayer>("DressUp");
    //   players.Add<FuelingPlayer>("Fueling");
    //   players.Add<WashingPlayer>("WashScene");
}

}  // namespace autoplay
