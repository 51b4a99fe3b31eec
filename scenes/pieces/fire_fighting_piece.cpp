#include "scenes/pieces/fire_fighting_piece.h"

#include <array>
#include <string>

#include "core/click_item.h"
#include "core/effect_presets.h"
#include "core/singleton.h"
#include "core/touch_cover.h"
#include "core/vehicle.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rope.h"
#include "engine/slider.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/drag_pipe.h"
#include "missions/fire/fire_scene_manager.h"
#include "scenes/pieces/drive_controls_layout.h"
#include "scenes/pieces/trapped_person_piece.h"
#include "scenes/pieces/hose_nozzle_piece.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/world_pieces.h"

namespace scenes {

namespace {

using pieces::OnClick;
using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;

constexpr float kTruckScale = 1.15f;
constexpr int kVehicleBase = 10;
constexpr int kHoseOrder = 60;

// The nozzle rests just above the open water bay.
constexpr glm::vec3 kNozzleAbove{0.0f, 1.4f, 0.0f};
constexpr float kHoseLength = 3.5f;
constexpr engine::Color kHose = engine::Color::Hex(0xF2545B);
constexpr float kOutletSize = 0.8f;
// Inside the water bay: the closed shutter (drawn one above) hides it.
constexpr int kOutletOrder = kVehicleBase + 5;
// The truck's own panel, tapped to open the switch board: bigger than the picture for small fingers.
constexpr glm::vec2 kPanelTouch{1.6f, 1.8f};
constexpr glm::vec2 kOutletTouch{1.6f, 1.6f};
constexpr glm::vec2 kHintBelow{0.1f, -0.5f};

// --- the interface, in canvas units ---
constexpr glm::vec2 kReverseAt = drive_ui::FromLeft(0);
constexpr glm::vec2 kStopAt = drive_ui::FromRight(1);
constexpr glm::vec2 kGoAt = drive_ui::FromRight(0);

// The switch board: one row of four big switches, clear of the corner buttons on every
// screen shape (the corners keep 260 units at the top and bottom of the 1080-unit design).
constexpr glm::vec2 kBoardAt{0, -10};
constexpr glm::vec2 kBoardSize{1040, 560};
// The switches fill the plate's inset with a fingertip's width between them.
constexpr float kSwitchPitch = 242.0f;
constexpr glm::vec2 kSwitchSize{190, 271};
constexpr float kSwitchRowY = -40.0f;
constexpr glm::vec2 kIconAt{0, 70};
constexpr glm::vec2 kIconSize{108, 108};
constexpr glm::vec2 kCloseAt{480, 236};
constexpr glm::vec2 kCloseSize{180, 180};
// The knob of a switch, from its centre, where the hint's fingertip goes.
constexpr glm::vec2 kKnobAt{0, -80};
// Behind the open board: a tap beside it closes it, as a tap on the truck's panel would,
// and nothing of the street under it answers meanwhile.
constexpr engine::Color kBoardShade = engine::Color::Hex(0x2B2B3A, 0.25f);
constexpr glm::vec2 kUiHandSize{120, 150};
// The UI hand's fingertip from its centre (the picture's tip is at 40,10 of 120x150).
constexpr glm::vec2 kUiFingertip{-20, 65};
constexpr float kUiHandBob = 24.0f;
constexpr const char* kSwitchOff = "fire/switch_off.svg";
constexpr const char* kSwitchOn = "fire/switch_on.svg";

// The run's own vehicle when it is of this kind, else the first vehicle of the kind.
int VehicleIdFor(Vehicles kind) {
    const VehicleEntry* run = VehicleCatalogue::Find(Singleton::SelectedLevel);
    if (run && run->fuelingKind == kind) return run->id;
    for (const VehicleEntry& e : VehicleCatalogue::All())
        if (e.fuelingKind == kind) return e.id;
    return 0;
}

// The truck on its rig; wheels on mirrored mounts so the rig's forward spin rolls them on.
GameObject& BuildTruck(World& w, FireSceneManager& m, const FireFightingOptions& o) {
    const float y = o.groundY + VehicleLayout::Bounds(o.kind).y / 2 * kTruckScale;
    VehicleFigure f =
        BuildVehicleFigure(w, VehicleIdFor(o.kind), nullptr,
                           {.position = {o.startX, y, 0.0f}, .scale = kTruckScale, .sortingBase = kVehicleBase});
    GameObject& truck = *f.root;
    truck.SetName("FireTruck");
    auto& rig = truck.AddComponent<Vehicle>();
    MountWheelsMirrored(w, f, truck);
    WireRig(rig, f);
    // The ladder turns on its arm, and its tip takes the people freed by the hose.
    rig.Ladder = f.ladderArm ? f.ladderArm : f.ladder();
    FitLadderRescue(w, m, f, o.groundY);
    rig.watershutter = f.shutters[0];
    rig.axeShutter = f.shutters[1];
    rig.FireShutter = f.shutters[2];
    // What meets the street's fire zones.
    auto& box = truck.AddComponent<engine::BoxCollider2D>();
    box.size = VehicleLayout::Bounds(o.kind);
    box.isTrigger = true;

    // Every bay starts shut; the water switch rolls the first one up to reach the outlet.
    for (GameObject* shutter : f.shutters)
        if (shutter) shutter->transform().SetLocalScale({1, FireSceneManager::kShutterClosed, 1});
    glm::vec3 bay{0.0f};
    if (GameObject* shutter = f.shutters[0]) bay = shutter->transform().localPosition();
    GameObject* body = f.chassis ? f.chassis : &truck;
    GameObject* waterPanel = f.Part(TruckAssembly::WaterPanel);
    const glm::vec3 outletAt = waterPanel ? waterPanel->transform().localPosition() : bay;
    auto& outlet = Sprite(w, "Water", body, "fire/outlet.svg", outletAt, kOutletOrder);
    outlet.width = kOutletSize;
    outlet.gameObject().AddComponent<engine::BoxCollider2D>().size = kOutletTouch;
    outlet.gameObject().AddComponent<ClickItem>(ClickItem::Buttons::Water);
    m.WaterIndicator = pieces::HintHand(w, "WaterIndicator", &outlet.gameObject(), kHintBelow);

    // The truck's own control panel opens the switch board.
    if (GameObject* panel = f.Part(TruckAssembly::ControlPanel)) {
        panel->AddComponent<engine::BoxCollider2D>().size = kPanelTouch;
        panel->AddComponent<ClickItem>(ClickItem::Buttons::ControlPanel);
        m.ControlPanelIndicator =
            pieces::HintHand(w, "ControlPanelIndicator", body, panel->transform().localPosition());
    }

    // The hose: hidden until the outlet is tapped.
    GameObject& nozzle = BuildHoseNozzle(w, truck,
                                         {.prefix = "",
                                          .restAt = bay + kNozzleAbove,
                                          .hoseFrom = &outlet.transform(),
                                          .hoseLength = kHoseLength,
                                          .hoseColor = kHose,
                                          .order = kHoseOrder})
                             .gameObject();
    nozzle.SetActive(false);
    m.Pipe = nozzle;

    truck.SetActive(false);
    return truck;
}

engine::Image& UiHand(World& w, const std::string& name, GameObject& parent, glm::vec2 pointAt) {
    auto& hand = ui::MakeImage(w, name, parent, "stage/hand.svg", pointAt - kUiFingertip, kUiHandSize);
    hand.raycastTarget = false;
    hand.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, kUiHandBob, 0}, 0.8f).Hop());
    hand.gameObject().SetActive(false);
    return hand;
}

