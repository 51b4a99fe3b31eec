/*
 * Builds the sandbox's separate pieces, each from code-made objects and constants, so that a scene
 * can combine the ones it wants. World pieces go through AddSprite, while interface pieces hang
 * from the canvas object that AddSandboxCanvas returns. Two results tie pieces together: the
 * SandboxDirector collects the transforms to animate, and the TriggerCounter from AddDragAndDrop
 * is later given its label by AddDropCounterLabel. The director must therefore exist before the
 * lanes and shapes are added, and both must be added before its Start runs.
 */
#include "scenes/sandbox/sandbox_pieces.h"

#include <array>
#include <string>

#include <cmath>
#include <vector>

#include "core/effect_presets.h"
#include "engine/audio_clip.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/circle_collider_2d.h"
#include "engine/particle_system.h"
#include "engine/rect_mask_2d.h"
#include "engine/rope.h"
#include "engine/scroll_rect.h"
#include "engine/slider.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/sandbox/blinker.h"
#include "scenes/sandbox/draggable.h"
#include "scenes/sandbox/sandbox_beeper.h"
#include "scenes/sandbox/trigger_counter.h"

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
// Keep this under the column step. At full travel a ball's right edge is at 1.2 + 0.16 = 1.36, and
// the next ball's left edge starts at 1.6 - 0.16 = 1.44. Eases that overshoot can still cross that
// gap.
constexpr float kLaneTravel = 1.2f;
constexpr float kLaneBallSize = 0.32f;

constexpr glm::vec3 kStarPlace{2.0f, 2.6f, 0.0f};
constexpr glm::vec3 kCratePlace{5.0f, 2.6f, 0.0f};
constexpr glm::vec3 kArrowPlace{2.0f, 0.4f, 0.0f};
constexpr glm::vec3 kCloudPlace{6.5f, 4.0f, 0.0f};
constexpr glm::vec3 kBallPlace{-6.0f, -1.8f, 0.0f};
constexpr glm::vec3 kDropZonePlace{-2.0f, -1.8f, 0.0f};
constexpr float kDropZoneSize = 1.6f;
// The sparkles share the star's place, so moving the star moves them too.
constexpr glm::vec3 kSparklePlace = kStarPlace;
constexpr glm::vec3 kRopeStart{4.0f, -0.8f, 0.0f};
constexpr glm::vec3 kRopeEnd{8.0f, -0.8f, 0.0f};

// Canvas units (1920x1080, origin bottom left).
constexpr glm::vec2 kBeepButtonAt{-40, 30};
constexpr glm::vec2 kBigButton{170, 170};
constexpr glm::vec2 kSliderAt{0, 60};
constexpr glm::vec2 kSliderSize{520, 50};
constexpr glm::vec2 kTrayAt{40, 30};
constexpr glm::vec2 kTraySize{640, 170};
constexpr glm::vec2 kSandboxTileSize{130, 130};
constexpr float kTileGap = 20.0f;
constexpr int kTiles = 10;
constexpr glm::vec2 kCounterAt{260, -30};
constexpr glm::vec2 kCounterSize{420, 70};

constexpr float kChimeSeconds = 0.35f;
constexpr int kChimeRate = 22050;

// The position in this list decides the place on screen. The 35 entries fill seven rows of five
// exactly; one more would open an eighth row at y = 4.3 - 7 * 0.75 = -0.95.
constexpr std::array kEases = {
    Ease::Linear,       Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad,    Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
    Ease::InOutQuart,   Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
    Ease::InOutExpo,    Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
    Ease::InOutElastic, Ease::InBack,  Ease::OutBack,  Ease::InOutBack,  Ease::InBounce,   Ease::OutBounce,
    Ease::InOutBounce,  Ease::Flash,   Ease::InFlash,  Ease::OutFlash,   Ease::InOutFlash,
};

