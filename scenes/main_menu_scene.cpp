#include "scenes/main_menu_scene.h"

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/event_manager.h"
#include "core/soundbtn.h"
#include "core/sound_bank.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/world.h"
#include "menus/level_selection.h"
#include "menus/load_scene.h"
#include "menus/main_menu.h"
#include "menus/main_menu_buttons.h"
#include "menus/unlock_achievement.h"
#include "menus/vehicle_racks.h"
#include "scenes/pieces/grown_up_gate_piece.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/services_piece.h"
#include "services/native_ads_controller.h"
#include "services/simple_ads_caller.h"
#include "services/static_ref.h"

namespace scenes {

namespace {
namespace main_menu_layout {

using engine::GameObject;
using engine::World;

// A place in a screen's 1920x1080 design: centre x, centre y counted from the top, size.
// The numbers come straight from the art's layout notes.
struct Box {
    float x, y, w, h;
};
constexpr Box kScreen{960, 540, 1920, 1080};

glm::vec2 From(const Box& parent, const Box& b) { return {b.x - parent.x, parent.y - b.y}; }
glm::vec2 SizeOf(const Box& b) { return {b.w, b.h}; }

// Canvases, back to front. The loading overlay sits at kLoadingCanvasOrder (100).
constexpr int kTitleOrder = 0;
constexpr int kTrophyOrder = 10;
constexpr int kSelectionOrder = 20;
constexpr int kPopupOrder = 110;

constexpr engine::Color kInk = engine::Color::Hex(0x2B2B3A);
constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kDim = engine::Color::Hex(0x2B2B3A, 0.6f);

// Title screen. Its background has a bleed around the design area.
constexpr glm::vec2 kTitleArt{2520, 1920};
constexpr Box kLogo{960, 250, 990, 423};
constexpr Box kHelicopter{1480, 450, 520, 220};
// The picture is 760x320, fitted to the box's width: the tail rotor's hub at (80, 132) of
// it lands here from the box's centre (canvas units, y up), and the spun fan covers the
// rotor drawn there.
constexpr glm::vec2 kTailFanAt{-205, 19};
constexpr glm::vec2 kTailFanSize{60, 60};
// The second truck stands between the Play button at its largest and the right-hand column
// of buttons, which keeps 8.5 mm from the edge even on an 8-inch 4:3 tablet.
constexpr Box kTruck1{420, 850, 450, 252};
constexpr Box kTruck2{1384, 850, 450, 252};
constexpr Box kPlay{960, 690, 280, 280};
// A child's fingertip on an 8-inch 4:3 tablet, where a canvas unit is smallest.
constexpr float kCornerButton = 184;
// Corner buttons: distance of the centre from the canvas corner. The right-hand ones stand
// in one column clear of the second truck, even at its largest.
constexpr glm::vec2 kSoundAt{110, -110};
constexpr glm::vec2 kPrivacyAt{110, -280};
constexpr glm::vec2 kRateAt{-110, 270};
constexpr glm::vec2 kMoreGamesAt{-110, 440};
constexpr glm::vec2 kTrophyAt{-110, 100};
constexpr float kHoverHeight = 14;
constexpr float kHoverSeconds = 2.4f;

// Trophy room.
constexpr std::array<float, 5> kShelfX{360, 660, 960, 1260, 1560};
constexpr std::array<float, 2> kPlankTop{520, 880};
constexpr float kTrophyAbovePlank = 114;
constexpr glm::vec2 kTrophySize{200, 240};
constexpr glm::vec2 kShelfVehicleSize{150, 84};  // between the brackets under the plank
constexpr float kShelfVehicleBelowPlank = 66;
constexpr Box kTrophyTitle{960, 104, 700, 90};
constexpr Box kInfoPanel{960, 560, 900, 600};

// Vehicle selection. Its background has a bleed around the design area, like the title's.
constexpr glm::vec2 kSelectionArt{2520, 1920};
// Each rack is a pegboard of five cards drawn for the design's height;
// VehicleRacks grows it on a taller screen, spreading its cards for small fingers.
constexpr std::array<float, 2> kRackX{230, 1690};
constexpr glm::vec2 kRackSize{320, 1044};
// Cards from the rack's centre, top to bottom, where the rack art hangs them.
constexpr std::array<float, 5> kCardY{420, 210, 0, -210, -420};
constexpr glm::vec2 kCardSize{234, 162};
constexpr glm::vec2 kCardPictureAt{0, 4};
constexpr glm::vec2 kCardPictureSize{171, 95};
constexpr glm::vec2 kHighlightSize{270, 198};
// The drop ends LevelSelection::kDropY below where the stage is built, and starts this
// far above it.
constexpr float kStageRaise = 90;
constexpr Box kStageGroup{960, 540 + LevelSelection::kDropY, 960, 900};
constexpr Box kStageFrame{960, 420, 960, 620};
constexpr Box kBigPicture{960, 410, 700, 400};
constexpr Box kCaptionPlate{960, 820, 640, 130};
// The caption keeps clear of the plate's rivets, on one line, shrinking for a long name.
constexpr glm::vec2 kCaptionSize{470, 110};
constexpr Box kTapHint{1300, 560, 200, 200};
// The stage comes to rest this far below the boxes it is built by.
constexpr float kStageRestsLower = -LevelSelection::kDropY;
// Home stands under the stage where the screen has the height, else beside the caption
// plate, clear of the frame above it and opposite the hint.
constexpr float kSelectionHomeBesideY = 880;
constexpr glm::vec2 kSelectionHomeBelow{0, 80};
constexpr float kSelectionHomeSize = kCornerButton;

// Panels.
constexpr Box kExitPanel{960, 540, 1000, 700};
constexpr Box kRatePanel{960, 540, 1100, 760};
constexpr Box kPrivacyPanel{960, 540, 1200, 800};
constexpr Box kUpdatePanel{960, 540, 1000, 700};
constexpr float kPanelButton = 190;
constexpr float kCloseButton = 184;
constexpr float kLinkButton = 190;

// ------------------------------------------------------------------ small builders

template <class T>
void OnTap(engine::Button& button, T& target, std::function<void(T&)> action) {
    engine::Ref<T> ref(target);
    button.onClick.AddListener([ref, action] {
        if (T* t = ref.get()) action(*t);
    });
}

engine::Image& Picture(World& w, const std::string& name, GameObject& parent, const std::string& sprite,
                       const Box& parentBox, const Box& box) {
    auto& img = ui::MakeImage(w, name, parent, sprite, From(parentBox, box), SizeOf(box));
    img.raycastTarget = false;
    return img;
}

// An invisible layer over the whole screen: the backdrop's art takes touches only in the design
// area, and the screen behind must not answer through the strips a wider or taller screen adds.
void TouchShield(World& w, GameObject& canvas) {
    ui::Fill(w, "TouchShield", canvas).gameObject().AddComponent<engine::Image>().color = engine::Color::Hex(0, 0.0f);
}

// A full-screen layer in the design's coordinates, centred on a screen of any width.
GameObject& DesignRoot(World& w, GameObject& parent) {
    return ui::Rect(w, "Root", parent, {0, 0}, SizeOf(kScreen)).gameObject();
}

engine::Text& Label(World& w, const std::string& name, GameObject& parent, const std::string& text, float size,
                    const Box& parentBox, const Box& box, engine::Color color = kInk) {
    return ui::MakeText(w, name, parent, text, size, From(parentBox, box), SizeOf(box), ui::kCentre, color);
}

// A popup: a dimmed screen that takes every touch, and the panel art on it.
struct Popup {
    GameObject* root;
    GameObject* panel;
};

Popup MakePopup(World& w, GameObject& canvas, const std::string& name, const std::string& art, const Box& box) {
    auto& dim = ui::Fill(w, name, canvas).gameObject();
    dim.AddComponent<engine::Image>().color = kDim;
    auto& panel = ui::MakeImage(w, name + "Frame", dim, art, From(kScreen, box), SizeOf(box));
    dim.SetActive(false);
    return {&dim, &panel.gameObject()};
}

// A round button laid on the lower edge of a panel, half over its frame.
engine::Button& EdgeButton(World& w, const std::string& name, GameObject& panel, const std::string& sprite, float x) {
    return ui::MakeButton(w, name, panel, sprite, {x, 0}, {kPanelButton, kPanelButton},
                          ui::Anchor{{0.5f, 0}, {0.5f, 0.35f}});
}

engine::Button& CornerClose(World& w, const std::string& name, GameObject& panel) {
    return ui::MakeButton(w, name, panel, "ui/button_close.svg", {-20, -60}, {kCloseButton, kCloseButton},
                          ui::Anchor{{1, 1}, {0.5f, 0.5f}});
}

// ------------------------------------------------------------------ the scene's parts

struct Popups {
    GameObject* exit;
    GameObject* rate;
    GameObject* privacy;
    GameObject* update;
};

void BuildTitle(World& w, MainMenu& menu, GameObject& canvas) {
    ui::Backdrop(w, "TitleBackground", canvas, "menu/title_background.svg", kTitleArt).raycastTarget = false;
    GameObject& root = DesignRoot(w, canvas);
    const auto& pictures = VehiclePictures();

    auto& heli = Picture(w, "Helicopter", root, pictures[4], kScreen, kHelicopter);
    auto& hover = heli.gameObject().AddComponent<engine::Animator>();
    hover.SetDefault(engine::Motion::Bob({0, kHoverHeight, 0}, kHoverSeconds));
    auto& fan = ui::MakeImage(w, "HelicopterTailFan", heli.gameObject(), "menu/tail_fan.svg", kTailFanAt, kTailFanSize);
    fan.raycastTarget = false;

    auto& truck1 = Picture(w, "Truck1", root, pictures[0], kScreen, kTruck1);
    auto& truck2 = Picture(w, "Truck2", root, pictures[1], kScreen, kTruck2);
    auto& logo = Picture(w, "Logo", root, "menu/logo.svg", kScreen, kLogo);
    auto& play = ui::MakeButton(w, "PlayButton", root, "menu/play_button.svg", From(kScreen, kPlay), SizeOf(kPlay));
    OnTap<MainMenu>(play, menu, [](MainMenu& m) { m.Play(); });

    const glm::vec2 corner{kCornerButton, kCornerButton};
    auto& soundHolder = ui::Rect(w, "SoundButton", canvas, kSoundAt, corner, ui::Anchor{{0, 1}, {0.5f, 0.5f}});
    auto& soundOn = ui::MakeButton(w, "SoundOn", soundHolder.gameObject(), "ui/button_sound_on.svg", {0, 0}, corner);
    auto& soundOff = ui::MakeButton(w, "SoundOff", soundHolder.gameObject(), "ui/button_sound_off.svg", {0, 0}, corner);
    soundOn.gameObject().GetComponent<engine::Image>()->roundHitArea = true;
    soundOff.gameObject().GetComponent<engine::Image>()->roundHitArea = true;
    auto& soundRoom = ui::ClearOfEdges(soundHolder.gameObject());
    auto* sound = &soundHolder.gameObject().AddComponent<SOUNDBTN>();
    sound->soundOnBtn = soundOn.gameObject();
    sound->soundOffBtn = soundOff.gameObject();
    OnTap<SOUNDBTN>(soundOn, *sound, [](SOUNDBTN& s) { s.SoundOff(); });
    OnTap<SOUNDBTN>(soundOff, *sound, [](SOUNDBTN& s) { s.SoundOn(); });

    auto& privacy = ui::MakeButton(w, "PrivacyPolicyButton", canvas, "ui/button_privacy.svg", kPrivacyAt, corner,
                                   ui::Anchor{{0, 1}, {0.5f, 0.5f}});
    OnTap<MainMenu>(privacy, menu, [](MainMenu& m) { m.PrivacyPolicy(); });
    ui::ClearOfEdges(privacy.gameObject(), &soundRoom);
    const ui::Anchor bottomRight{{1, 0}, {0.5f, 0.5f}};
    auto& rate = ui::MakeButton(w, "RateUsButton", canvas, "ui/button_rate.svg", kRateAt, corner, bottomRight);
    OnTap<MainMenu>(rate, menu, [](MainMenu& m) { m.RateUs(); });
    auto& more =
        ui::MakeButton(w, "MoreGamesButton", canvas, "ui/button_more_games.svg", kMoreGamesAt, corner, bottomRight);
    OnTap<MainMenu>(more, menu, [](MainMenu& m) { m.MoreGames(); });
    auto& trophy =
        ui::MakeButton(w, "AchievmentButton", canvas, "ui/button_trophy.svg", kTrophyAt, corner, bottomRight);
    OnTap<MainMenu>(trophy, menu, [](MainMenu& m) { m.AchievmentButton(); });
    // The right-hand column stands up from the corner: trophy, rating, more games.
    auto& rateRoom = ui::ClearOfEdges(rate.gameObject(), &ui::ClearOfEdges(trophy.gameObject()));
    ui::ClearOfEdges(more.gameObject(), &rateRoom);

    menu.MainCanvas = canvas;
    menu.Logo = logo.gameObject();
    menu.Truck1 = truck1.gameObject();
    menu.Truck2 = truck2.gameObject();
    menu.HelicopterTailFan = fan.gameObject();
    menu.PlayButton = play.gameObject();
    menu.Buttons = {soundHolder.gameObject(), privacy.gameObject(), rate.gameObject(), more.gameObject(),
                    trophy.gameObject()};
}

void BuildTrophyRoom(World& w, MainMenu& menu, GameObject& canvas) {
    canvas.SetActive(false);
    auto& room = canvas.AddComponent<UnlockAchievement>();
    TouchShield(w, canvas);
    ui::Backdrop(w, "TrophyRoom", canvas, "menu/trophy_room.svg");
    GameObject& root = DesignRoot(w, canvas);
    Label(w, "TrophyTitle", root, "My Trophies", 64, kScreen, kTrophyTitle, kWhite);

    // Shelves follow the order the vehicles are offered in, like the selection's racks.
    const auto order = VehicleCatalogue::ProgressionOrder();
    for (int slot = 0; slot < VehicleCatalogue::Count; ++slot) {
        const int id = order[slot];
        const float x = kShelfX[slot % 5];
        const float plank = kPlankTop[slot / 5];
        const std::string n = std::to_string(id);
        auto& cup = Picture(w, "Trophy" + n, root, "menu/trophy_locked.svg", kScreen,
                            {x, plank - kTrophyAbovePlank, kTrophySize.x, kTrophySize.y});
        Picture(w, "TrophyVehicle" + n, root, VehiclePictures()[id], kScreen,
                {x, plank + kShelfVehicleBelowPlank, kShelfVehicleSize.x, kShelfVehicleSize.y});
        room.Trophies[id] = cup;
        room.TrophiesSprites[id] = "menu/trophy_gold.svg";
    }

    auto& back = ui::MakeButton(w, "BackAchievement", canvas, "ui/button_back.svg", kSoundAt,
                                {kCornerButton, kCornerButton}, ui::Anchor{{0, 1}, {0.5f, 0.5f}});
    OnTap<MainMenu>(back, menu, [](MainMenu& m) { m.BackAchievement(); });
    ui::ClearOfEdges(back.gameObject());

    auto& info = ui::Fill(w, "InfoPanel", canvas).gameObject();
    info.AddComponent<engine::Image>().color = kDim;
    auto& infoFrame =
        ui::MakeImage(w, "InfoPanelFrame", info, "ui/info_panel.svg", From(kScreen, kInfoPanel), SizeOf(kInfoPanel));
    Label(w, "InfoText", infoFrame.gameObject(), "Finish a rescue to win a cup!", 44, kInfoPanel, {960, 742, 800, 60});
    auto& infoClose = CornerClose(w, "InfoClose", infoFrame.gameObject());
    engine::Ref<GameObject> infoRef(info);
    OnTap<MainMenu>(infoClose, menu, [infoRef](MainMenu& m) { m.ClosePanel(infoRef.get()); });
    info.SetActive(false);

    menu.AchievmentPanel = canvas;
    menu.InfoPanel = info;
}

void BuildSelection(World& w, MainMenu& menu, GameObject& canvas, engine::Collider& nativeAdArea) {
    canvas.SetActive(false);
    auto& selection = canvas.AddComponent<LevelSelection>();
    TouchShield(w, canvas);
    ui::Backdrop(w, "SelectionBackground", canvas, "menu/selection_background.svg", kSelectionArt);
    GameObject& root = DesignRoot(w, canvas);
    const auto& pictures = VehiclePictures();

    auto& stage = ui::Rect(w, "SelectionStage", root, From(kScreen, kStageGroup), SizeOf(kStageGroup));
    stage.transform().SetLocalPosition({0, kStageRaise, 0});
    Picture(w, "StageFrame", stage.gameObject(), "menu/selection_stage.svg", kStageGroup, kStageFrame);
    auto& bg =
        ui::MakeButton(w, "BG", stage.gameObject(), pictures[0], From(kStageGroup, kBigPicture), SizeOf(kBigPicture));
    OnTap<LevelSelection>(bg, selection, [](LevelSelection& s) { s.LoadLevel(); });
    auto& plate = Picture(w, "CaptionPlate", stage.gameObject(), "menu/caption_plate.svg", kStageGroup, kCaptionPlate);
    auto& caption = ui::MakeText(w, "LevelImg", plate.gameObject(), VehicleNames()[0], 62, {0, 6}, kCaptionSize);
    caption.wrap = false;
    caption.shrinkToFit = true;
    auto& hint = Picture(w, "TapHint", stage.gameObject(), "ui/tap_prompt.svg", kStageGroup, kTapHint);
    hint.gameObject().AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0, 24, 0}, 1.0f).Hop());

