#pragma once

#include <string>
#include <vector>

#include "core/persistable_record.h"
#include "core/vehicle_catalogue.h"

// The persisted progress record. Both arrays are indexed by vehicle id.
class LevelStatus : public PersistableRecord {
public:
    std::vector<bool> LevelsStatus = std::vector<bool>(VehicleCatalogue::Count, false);
    bool AssemblingStatus = false;
    bool WashingStatus = false;
    bool DressupStatus = false;
    bool FuelingStatus = false;
    std::vector<bool> Status = std::vector<bool>(VehicleCatalogue::Count, false);

    std::string ToJson() const override;
    // A stored array shorter than the vehicle count is padded with false, so indexing by
    // any vehicle id stays safe.
    void OverwriteFromJson(const std::string& json) override;
};