std::shared_ptr<const engine::AudioClip> MakeChime() {
    // Two bell partials with a quick fade: enough to hear that the sound path works.
    const int n = static_cast<int>(kChimeSeconds * static_cast<float>(kChimeRate));
    // 0.35 s at 22050 Hz gives 7717 samples, the half sample being cut off by the cast.
    std::vector<float> samples(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kChimeRate);
        // The fade falls to exp(-2.8), about 0.06, by the last sample, so the sound ends without a
        // loud click.
        float fade = std::exp(-8.0f * t);
        // The second partial is a fifth above the first at half its strength. The sum stays within
        // 0.4 * 1.5 = 0.6, well inside the -1 to 1 range, so nothing clips.
        samples[static_cast<std::size_t>(i)] =
            0.4f * fade * (std::sin(6.2831853f * 880.0f * t) + 0.5f * std::sin(6.2831853f * 1320.0f * t));
    }
    return engine::AudioClip::FromFloat("SandboxChime", samples, 1, kChimeRate);
}

}  // namespace

// Sets only the width, not the height. The object has no parent, so place is a world position.
// Callers use the returned renderer to reach the object and its transform for further components.
engine::SpriteRenderer& AddSprite(World& w, const std::string& name, const std::string& sprite, const glm::vec3& place,
                                  float size, int order) {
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
        // Ball i goes to column i % 5 and row i / 5. The last one, i = 34, gets column 4 and row
        // 6, which is x = -8.3 + 6.4 = -1.9 and y = 4.3 - 4.5 = -0.2.
        const int col = static_cast<int>(i) % kLaneColumns;
        const int row = static_cast<int>(i) / kLaneColumns;
        glm::vec3 start{kLaneOrigin.x + kLaneStep.x * static_cast<float>(col),
                        kLaneOrigin.y + kLaneStep.y * static_cast<float>(row), 0.0f};
        const char* sprite = row % 2 == 0 ? "engine/ball.svg" : "engine/star.svg";
        auto& ball = AddSprite(w, "Lane" + std::to_string(i), sprite, start, kLaneBallSize, 1);
        // The director takes the start from the ball's own position, so only the ease and the
        // distance are passed along.
        director.lanes.push_back({ball.transform(), kEases[i], kLaneTravel});
    }
}

TriggerCounter& AddDragAndDrop(World& w) {
    auto& ball = AddSprite(w, "DragBall", "engine/ball.svg", kBallPlace, 1.0f, 5);
    ball.gameObject().AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    ball.gameObject().AddComponent<Draggable>();

    auto& zone = AddSprite(w, "DropZone", "engine/crate.svg", kDropZonePlace, kDropZoneSize, 3);
    zone.color = engine::Color::Hex(0xB8EBB0, 0.8f);
    auto& box = zone.gameObject().AddComponent<engine::BoxCollider2D>();
    box.size = {1.0f, 1.0f};  // the sprite's own unit square, scaled below
    box.isTrigger = true;
    zone.transform().SetLocalScale({kDropZoneSize, kDropZoneSize, 1.0f});
    // The width goes back to 1 because the transform now carries the size. Left at 1.6, the
    // picture would be 1.6 * 1.6 = 2.56 wide while the box stayed at 1.6.
    zone.width = 1.0f;
    return zone.gameObject().AddComponent<TriggerCounter>();
}

void AddSparkles(World& w) {
    auto& sparkles = w.CreateObject("Sparkles");
    sparkles.transform().SetLocalPosition(kSparklePlace);
    AddEffect(sparkles, Effect::Sparkle).sortingOrder = 4;
}

void AddRope(World& w) {
    auto& rope = w.CreateObject("Rope").AddComponent<engine::Rope>();
    rope.width = 0.12f;
    rope.sortingOrder = 1;
    rope.SetAnchors(kRopeStart, kRopeEnd);
    // The posts are drawn one order above the rope, so they cover its two ends.
    AddSprite(w, "RopePostLeft", "engine/ball.svg", kRopeStart, 0.35f, 2);
    AddSprite(w, "RopePostRight", "engine/ball.svg", kRopeEnd, 0.35f, 2);
}