    auto& racks = canvas.AddComponent<VehicleRacks>();
    const std::array<const char*, 2> rackNames{"LeftRack", "RightRack"};
    for (std::size_t r = 0; r < racks.racks.size(); ++r) {
        auto& rack = ui::MakeImage(w, rackNames[r], root, "menu/vehicle_rack.svg",
                                   From(kScreen, {kRackX[r], kScreen.y, 0, 0}), kRackSize);
        rack.raycastTarget = false;
        racks.racks[r] = rack.gameObject().GetComponent<engine::RectTransform>();
    }

    const auto order = VehicleCatalogue::ProgressionOrder();
    for (int slot = 0; slot < VehicleCatalogue::Count; ++slot) {
        const int id = order[slot];
        const std::string n = std::to_string(id);
        GameObject& rack = racks.racks[slot / 5]->gameObject();
        auto& button = ui::MakeButton(w, "VehicleButton" + n, rack, "menu/vehicle_card.svg", {0, kCardY[slot % 5]},
                                      kCardSize);
        OnTap<LevelSelection>(button, selection, [id](LevelSelection& s) { s.SelectLevel(id); });
        ui::MakeImage(w, "VehiclePicture" + n, button.gameObject(), pictures[id], kCardPictureAt, kCardPictureSize)
            .raycastTarget = false;
        auto& frame = ui::MakeImage(w, "Higlighter" + n, button.gameObject(), "menu/vehicle_highlight.svg", {0, 0},
                                    kHighlightSize);
        frame.raycastTarget = false;
        frame.gameObject().SetActive(false);
        selection.Higlighter[id] = frame.gameObject();
    }

