#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/transform.h"
#include "engine/world.h"

// The process-wide services (audio, ads, settings) live on objects kept across scene
// loads. Every scene that may be the first one creates them, so a later copy must go
// away again; a copy on an object of its own takes that object with it.
template <class T>
bool ClaimKeptInstance(engine::Ref<T>& instance, T& self) {
    if (instance && instance.get() != &self) {
        engine::GameObject& owner = self.gameObject();
        if (owner.components().size() == 1 && owner.transform().childCount() == 0)
            self.world().Destroy(owner);
        else
            self.world().Destroy(self);
        return false;
    }
    instance = &self;
    self.world().DontDestroyOnLoad(self.gameObject());
    return true;
}
