#pragma once

#include <glm/vec3.hpp>

#include "core/dress_type.h"
#include "core/game_event.h"
#include "core/my_tool.h"
#include "core/truck_assembly.h"

// The hub's events that carry a payload, one type per payload.
class TruckItemAssemble : public GameEvent<TruckAssembly> {};
class ItemWorking : public GameEvent<MyTool> {};
class DressUpWorking : public GameEvent<DressType> {};
class WaterSceneSwitch : public GameEvent<bool> {};
// A world-space position.
class ItemAssemble : public GameEvent<glm::vec3> {};