    auto& home = ui::MakeButton(w, "SelectionHome", canvas, "ui/button_home.svg", kSelectionHomeBelow,
                                {kSelectionHomeSize, kSelectionHomeSize}, ui::Anchor{{0.5f, 0}, {0.5f, 0.5f}});
    engine::Ref<GameObject> panelRef(canvas);
    OnTap<MainMenu>(home, menu, [panelRef](MainMenu& m) { m.ClosePanel(panelRef.get()); });
    racks.home = ui::ClearOfEdges(home.gameObject());
    racks.cardHalfWidth = kCardSize.x * 0.5f;
    racks.homeBelow = kSelectionHomeBelow;
    racks.homeBesideY = kSelectionHomeBesideY;
    racks.captionLeft = kCaptionPlate.x - kCaptionPlate.w * 0.5f;
    racks.stageBottom = kCaptionPlate.y + kCaptionPlate.h * 0.5f + kStageRestsLower;
    // Laid out now, so the first frame's touches already find the cards where they are drawn.
    racks.Apply();

    selection.BG = bg;
    selection.Levels = pictures;
    selection.LevelCount = VehicleNames();
    selection.LevelImg = caption;
    selection.SelectionPanel = stage.gameObject();
    selection.nativeAdclick = nativeAdArea;
    selection.selectionpanelSound = GameSoundBank().Get("SelectSound");
    selection.selectLevel = GameSoundBank().Get("LetsGo");