struct SwitchRow {
    const char* name;
    const char* icon;
    engine::Ref<engine::Button> FireSceneManager::*field;
    void (FireSceneManager::*action)();
};

void BuildControlBoard(World& w, FireSceneManager& m, GameObject& canvas) {
    auto& shade = ui::Fill(w, "ControlPanelShade", canvas).gameObject();
    shade.AddComponent<engine::Image>().color = kBoardShade;
    OnClick(shade.AddComponent<engine::Button>(), m, &FireSceneManager::ShowControlPanel);
    auto& board = ui::MakeImage(w, "ControlPanelBoard", shade, "fire/control_board.svg", kBoardAt, kBoardSize);
    m.ControlPanel = shade;
    m.onswitch = kSwitchOn;
    m.offswitch = kSwitchOff;
    const std::array<SwitchRow, 4> switches{{
        {"WaterSwitch", "fire/icon_water.svg", &FireSceneManager::waterswitch, &FireSceneManager::WaterSwitchButton},
        {"AxeSwitch", "fire/icon_axe.svg", &FireSceneManager::axeswitch, &FireSceneManager::AxeSwitchButton},
        {"FireSwitch", "fire/icon_fire.svg", &FireSceneManager::fireswitch, &FireSceneManager::FireSwitchButton},
        {"LadderSwitch", "fire/icon_ladder.svg", &FireSceneManager::ladderswitch, &FireSceneManager::LadderSwitch},
    }};
    float x = -kSwitchPitch * 1.5f;
    for (const SwitchRow& row : switches) {
        auto& button = ui::MakeButton(w, row.name, board.gameObject(), kSwitchOff, {x, kSwitchRowY}, kSwitchSize);
        OnClick(button, m, row.action);
        ui::MakeImage(w, std::string(row.name) + "Icon", button.gameObject(), row.icon, kIconAt, kIconSize)
            .raycastTarget = false;
        m.*row.field = button;
        x += kSwitchPitch;
    }
    // The water is the one that matters: it calls gently until it is on.
    m.waterswitch->gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Pulse(0.04f, 0.9f));
    m.LadderSwitchIndicator = UiHand(w, "LadderSwitchIndicator", m.ladderswitch->gameObject(), kKnobAt).gameObject();
    // Closing is the panel tap again; a close button says so to a child.
    auto& close =
        ui::MakeButton(w, "CloseControlPanel", board.gameObject(), "ui/button_close.svg", kCloseAt, kCloseSize);
    OnClick(close, m, &FireSceneManager::ShowControlPanel);
    shade.SetActive(false);
}

