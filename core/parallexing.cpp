/*
 * Scrolls a picture by setting its texture offset from the world clock each frame, until the crash
 * event sets the flag that freezes it.
 */
#include "core/parallexing.h"

#include <cmath>

#include "core/event_manager.h"
#include "engine/game_object.h"
#include "engine/world.h"

namespace {

constexpr float kVerticalOffset = -0.01f;

}  // namespace

void Parallexing::Awake() {
    picture_ = gameObject().GetComponent<ScrollingSpriteRenderer>();
    if (!picture_) world().log().Info("Parallexing ", name(), ": no scrolling picture on this object");
}

void Parallexing::Start() {
    if (!EventManager::Instance) return;
    EventManager::Instance->OnPlaneCrashed.AddListener(*this, [this] { isPlaneCrashed = true; });
}

void Parallexing::Update() {
    if (isPlaneCrashed || !picture_) return;
    // Whole turns are dropped in double before narrowing to float, so long runs keep their
    // precision: 25 s at speed 0.1 leaves about 0.5.
    const double turns = std::fmod(world().time().time * static_cast<double>(Speed), 1.0);
    picture_->textureOffset = {-static_cast<float>(turns), kVerticalOffset};
}