    menu.SelectionPanel = canvas;
}

Popups BuildPopups(World& w, MainMenu& menu, MainMenuButtons& buttons, GameObject& canvas) {
    Popup exit = MakePopup(w, canvas, "ExistPanel", "ui/exit_panel.svg", kExitPanel);
    Label(w, "ExitTitle", *exit.panel, "Exit", 60, kExitPanel, {960, 264, 500, 90}, kWhite);
    Label(w, "ExitText", *exit.panel, "Leave the game?", 58, kExitPanel, {960, 720, 800, 80});
    auto& yes = EdgeButton(w, "ExitYes", *exit.panel, "ui/button_yes.svg", -170);
    OnTap<MainMenuButtons>(yes, buttons, [](MainMenuButtons& b) { b.ExitApplication(); });
    auto& no = EdgeButton(w, "ExitNo", *exit.panel, "ui/button_no.svg", 170);
    OnTap<MainMenuButtons>(no, buttons, [](MainMenuButtons& b) { b.ClosePanel(); });

    Popup rate = MakePopup(w, canvas, "RateUs", "ui/rate_panel.svg", kRatePanel);
    Label(w, "RateText", *rate.panel, "Do you like Rescue Crew?", 58, kRatePanel, {960, 600, 900, 80});
    Label(w, "RateHint", *rate.panel, "Tell us with five stars!", 44, kRatePanel, {960, 680, 900, 60});
    auto& rateNow = EdgeButton(w, "RateUsLink", *rate.panel, "ui/button_rate.svg", -170);
    OnTap<MainMenuButtons>(rateNow, buttons, [](MainMenuButtons& b) {
        b.RateUsLink();
        b.ClosePanel();
    });
    auto& later = EdgeButton(w, "Later", *rate.panel, "ui/button_no.svg", 170);
    OnTap<MainMenuButtons>(later, buttons, [](MainMenuButtons& b) {
        b.Later();
        b.ClosePanel();
    });

    Popup privacy = MakePopup(w, canvas, "GDPRPanel", "ui/privacy_panel.svg", kPrivacyPanel);
    auto& text = Label(w, "PrivacyText", *privacy.panel,
                       "Rescue Crew keeps your child's play on this device. "
                       "Grown-ups can read how we care for privacy here:",
                       46, kPrivacyPanel, {960, 420, 1000, 220});
    text.wrap = true;
    auto& link = ui::MakeButton(w, "PrivacyPolicyLink", *privacy.panel, "ui/button_privacy.svg",
                                From(kPrivacyPanel, {960, 625, kLinkButton, kLinkButton}), {kLinkButton, kLinkButton});
    OnTap<MainMenuButtons>(link, buttons, [](MainMenuButtons& b) { b.PrivacyPolicyLink(); });
    Label(w, "PrivacyLinkText", *privacy.panel, "Privacy policy", 40, kPrivacyPanel, {960, 750, 600, 60});
    auto& agree = EdgeButton(w, "PrivacyButton", *privacy.panel, "ui/button_yes.svg", 0);
    OnTap<MainMenuButtons>(agree, buttons, [](MainMenuButtons& b) { b.CloseGDPRPanel(); });
    auto& close = EdgeButton(w, "PrivacyCloseButton", *privacy.panel, "ui/button_no.svg", 0);
    engine::Ref<GameObject> privacyRef(*privacy.root);
    OnTap<MainMenuButtons>(close, buttons, [privacyRef](MainMenuButtons& b) { b.ClosePanel(privacyRef.get()); });
    close.gameObject().SetActive(false);

    Popup update = MakePopup(w, canvas, "UpdateGamePanel", "ui/update_panel.svg", kUpdatePanel);
    Label(w, "UpdateText", *update.panel, "A new version is ready!", 58, kUpdatePanel, {960, 720, 800, 80});
    auto& get = EdgeButton(w, "UpdateGame", *update.panel, "ui/button_yes.svg", -170);
    OnTap<MainMenu>(get, menu, [](MainMenu& m) { m.UpdateGame(); });
    auto& skip = EdgeButton(w, "UpdateLater", *update.panel, "ui/button_no.svg", 170);
    engine::Ref<GameObject> updateRef(*update.root);
    OnTap<MainMenu>(skip, menu, [updateRef](MainMenu& m) { m.ClosePanel(updateRef.get()); });

    buttons.ExistPanel = *exit.root;
    buttons.RateUs = *rate.root;
    buttons.GDPRPanel = *privacy.root;
    buttons.PrivacyButton = agree.gameObject();
    buttons.PrivacyCloseButton = close.gameObject();
    menu.UpdateGamePanel = *update.root;
    return {exit.root, rate.root, privacy.root, update.root};
}