void BuildInterface(World& w, FireSceneManager& m, GameObject& canvas) {
    m.SkipButton =
        stage_ui::BuildButtons(w, canvas, m, &FireSceneManager::Back, &FireSceneManager::Home, &FireSceneManager::Skip)
            .gameObject();
    m.ProgressBar = stage_ui::BuildBar(w, canvas);

    auto& drive = ui::Fill(w, "DriveUI", canvas);
    const glm::vec2 size = drive_ui::kSize;
    auto& reverse = ui::MakeButton(w, "ReverseButton", drive.gameObject(), "fire/button_reverse.svg", kReverseAt, size,
                                   drive_ui::kBottomLeft);
    OnClick(reverse, m, &FireSceneManager::ReverseVehicle);
    auto& stop =
        ui::MakeButton(w, "StopButton", drive.gameObject(), "fire/button_stop.svg", kStopAt, size, drive_ui::kBottomRight);
    OnClick(stop, m, &FireSceneManager::StopVehicle);
    auto& go = ui::MakeButton(w, "AccelerateButton", drive.gameObject(), "fire/button_go.svg", kGoAt, size,
                              drive_ui::kBottomRight);
    OnClick(go, m, &FireSceneManager::AccerlateVehicle);
    m.DriveUI = drive.gameObject();
    m.AccelerateControl = go.gameObject();
    m.BrakeControl = stop.gameObject();

    BuildControlBoard(w, m, canvas);
}

}  // namespace

GameObject& BuildFireFighting(World& w, FireSceneManager& m, GameObject& canvas, const FireFightingOptions& options) {
    m.Vehicle = options.kind;
    m.StartPos = {options.startX, 0.0f, 0.0f};
    m.EndPos = {options.endX, 0.0f, 0.0f};
    GameObject& truck = BuildTruck(w, m, options);
    switch (options.kind) {
        case Vehicles::Truck2:
            m.Truck2 = truck;
            break;
        case Vehicles::Truck3:
            m.Truck3 = truck;
            break;
        default:
            m.Truck1 = truck;
            break;
    }
    BuildInterface(w, m, canvas);
    // The open board is all a finger meets: the truck's panel and outlet under it rest.
    auto& cover = m.ControlPanel->AddComponent<TouchCover>();
    for (ClickItem* item : truck.GetComponentsInChildren<ClickItem>(true))
        if (auto* box = item->gameObject().GetComponent<engine::BoxCollider2D>()) cover.Covered.emplace_back(*box);
    // The nozzle and the drive and corner buttons never share a touch.
    if (auto* pipe = m.Pipe ? m.Pipe->GetComponent<DragPipe>() : nullptr) {
        for (engine::Button* button : m.DriveUI->GetComponentsInChildren<engine::Button>(true))
            pipe->Controls.emplace_back(button->gameObject());
        for (const char* corner : {"BackButton", "HomeButton", "SkipButton"})
            if (engine::Transform* button = canvas.transform().Find(corner))
                pipe->Controls.emplace_back(button->gameObject());
    }
    return truck;
}

}  // namespace scenes
