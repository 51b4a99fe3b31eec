#include "scenes/pieces/level_complete_piece.h"

#include <string>

#include "core/vehicle_catalogue.h"
#include "engine/game_object.h"
#include "engine/rect_mask_2d.h"
#include "engine/tweens.h"
#include "engine/world.h"
#include "scenes/main_menu_scene.h"
#include "scenes/pieces/grown_up_gate_piece.h"
#include "scenes/pieces/ui_pieces.h"

namespace scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::World;

// Canvas units from the centre of the screen; the panel art is 1200x850.
constexpr glm::vec2 kPanelAt{0, 40};
constexpr glm::vec2 kPanelSize{1200, 850};
// The white content area of the panel art below its header band, and its light disc.
constexpr glm::vec2 kContentAt{0, -34};
constexpr glm::vec2 kContentSize{1096, 618};
constexpr glm::vec2 kDiscInContent{0, 59};
constexpr glm::vec2 kRaysSize{900, 900};
constexpr float kRaysTurnSeconds = 12.0f;
constexpr glm::vec2 kTrophySize{290, 348};
// On the cup's foot, from the cup's centre.
constexpr glm::vec2 kVehicleOnCup{0, -120};
constexpr glm::vec2 kVehicleOnCupSize{330, 170};
// On the lower edge of the frame, half over it.
constexpr float kButtonsY = -405.0f;
constexpr float kButtonsGap = 330.0f;
constexpr glm::vec2 kButtonSize{180, 180};
constexpr glm::vec2 kMainButtonSize{210, 210};
constexpr Color kPanelDim = Color::Hex(0x2B2B3A, 0.6f);

constexpr const char* kTrophySprite = "menu/trophy_gold.svg";

engine::Button& PanelButton(World& w, const char* name, GameObject& panel, const char* sprite, float x,
                            glm::vec2 size) {
    auto& b = ui::MakeButton(w, name, panel, sprite, {x, kButtonsY}, size);
    // Round art, spun in turn: the disc is the button at every angle.
    b.gameObject().GetComponent<engine::Image>()->roundHitArea = true;
    return b;
}

}  // namespace

std::vector<TrophyPicture> TrophyPictures() {
    std::vector<TrophyPicture> out;
    for (const std::string& vehicle : VehiclePictures()) out.push_back({kTrophySprite, Color::White(), vehicle});
    return out;
}

LevelCompletedController& BuildLevelCompletePanel(World& w, GameObject* canvasParent) {
    GameObject& parent =
        canvasParent ? *canvasParent : ui::MakeCanvas(w, "LevelCompleteCanvas", kLevelCompleteCanvasOrder).gameObject();
    // The backdrop takes every touch, so the finished scene behind stays still.
    GameObject& root = ui::Fill(w, "LevelCompletePanel", parent).gameObject();
    root.AddComponent<engine::Image>().color = kPanelDim;

    auto& frame = ui::MakeImage(w, "LevelCompleteFrame", root, "ui/level_complete_panel.svg", kPanelAt, kPanelSize);
    frame.raycastTarget = false;
    GameObject& content = ui::Rect(w, "Content", frame.gameObject(), kContentAt, kContentSize).gameObject();
    content.AddComponent<engine::RectMask2D>();
    auto& rays = ui::MakeImage(w, "Rays", content, "ui/level_complete_rays.svg", kDiscInContent, kRaysSize);
    rays.raycastTarget = false;
    engine::DOLocalRotate(rays.transform(), {0, 0, -360}, kRaysTurnSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    auto& trophy = ui::MakeImage(w, "Trophy", content, kTrophySprite, kDiscInContent, kTrophySize);
    trophy.raycastTarget = false;
    // A child of the cup, so it pulses with it.
    auto& vehicle = ui::MakeImage(w, "TrophyVehicle", trophy.gameObject(), "", kVehicleOnCup, kVehicleOnCupSize);
    vehicle.raycastTarget = false;
    vehicle.gameObject().SetActive(false);

    auto& goHome = PanelButton(w, "GoHome", frame.gameObject(), "ui/button_home.svg", -kButtonsGap, kButtonSize);
    auto& home = PanelButton(w, "Home", frame.gameObject(), "ui/button_next.svg", 0, kMainButtonSize);
    auto& rate = PanelButton(w, "RateUs", frame.gameObject(), "ui/button_rate.svg", kButtonsGap, kButtonSize);

    // Hidden before the controller arrives: added to a shown panel during play, it would
    // record a run that nobody finished.
    root.SetActive(false);
    auto& controller = root.AddComponent<LevelCompletedController>();
    controller.Trophies = TrophyPictures();
    controller.trophy = trophy;
    controller.trophyVehicle = vehicle;
    controller.LevelCompletedButtons = {goHome.gameObject(), home.gameObject(), rate.gameObject()};
    controller.Button = home.gameObject();
    engine::Ref<LevelCompletedController> c(controller);
    home.onClick.AddListener([c] {
        if (auto* p = c.get()) p->Home();
    });
    goHome.onClick.AddListener([c] {
        if (auto* p = c.get()) p->GoHome();
    });
    rate.onClick.AddListener([c] {
        if (auto* p = c.get()) p->RateUs();
    });
    // The rating link leaves the game, so it asks a grown-up first.
    BuildGrownUpGate(w);
    return controller;
}

}  // namespace scenes
