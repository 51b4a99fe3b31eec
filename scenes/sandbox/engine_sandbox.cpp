#include "scenes/sandbox/engine_sandbox.h"

#include <array>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "scenes/sandbox/blinker.h"
#include "scenes/sandbox/sandbox_director.h"

namespace scenes {

namespace {

using engine::Ease;
using engine::GameObject;
using engine::World;

// Easing lanes fill the left half: five columns of seven lanes, one ball each.
constexpr int kLaneColumns = 5;
constexpr glm::vec2 kLaneOrigin{-8.3f, 4.3f};
constexpr glm::vec2 kLaneStep{1.6f, -0.75f};
constexpr float kLaneTravel = 1.2f;
constexpr float kLaneBallSize = 0.32f;

constexpr glm::vec3 kStarPlace{2.0f, 2.6f, 0.0f};
constexpr glm::vec3 kCratePlace{5.0f, 2.6f, 0.0f};
constexpr glm::vec3 kArrowPlace{2.0f, 0.4f, 0.0f};
constexpr glm::vec3 kCloudPlace{6.5f, 4.0f, 0.0f};

constexpr std::array kEases = {
    Ease::Linear,     Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad,  Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo,  Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,   Ease::OutBack,      Ease::InOutBack,  Ease::InBounce,  Ease::OutBounce,
    Ease::InOutBounce, Ease::Flash,     Ease::InFlash,      Ease::OutFlash,   Ease::InOutFlash,
};

engine::SpriteRenderer& AddSprite(World& w, const std::string& name, const std::string& sprite,
                                  const glm::vec3& place, float size, int order = 0) {
    GameObject& go = w.CreateObject(name);
    go.transform().SetLocalPosition(place);
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.width = size;
    r.sortingOrder = order;
    return r;
}

engine::Camera& AddCamera(World& w) {
    GameObject& go = w.CreateObject("Main Camera");
    go.SetTag("MainCamera");
    go.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    return go.AddComponent<engine::Camera>();
}

void AddEasingLanes(World& w, SandboxDirector& director) {
    for (std::size_t i = 0; i < kEases.size(); ++i) {
        const int col = static_cast<int>(i) % kLaneColumns;
        const int row = static_cast<int>(i) / kLaneColumns;
        glm::vec3 start{kLaneOrigin.x + kLaneStep.x * static_cast<float>(col),
                        kLaneOrigin.y + kLaneStep.y * static_cast<float>(row), 0.0f};
        const char* sprite = row % 2 == 0 ? "engine/ball.svg" : "engine/star.svg";
        auto& ball = AddSprite(w, "Lane" + std::to_string(i), sprite, start, kLaneBallSize, 1);
        director.lanes.push_back({ball.transform(), kEases[i], kLaneTravel});
    }
}

}  // namespace

void BuildEngineSandbox(World& w) {
    auto& camera = AddCamera(w);
    auto& director = w.CreateObject("Director").AddComponent<SandboxDirector>();
    director.camera = camera;
    AddEasingLanes(w, director);

    director.spinner = AddSprite(w, "Star", "engine/star.svg", kStarPlace, 1.4f, 2).transform();
    director.pulser = AddSprite(w, "Arrow", "engine/arrow.svg", kArrowPlace, 1.5f, 2).transform();
    AddSprite(w, "Cloud", "engine/cloud.svg", kCloudPlace, 2.4f, 0);

    auto& crate = AddSprite(w, "BlinkCrate", "engine/crate.svg", kCratePlace, 1.3f, 2);
    auto& blinker = crate.gameObject().AddComponent<Blinker>();
    blinker.target = crate;
}

}  // namespace scenes
