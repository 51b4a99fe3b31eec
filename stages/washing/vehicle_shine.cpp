#include "stages/washing/vehicle_shine.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"

void VehicleShine::Start() {
    if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = Grimy;
    if (EventManager* events = EventManager::Instance.get())
        events->OnItemWorkingCompleted.AddListener(*this, [this] { OnJobDone(); });
}

void VehicleShine::OnJobDone() {
    auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>();
    if (!sprite || Jobs <= 0) return;
    done_ = std::min(done_ + 1, Jobs);
    const float t = static_cast<float>(done_) / static_cast<float>(Jobs);
    const engine::Color clean = engine::Color::White();
    const engine::Color to{glm::mix(Grimy.r, clean.r, t), glm::mix(Grimy.g, clean.g, t), glm::mix(Grimy.b, clean.b, t),
                           1.0f};
    engine::DOColor(*sprite, to, kBrightenSeconds).SetEase(engine::Ease::Linear);
}

void VehicleShine::CheckWiring(engine::WiringCheck& check) const {
    check.Require(gameObject().GetComponent<engine::SpriteRenderer>() != nullptr, "no picture to brighten");
    check.Require(Jobs > 0, "no jobs to count");
}