void BuildScene(World& w) {
    BuildPersistentServices(w);

    auto& camera = w.CreateObject("Main Camera").AddComponent<engine::Camera>();
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    w.CreateObject("EventManager").AddComponent<EventManager>();

    auto& controller = w.CreateObject("MainMenu");
    auto& menu = controller.AddComponent<MainMenu>();
    auto& buttons = controller.AddComponent<MainMenuButtons>();
    menu.Music2 = GameSoundBank().Get("MenuMusic");

    // The interstitial caller waits hidden; the menu asks it when the player comes home.
    auto& adCaller = w.CreateObject("AdCaller");
    adCaller.AddComponent<SimpleAdsCaller>().preference = SimpleAdsCaller::ShowAds;
    adCaller.SetActive(false);
    menu.adCallerOn = adCaller;

    // The native ad slot stays empty; its tap area is switched off while the selection shows.
    auto& nativeAd = w.CreateObject("NativeAd");
    nativeAd.AddComponent<Native_AdsController>();
    auto& nativeArea = nativeAd.AddComponent<engine::BoxCollider2D>();
    nativeArea.isTrigger = true;

    BuildTitle(w, menu, ui::MakeCanvas(w, "MainCanvas", kTitleOrder).gameObject());
    BuildTrophyRoom(w, menu, ui::MakeCanvas(w, "AchievmentPanel", kTrophyOrder).gameObject());
    BuildSelection(w, menu, ui::MakeCanvas(w, "SelectionPanel", kSelectionOrder).gameObject(), nativeArea);

    LoadScene& loading = BuildLoadingOverlay(w);
    loading.gameObject().SetActive(false);
    menu.LoadingPanel = loading.gameObject();

    Popups popups = BuildPopups(w, menu, buttons, ui::MakeCanvas(w, "PanelCanvas", kPopupOrder).gameObject());
    auto& shared = w.CreateObject("StaticRef").AddComponent<StaticRef>();
    shared.RateuS = *popups.rate;
    shared.PrivacyPanel = *popups.privacy;
    BuildGrownUpGate(w);
}

}  // namespace main_menu_layout
}  // namespace

const std::array<std::string, VehicleCatalogue::Count>& VehiclePictures() {
    static const std::array<std::string, VehicleCatalogue::Count> pictures{
        "vehicles/truck1/preview.svg",
        "vehicles/truck2/preview.svg",
        "vehicles/truck3/preview.svg",
        "menu/vehicle_3.svg",
        "vehicles/helicopter/preview.svg",
        "menu/vehicle_5.svg",
        "vehicles/boat/preview.svg",
        "vehicles/ship/preview.svg",
        "menu/vehicle_8.svg",
        "vehicles/tow_truck/preview.svg",
    };
    return pictures;
}

const std::array<std::string, VehicleCatalogue::Count>& VehicleNames() {
    static const std::array<std::string, VehicleCatalogue::Count> names{
        "Fire Engine",       "Ladder Truck", "Fire Tanker", "Forest Engine", "Fire Helicopter",
        "Rescue Helicopter", "Rescue Boat",  "Rescue Ship", "Road Rescue",   "Tow Truck",
    };
    return names;
}

void BuildMainMenuScene(engine::World& w) { main_menu_layout::BuildScene(w); }

}  // namespace scenes
