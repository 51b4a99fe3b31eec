/*
 * Chooses between a placement's own sprite and its recoloured one for a vehicle.
 */
#include "core/vehicle_look.h"

#include "core/vehicle_layout.h"

std::string VehicleLook::SpriteOf(const PartPlacement& placement) const {
    if (!placement.painted || paintCount == 0) return placement.sprite;
    return engine::PaintedSprite(placement.sprite, swaps());
}
