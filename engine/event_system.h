#pragma once

namespace engine {

class World;

// The UI event system (placeholder until the UI layer lands).
class EventSystem {
public:
    explicit EventSystem(World& world) : world_(&world) {}
    void Process() {}
    bool IsPointerOverGameObject(int fingerId = -1) const {
        (void)fingerId;
        return false;
    }

private:
    World* world_;
};

}  // namespace engine
