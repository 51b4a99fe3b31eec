#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/level_status.h"
#include "core/vehicle_catalogue.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/ref.h"

// The trophy room's shelves: every vehicle whose whole run is finished shows its earned
// cup; the others keep the locked one they were built with.
class UnlockAchievement : public engine::Component {
public:
    // The progress record; the kept progress store's when the scene leaves it unset.
    std::shared_ptr<LevelStatus> GameData;
    std::array<engine::Ref<engine::Image>, VehicleCatalogue::Count> Trophies;
    std::array<std::string, VehicleCatalogue::Count> TrophiesSprites;

    void OnEnable() override;
};
