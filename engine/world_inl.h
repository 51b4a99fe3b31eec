/*
 * Looks components up by type, walking the world's objects in list order; destroyed objects are
 * skipped even when inactive ones are asked for.
 */
#pragma once

#include "engine/game_object.h"

namespace engine {

template <class T>
T* World::FindComponent(bool includeInactive) const {
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        // An object without a T does not end the search.
        if (auto* c = o->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (auto* c : o->GetComponents<T>()) out.push_back(c);
    }
    return out;
}

}  // namespace engine
