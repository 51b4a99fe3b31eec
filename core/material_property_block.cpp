/*
 * Reads values by name with find, so asking for an unset name returns the fallback and adds no
 * entry.
 */
#include "core/material_property_block.h"

float MaterialPropertyBlock::GetFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

engine::Color MaterialPropertyBlock::GetColor(const std::string& name, engine::Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}
