#include "core/event_manager.h"

#include "engine/world.h"

engine::Ref<EventManager> EventManager::Instance;

void EventManager::Awake() {
    sceneLoad_ = world().sceneLoadCount();
    EventManager* current = Instance.get();
    // A hub left over from an earlier scene (say, on a kept object) gives way.
    const bool stale = current && (&current->world() != &world() || current->sceneLoad_ != sceneLoad_);
    if (!current || stale) Instance = this;
}
