#pragma once

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/nrbf.h"
#include "tests/support/harness.h"

namespace harness {

// The mission flag of a vehicle as the progress file on disk holds it, so a test sees what
// the next start of the game would read, not what is still in memory.
inline bool SavedMission(Harness& h, int vehicleId) {
    std::ifstream in(h.dataDir() / "RescueCrew_0.pso", std::ios::binary);
    if (!in) return false;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return nlohmann::json::parse(nrbf::DecodeString(bytes.str())).at("Status").at(vehicleId).get<bool>();
}

}  // namespace harness