void AddTray(World& w, engine::GameObject& canvas) {
    auto& view = ui::Rect(w, "Tray", canvas, kTrayAt, kTraySize, ui::kBottomLeft);
    auto& back = view.gameObject().AddComponent<engine::Image>();
    back.color = engine::Color::Hex(0xFFFFFF, 0.7f);
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // One gap before each tile and one after the last: 10 * (130 + 20) + 20 = 1520 units, of which
    // the 640 wide view shows a part.
    const float contentWidth = static_cast<float>(kTiles) * (kSandboxTileSize.x + kTileGap) + kTileGap;
    auto& content = ui::Rect(w, "TrayContent", view.gameObject(), {0, 0}, {contentWidth, kTraySize.y}, ui::kBottomLeft);
    scroll.content = content;
    scroll.viewport = view;
    const char* sprites[] = {"engine/star.svg", "engine/ball.svg", "engine/crate.svg", "engine/cloud.svg",
                             "engine/arrow.svg"};
    for (int i = 0; i < kTiles; ++i) {
        // Tile 9 starts at 20 + 9 * 150 = 1370 and ends at 1500, leaving the closing gap of 20.
        // Vertically (170 - 130) / 2 = 20 centres the row.
        glm::vec2 at{kTileGap + static_cast<float>(i) * (kSandboxTileSize.x + kTileGap), (kTraySize.y - kSandboxTileSize.y) / 2};
        // The pictures repeat every five tiles, so tile 7 shows the crate. The 5 must match the
        // length of sprites.
        auto& tile = ui::MakeButton(w, "Tile" + std::to_string(i), content.gameObject(), sprites[i % 5], at, kSandboxTileSize,
                                    ui::kBottomLeft);
        World* world = &w;
        tile.onClick.AddListener([world, i] { world->log().Info("sandbox: tile ", i); });
    }
}

engine::GameObject& AddSandboxCanvas(World& w) { return ui::MakeCanvas(w, "SandboxCanvas", 0).gameObject(); }

void AddBeepButton(World& w, engine::GameObject& canvas) {
    auto& beep =
        ui::MakeButton(w, "BeepButton", canvas, "engine/star.svg", kBeepButtonAt, kBigButton, ui::kBottomRight);
    auto& beeper = beep.gameObject().AddComponent<SandboxBeeper>();
    beeper.clip = MakeChime();
    // The listener keeps a Ref and checks it at click time, so a click after the beeper is gone
    // does nothing.
    engine::Ref<SandboxBeeper> beeperRef(beeper);
    beep.onClick.AddListener([beeperRef] {
        if (auto* b = beeperRef.get()) b->Beep();
    });
}

void AddVolumeSlider(World& w, engine::GameObject& canvas) {
    auto& track = ui::Rect(w, "VolumeSlider", canvas, kSliderAt, kSliderSize, ui::kBottomCentre);
    track.gameObject().AddComponent<engine::Image>().color = engine::Color::Hex(0xCFD6E0);
    auto& fill = ui::Fill(w, "VolumeFill", track.gameObject());
    fill.gameObject().AddComponent<engine::Image>().color = engine::Color::Hex(0x5BC85B);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    slider.fillRect = fill;
    // Sets the starting value without calling the listeners, so building the scene logs no slider
    // change.
    slider.SetValueWithoutNotify(1.0f);
    World* world = &w;
    slider.onValueChanged.AddListener([world](float v) { world->log().Info("sandbox: slider ", v); });
}

void AddDropCounterLabel(World& w, engine::GameObject& canvas, TriggerCounter& counter) {
    // The starting text must match the wording in TriggerCounter::Show, which does not run until
    // something enters or leaves the zone.
    counter.label = ui::MakeText(w, "DropCounter", canvas, "Drops: 0", 48, kCounterAt, kCounterSize, ui::kTopCentre);
}

void AddTweeningShapes(World& w, SandboxDirector& director) {
    // Spinner and pulser are handed to the director, which moves them. The crate brings its own
    // Blinker instead, and the cloud stands still.
    director.spinner = AddSprite(w, "Star", "engine/star.svg", kStarPlace, 1.4f, 2).transform();
    director.pulser = AddSprite(w, "Arrow", "engine/arrow.svg", kArrowPlace, 1.5f, 2).transform();
    AddSprite(w, "Cloud", "engine/cloud.svg", kCloudPlace, 2.4f, 0);
    auto& crate = AddSprite(w, "BlinkCrate", "engine/crate.svg", kCratePlace, 1.3f, 2);
    auto& blinker = crate.gameObject().AddComponent<Blinker>();
    blinker.target = crate;
}

SandboxDirector& AddDirector(World& w, engine::Camera* zoomed) {
    auto& director = w.CreateObject("Director").AddComponent<SandboxDirector>();
    // Without a camera the ref stays empty, and the director's Start then leaves the zoom out.
    if (zoomed) director.camera = *zoomed;
    return director;
}

}  // namespace scenes
