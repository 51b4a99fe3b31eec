/*
 * Tints the vehicle's pictures with Grimy at the start and moves them towards white each time a
 * job completes. The finished jobs are counted in done_, and their share of Jobs sets how far the
 * tint has gone.
 */
#include "stages/washing/vehicle_shine.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/tweens.h"
#include "engine/wiring_check.h"

void VehicleShine::Start() {
    for (const auto& picture : Paint)
        if (engine::SpriteRenderer* sprite = picture.get()) sprite->color = Grimy;
    if (EventManager* events = EventManager::Instance.get())
        events->OnItemWorkingCompleted.AddListener(*this, [this] { OnJobDone(); });
}

void VehicleShine::OnJobDone() {
    // Jobs is the divisor below, so zero or less must stop here.
    if (Jobs <= 0) return;
    // Further completed events past the last job leave the pictures at full white.
    done_ = std::min(done_ + 1, Jobs);
    // With four jobs the first gives 0.25, which takes red from 0.78 to 0.835; the fourth gives 1,
    // which is white.
    const float t = static_cast<float>(done_) / static_cast<float>(Jobs);
    const engine::Color clean = engine::Color::White();
    const engine::Color to{glm::mix(Grimy.r, clean.r, t), glm::mix(Grimy.g, clean.g, t), glm::mix(Grimy.b, clean.b, t),
                           1.0f};
    for (const auto& picture : Paint)
        if (engine::SpriteRenderer* sprite = picture.get())
            engine::DOColor(*sprite, to, kBrightenSeconds).SetEase(engine::Ease::Linear);
}

void VehicleShine::CheckWiring(engine::WiringCheck& check) const {
    check.Require(!Paint.empty(), "no pictures to brighten");
    for (const auto& picture : Paint) check.Wired(picture, "Paint");
    check.Require(Jobs > 0, "no jobs to count");
}
