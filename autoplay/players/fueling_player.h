#pragma once

#include "autoplay/stage_player.h"

namespace engine {
class GameObject;
}
class FuelSceneManager;
class ItemDrag;

namespace autoplay {

// "Fueling": waits for the vehicle to pull up, then does the jobs it needs: for the fire
// trucks it taps the water pump, carries the water nozzle to the blue cap and turns the
// crank three times; for every kind it carries the petrol nozzle to the green cap and
// presses the pump button three times. Then it watches the vehicle leave. With --mistakes
// it also taps about, lets a nozzle go in the wrong place first, and may press Skip.
class FuelingPlayer : public StagePlayer {
public:
    BotTask Play(Bot& bot) override;

private:
    static BotTask WaitForTheVehicle(Bot& bot, FuelSceneManager& station);
    static BotTask WaterJob(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle);
    static BotTask PetrolJob(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle);
    // Carries the nozzle onto the cap of its tag and holds it there until the filling starts.
    static BotTask CarryToCap(Bot& bot, FuelSceneManager& station, ItemDrag& nozzle, bool* seated);
    // Taps the control three times, each time once it takes a press again.
    static BotTask PressThrice(Bot& bot, FuelSceneManager& station, engine::GameObject* control);
    // The shown cap on the vehicle that a nozzle of this tag opens; null when none is shown.
    static engine::GameObject* CapFor(Bot& bot, const ItemDrag& nozzle);
};

}  // namespace autoplay
