/*
 * Builds the dressing room, where caps and suits are pieced together on work panels for two
 * drivers, and a separate boarding view with the vehicle. BuildScene calls the builders in an
 * order that matters: each links what it makes into the DressupSceneManager, and some also leave
 * pointers in a Room that later builders read. The Items table ties an item's object, panel, tray
 * row and pictures together, and DressType indexes the tables beside it. Pictures are placed by
 * rectangles measured on SVG canvases, which CentreOf and PointOn turn into world units. Panels,
 * tray rows, side poses and the boarding view are built complete and switched off.
 */
#include "scenes/dressup_scene.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "core/click_item.h"
#include "core/effect_presets.h"
#include "core/event_manager.h"
#include "core/singleton.h"
#include "core/sound_bank.h"
#include "core/touch_cover.h"
#include "core/vehicle_catalogue.h"
#include "core/vehicle_layout.h"
#include "engine/animator.h"
#include "engine/box_collider_2d.h"
#include "engine/button.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/rigidbody_2d.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "scenes/pieces/drop_reach.h"
#include "scenes/pieces/loading_pieces.h"
#include "scenes/pieces/stage_interface_piece.h"
#include "scenes/pieces/tray_piece.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/services_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "stages/dressup/drag_item_dressup.h"
#include "stages/dressup/dress_up_item.h"
#include "stages/dressup/dress_up_scroll_item.h"
#include "stages/dressup/dressup_character_animation.h"
#include "stages/dressup/dressup_indicator.h"
#include "stages/dressup/dressup_item_detector.h"
#include "stages/dressup/dressup_panel_close.h"
#include "stages/dressup/dressup_scene_manager.h"
#include "stages/dressup/dressup_tray_row.h"

namespace scenes {

namespace {
namespace dressup_layout {

using pieces::Empty;
using pieces::OnClick;
using pieces::Sprite;

using engine::GameObject;
using engine::SpriteRenderer;
using engine::World;
using M = DressupSceneManager;

const std::string kArt = "dressup/";

// --- the dressing room, in world units (camera size 5: the view is 10 units high) ---
constexpr glm::vec2 kBackdropSize{26.0f, 18.0f};
constexpr engine::Color kWall = engine::Color::Hex(0xFFF3B0);
// The drivers' pictures share one 300x600 canvas; its centre sits this far above the root.
constexpr float kFigureScale = 1.05f;
constexpr float kFigureCentreY = -0.56f;
// Jumps are tuned in a space a fifth of the figure's (a jump to 2.87 lifts 0.57 units).
constexpr float kJumpSpace = 0.2f;
// With touch boxes 2.0 wide, the boy covers x -0.45 to 1.55 and the girl -3.0 to -1.0, which
// leaves 0.55 units free between them. Moving a driver or widening kDriverBox eats into that gap.
constexpr glm::vec3 kBoyStart{0.55f, 0.0f, 0.0f};
constexpr glm::vec3 kGirlStart{-2.0f, 0.0f, 0.0f};
constexpr float kWaitBeforeJump = 3.0f;
// Narrower than the two drivers side by side, so a finger's gap stays between their boxes.
constexpr glm::vec2 kDriverBox{2.0f, 6.0f};
// The two areas must not overlap, or a drop near the neck would meet both. The head area spans y
// 0.2 to 1.8 and the body area -3.3 to 0.1, measured from the driver's root.
constexpr glm::vec2 kHeadArea{1.6f, 1.6f};
constexpr float kHeadAreaY = 1.0f;
constexpr glm::vec2 kBodyArea{1.6f, 3.4f};
constexpr float kBodyAreaY = -1.6f;
// Behind the driver's own touch box, so a tap picks the driver, not its areas.
constexpr float kAreaDepth = 0.1f;

// Items rest on the hat shelves (right) and hang from the suit pegs (left). The racks stand
// near the drivers, clear of the corner buttons even on a phone, and the items a fingertip
// and a finger's gap apart on the small tablet; the room's art puts its shelves and pegs here.
constexpr float kCapX = 4.4f;
// Caps run from the bottom shelf up and suits from the top peg down, so cap1 and Dress3 form the
// lowest pair, which CoverTheBottomShelf relies on. Steps of 2.2 with touch boxes 1.7 high leave
// 0.5 units between neighbours.
constexpr std::array<float, 3> kCapY{-2.35f, -0.15f, 2.05f};  // cap1, cap2, cap3
constexpr float kCapItemScale = 0.85f;
constexpr float kSuitX = -4.4f;
constexpr std::array<float, 3> kSuitY{1.95f, -0.25f, -2.45f};  // Dress1, Dress2, Dress3
constexpr float kSuitItemScale = 0.6f;
// What a finger touches, in world units: more than the pictures.
constexpr glm::vec2 kCapTouch{1.9f, 1.7f};
constexpr glm::vec2 kSuitTouch{1.75f, 1.7f};
constexpr glm::vec2 kCapMark{0.75f, 0.45f};
constexpr glm::vec2 kSuitMark{0.6f, 0.8f};
constexpr float kMarkSize = 0.55f;

// Draw order of the room.
constexpr int kBackdropOrder = 0;
constexpr int kItemOrder = 5;
constexpr int kMarkOrder = 6;
// The parts add 1 to 7, so a driver fills orders 11 to 17, above the items and their marks and
// below an open panel at 40.
constexpr int kDriverOrder = 10;  // + the part's own order
constexpr int kPanelOrder = 40;
constexpr int kTemplateOrder = 41;
// Each place takes an order of its own: the eight pieces of a suit use 42 to 49, which stays under
// the hint hand at 55 and the ghost at 60.
constexpr int kTargetOrder = 42;  // + the piece's place in the draw order
constexpr int kPanelHintOrder = 55;
constexpr int kGhostOrder = 60;
constexpr int kSparkleOrder = 62;
constexpr int kHandOrder = 70;
constexpr int kBurstOrder = 75;

// --- a work panel: narrow enough that the shelves stay in reach beside it ---
constexpr glm::vec3 kPanelAt{0.0f, 1.1f, -0.5f};
// The panel reaches x 3.0 on either side. The caps' touch boxes begin at 4.4 - 0.95 = 3.45 and the
// suits' end at -4.4 + 0.875 = -3.525, so a wider panel would soon cover them.
constexpr float kPanelWidth = 6.0f;
constexpr glm::vec2 kPanelBox{6.0f, 6.9f};
constexpr glm::vec3 kTemplateAt{0.0f, -0.25f, -0.1f};
// The scales bring both kinds of template to a size that fits the 6.0 by 6.9 board: a cap becomes
// about 4.3 by 2.8 units and a suit about 2.9 by 4.5.
constexpr float kCapTemplateScale = 2.1f;
constexpr float kSuitTemplateScale = 1.3f;
// On the frame's top edge beside the header band, a finger's gap in from the top hat.
constexpr glm::vec3 kCloseAt{2.1f, 3.05f, -0.2f};
// What is being made, shown small on the panel's header band.
constexpr glm::vec3 kGoalAt{0.0f, 2.79f, -0.2f};
constexpr float kCapGoalScale = 0.55f;
constexpr float kSuitGoalScale = 0.26f;
constexpr float kCloseSize = 1.25f;
// Larger than the picture to suit a finger. Half of it, 0.9, added to the button's x of 2.1 ends
// exactly at the panel's right edge, 3.0.
constexpr float kCloseTouch = 1.8f;
constexpr glm::vec3 kPanelHintFrom{-1.8f, -3.3f, -0.2f};
constexpr glm::vec3 kPanelHintTo{-0.2f, -0.2f, -0.2f};
constexpr float kPanelHintSize = 0.9f;
constexpr float kGhostBox = 0.35f;

// --- the hand: its picture hangs so the fingertip is at its object's origin ---
constexpr glm::vec3 kFingertip{0.2f, -0.65f, 0.0f};
constexpr float kHandSize = 1.1f;

// --- the boarding view ---
constexpr float kGroundY = -1.2f;
constexpr float kNearGroundHeight = 8.0f;
// The vehicle stands with its seats under the spot the driver climbs in at.
constexpr float kBoardAtX = M::kBoardLiftTo.x;
constexpr float kVehicleMaxScale = 0.8f;
constexpr float kViewLeft = -8.6f;
// In the boarding view the side pose runs from 49, its shadow, to 56, its front hand. The vehicle
// starts at 30, so a vehicle part 19 or more orders above that base would no longer lie behind the
// whole pose.
constexpr int kBoardBackOrder = 0;
constexpr int kNearGroundOrder = 20;
constexpr int kVehicleOrder = 30;
constexpr int kSidePoseOrder = 50;  // + the part's own order

// --- the interface, in canvas units (1920x1080) ---
constexpr int kCanvasOrder = 10;
constexpr ui::Anchor kBottomRightCorner{{1, 0}, {0.5f, 0.5f}};
// Above the tray, which a replay can show beside it; it pulses down to 0.8 of its size and
// stays a fingertip on the small tablet.
constexpr glm::vec2 kNextAt{-150, 440};
constexpr float kNextSize = 230.0f;
constexpr float kHoldingTime = 0.1f;
// Millimetres per second on the glass: a resting finger's creep, far below a swipe.
constexpr float kScrollSpeed = 10.0f;

// Piece rectangles (x, y, w, h) on each item's canvas, from its SVG files.
struct Rect {
    // In SVG units: x and y give the top left corner, and y grows downward.
    float x, y, w, h;
};
// Offsets of pieces are measured from the centre of these canvases, which is (150, 92) for a cap
// and (150, 397) for a suit. A template picture has to be cut to the same rectangle, or its places
// shift against it.
constexpr Rect kCapCanvas{48, 26, 204, 132};
constexpr Rect kSuitCanvas{38, 224, 224, 346};
// The first index is the DressType, which works because the caps hold the values 0 to 2. The
// second is the piece, and its picture's file number is one higher: entry 0 belongs to the file
// ending in _piece1.
constexpr std::array<std::array<Rect, M::kCapPieces>, 3> kCapPieceRects{{
    {{{78, 46, 78, 84},
      {144, 46, 78, 84},
      {132, 30, 36, 96},
      {50, 108, 200, 48},
      {114, 60, 72, 66},
      {126, 70, 48, 46}}},
    {{{82, 50, 74, 84},
      {144, 50, 74, 84},
      {134, 40, 32, 32},
      {62, 108, 176, 50},
      {110, 70, 80, 54},
      {128, 76, 44, 42}}},
    {{{58, 44, 184, 68},
      {78, 94, 144, 42},
      {82, 124, 136, 36},
      {86, 118, 128, 18},
      {118, 79, 64, 50},
      {132, 88, 36, 34}}},
}};
// One table serves all three suits, so their piece pictures must share the same cut. Pieces 0 and
// 1 are the jacket, 2 and 3 the sleeves, 4 and 5 the legs, 6 the belt and 7 the collar.
constexpr std::array<Rect, M::kDressPieces> kSuitPieceRects{{{84, 230, 68, 186},
                                                             {148, 230, 68, 186},
                                                             {40, 226, 90, 200},
                                                             {170, 226, 90, 200},
                                                             {88, 388, 72, 184},
                                                             {140, 388, 72, 184},
                                                             {84, 366, 132, 38},
                                                             {104, 224, 92, 46}}};
// The suit's pieces in draw order: legs, jacket, belt, collar, then the sleeves on top.
constexpr std::array<int, M::kDressPieces> kSuitDrawOrder{4, 5, 0, 1, 6, 7, 2, 3};
// The tray mixes the pieces up a little.
constexpr std::array<int, M::kCapPieces> kCapTrayOrder{3, 0, 4, 1, 5, 2};
// Like the other order tables, this must hold each piece index exactly once: a repeated index
// would give one piece two cards and leave another with none, so its place could not be filled.
constexpr std::array<int, M::kDressPieces> kSuitTrayOrder{4, 0, 6, 2, 7, 1, 3, 5};

// The driver canvas: where each part picture lies on it.
constexpr Rect kDriverCanvas{0, 0, 300, 600};
constexpr Rect kHeadRect{40, 60, 220, 190};
constexpr Rect kFaceRect{100, 125, 100, 75};
constexpr Rect kBlinkRect{106, 130, 88, 36};
constexpr Rect kTopRect{80, 226, 140, 194};
constexpr Rect kLeftArmRect{40, 226, 90, 200};
constexpr Rect kRightArmRect{170, 226, 90, 200};
constexpr Rect kBottomRect{86, 388, 128, 196};
// The neck, shoulders and hip are the points that limbs and head turn about. They are canvas
// points, so a redrawn driver needs them moved along with the rectangles.
constexpr glm::vec2 kNeck{150, 232};
constexpr glm::vec2 kLeftShoulder{100, 252};
constexpr glm::vec2 kRightShoulder{200, 252};
constexpr Rect kHatRect{48, 26, 204, 132};
constexpr float kGirlHatLift = 8.0f;  // her hair sits higher
// The side pose's parts.
constexpr Rect kSideHeadRect{62, 60, 190, 190};
constexpr Rect kSideBodyRect{96, 226, 112, 194};
constexpr Rect kSideHandRect{110, 236, 110, 190};
constexpr Rect kSideLegRect{94, 388, 136, 196};
constexpr Rect kSideCapRect{60, 26, 190, 132};
constexpr glm::vec2 kHip{152, 420};
constexpr glm::vec2 kSideShoulder{152, 258};
constexpr float kWalkSwing = 14.0f;
constexpr float kWalkStep = 0.5f;

// World offset of a rectangle's centre from a canvas's centre (SVG y runs down).
glm::vec2 CentreOf(const Rect& r, const Rect& canvas) {
    // A hundred SVG units make one world unit. For the first cap's first piece, the centre (117,
    // 88) against the canvas centre (150, 92) gives (-0.33, 0.04): left of the middle and slightly
    // above it.
    return {(r.x + r.w / 2 - (canvas.x + canvas.w / 2)) / 100.0f,
            ((canvas.y + canvas.h / 2) - (r.y + r.h / 2)) / 100.0f};
}
// The same conversion for a single point: the neck at (150, 232) on the 300 by 600 driver canvas
// becomes (0, 0.68).
glm::vec2 PointOn(glm::vec2 p, const Rect& canvas) {
    return {(p.x - (canvas.x + canvas.w / 2)) / 100.0f, ((canvas.y + canvas.h / 2) - p.y) / 100.0f};
}

// --- what each item is made of ---
struct ItemLook {
    DressType type;
    // Item and panel names differ only in the case of the first letter, and the manager's members
    // follow the same pattern: cap1 is the item and Cap1 its panel, while Dress1 is the item and
    // dress1 its panel. Mixing them up still compiles.
    const char* name;  // the item object's name
    const char* panel;  // its work panel's name
    const char* parent;  // its tray row's name
    // Base of the item's file names: .svg is added for the finished picture, _template.svg for the
    // pattern and _piece1.svg onwards for the pieces.
    std::string art;  // "cap_helmet" ...
    bool cap;
};

// The order is part of the contract. BuildDriver takes the first three entries as the hats, and
// the other tables are indexed by DressType, so its values must run from 0 for Cap1 to 5 for
// Dress3. The table is built on the first call and lives until the program ends, so references to
// its entries stay valid.
const std::array<ItemLook, M::kItemCount>& Items() {
    static const std::array<ItemLook, M::kItemCount> items{{
        {DressType::Cap1, "cap1", "Cap1", "Cap1Parent", "cap_helmet", true},
        {DressType::Cap2, "cap2", "Cap2", "Cap2Parent", "cap_rescue", true},
        {DressType::Cap3, "cap3", "Cap3", "Cap3Parent", "cap_captain", true},
        {DressType::Dress1, "Dress1", "dress1", "Dress1Parent", "suit_fire", false},
        {DressType::Dress2, "Dress2", "dress2", "Dress2Parent", "suit_rescue", false},
        {DressType::Dress3, "Dress3", "dress3", "Dress3Parent", "suit_sea", false},
    }};
    return items;
}

// The type's value is the index, so this table has to stay in DressType order; a swapped pair
// would make one item's tap report another item.
ClickItem::Buttons ButtonOf(DressType type) {
    static constexpr std::array<ClickItem::Buttons, M::kItemCount> kButtons{
        ClickItem::Buttons::cap1,   ClickItem::Buttons::cap2,   ClickItem::Buttons::cap3,
        ClickItem::Buttons::dress1, ClickItem::Buttons::dress2, ClickItem::Buttons::dress3};
    return kButtons[static_cast<std::size_t>(type)];
}

// Takes only the digit from the item's name, at index 3 in cap1 and index 5 in Dress1, so a longer
// or renamed item would break it. A prefix that begins with C asks for the name of the done mark;
// any other prefix gives the name of the make mark.
std::string Marks(const char* prefix, const ItemLook& item) {
    // "CompletedCap1", "Cap1panel", "CompletedDress1", "Dress1panel"
    std::string n = item.cap ? std::string("Cap") + item.name[3] : std::string("Dress") + item.name[5];
    return prefix[0] == 'C' ? "Completed" + n : n + "panel";
}

// Carries objects from one builder to the next while the scene is put together. The pointers are
// borrowed, and each stays null until its builder has run. The Room ends with BuildScene, so
// whatever is needed during play has to be linked into the manager or a component.
struct Room {
    M* manager = nullptr;
    GameObject* room = nullptr;
    GameObject* panels = nullptr;
    GameObject* tray = nullptr;  // DragController
    GameObject* trayContent = nullptr;
    // Filled by BuildTray and dereferenced by BuildGhost without a check.
    DragItemDressup* drag = nullptr;
    engine::ParticleSystem* sparkle = nullptr;
};

void BuildCamera(World& w) {
    auto& camera = w.CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetLocalPosition({0, 0, engine::Camera::kDefaultZ});
    camera.AddComponent<engine::Camera>().backgroundColor = kWall;
    w.CreateObject("EventManager").AddComponent<EventManager>();
}

// Creates the parent of the drivers, items, work panels and place sparkle, so the manager can
// reach them all through one object. The ghost, pointing hand, burst, side poses and boarding view
// are created outside it and do not follow its state.
void BuildBackdrop(World& w, Room& r) {
    r.room = &Empty(w, "Room", nullptr);
    auto& bg = Sprite(w, "DressingRoom", r.room, kArt + "dressing_room.svg", {0, 0, 0}, kBackdropOrder);
    // At 26 by 18 units in a view 10 units high, the picture fills a screen up to 2.6 times as
    // wide as it is high.
    bg.width = kBackdropSize.x;
    bg.height = kBackdropSize.y;
    r.manager->Room = *r.room;
}

// --- the drivers ---

SpriteRenderer& Part(World& w, const std::string& name, GameObject& parent, const std::string& sprite, const Rect& rect,
                     glm::vec2 pivot, int order) {
    // The part hangs from its joint (the parent) at `pivot` on the driver canvas.
    const glm::vec2 at = CentreOf(rect, kDriverCanvas) - PointOn(pivot, kDriverCanvas);
    // Subtracting the pivot makes the position relative to the joint, so turning the joint swings
    // the part about that point. For the head, (0, 1.45) - (0, 0.68) gives (0, 0.77), and with the
    // neck joint at 0.68 the picture still lands at 1.45.
    return Sprite(w, name, &parent, sprite, {at, 0}, order);
}

// A joint has to be made with the same pivot that is then given to its Part calls; with two
// different pivots the part would sit off its place on the canvas.
GameObject& Joint(World& w, const std::string& name, GameObject& figure, glm::vec2 pivot) {
    return Empty(w, name, &figure, {PointOn(pivot, kDriverCanvas), 0});
}

struct DriverParts {
    // BuildDriver fills this by position, so the order of top, bottom, left and right must match
    // its initializer. All four have the same type, so a swap would go unnoticed by the compiler.
    SpriteRenderer *top, *bottom, *left, *right;
    std::array<GameObject*, 3> hats;
};

// Builds one driver as a chain: the root holds the touch box, click and animation, then come
// JumpSpace, Ch and Figure, and the pictures hang from Figure or its joints. Boy and girl differ
// in pictures, place, hat height and waiting time. The parts that a cap or suit changes are
// returned for BuildDrivers to link.
DriverParts BuildDriver(World& w, Room& r, bool boy) {
    const std::string who = boy ? "boy" : "girl";
    auto& root = Empty(w, boy ? "Boy" : "Girl", r.room, boy ? kBoyStart : kGirlStart);
    auto& touch = root.AddComponent<engine::BoxCollider2D>();
    touch.size = kDriverBox;
    touch.offset = {0, kFigureCentreY, 0};
    root.AddComponent<ClickItem>(boy ? ClickItem::Buttons::Boy : ClickItem::Buttons::Girl);

    auto& space = Empty(w, "JumpSpace", &root, {0, kFigureCentreY, 0});
    space.transform().SetLocalScale({kJumpSpace, kJumpSpace, 1});
    auto& ch = Empty(w, "Ch", &space);
    auto& figure = Empty(w, "Figure", &ch);
    // Undoes the jump space's shrinking: 1.05 / 0.2 = 5.25 here, times 0.2 above, shows the figure
    // at 1.05. Changing kJumpSpace therefore alters how far a jump carries but not the driver's
    // size.
    const float s = kFigureScale / kJumpSpace;
    figure.transform().SetLocalScale({s, s, 1});

    // The middle of the driver canvas, which PointOn turns into zero. Trousers and top hang
    // straight from the figure and have no joint, so their offsets need no correction.
    const glm::vec2 centre{150, 300};
    auto& bottom = Part(w, "Bottom", figure, kArt + who + "_bottom.svg", kBottomRect, centre, kDriverOrder + 1);
    auto& top = Part(w, "Top", figure, kArt + who + "_top.svg", kTopRect, centre, kDriverOrder + 2);
    auto& leftShoulder = Joint(w, "LeftShoulder", figure, kLeftShoulder);
    auto& left =
        Part(w, "LeftArm", leftShoulder, kArt + who + "_left_arm.svg", kLeftArmRect, kLeftShoulder, kDriverOrder + 3);
    auto& rightShoulder = Joint(w, "RightShoulder", figure, kRightShoulder);
    auto& right = Part(w, "RightArm", rightShoulder, kArt + who + "_right_arm.svg", kRightArmRect, kRightShoulder,
                       kDriverOrder + 3);
    auto& head = Joint(w, "Head", figure, kNeck);
    Part(w, "HeadPicture", head, kArt + who + "_head.svg", kHeadRect, kNeck, kDriverOrder + 4);
    auto& face = Part(w, "Expression", head, kArt + "face_smile.svg", kFaceRect, kNeck, kDriverOrder + 5);
    auto& blink = Part(w, "EyeBlink", head, kArt + "eye_blink.svg", kBlinkRect, kNeck, kDriverOrder + 6);
    blink.gameObject().SetActive(false);

    DriverParts parts{&top, &bottom, &left, &right, {}};
    Rect hat = kHatRect;
    // SVG y runs down, so subtracting raises the hat.
    if (!boy) hat.y -= kGirlHatLift;
    for (std::size_t i = 0; i < 3; ++i) {
        // Hat i + 1 shows the picture of cap i + 1. All three lie on the same spot of the head and
        // start hidden, so only one should be active at a time.
        auto& h = Part(w, (boy ? "Boyhat" : "Girlhat") + std::to_string(i + 1), head, kArt + Items()[i].art + ".svg",
                       hat, kNeck, kDriverOrder + 7);
        h.gameObject().SetActive(false);
        parts.hats[i] = &h.gameObject();
    }

    // Where a finished cap or suit is put on.
    auto area = [&](const char* name, const char* tag, glm::vec2 size, float y) {
        auto& a = Empty(w, name, &root, {0, y, kAreaDepth});
        a.SetTag(tag);
        auto& box = a.AddComponent<engine::BoxCollider2D>();
        box.size = size;
        box.isTrigger = true;
    };
    // These tags are the ones BuildItems gives to the caps and suits. An item and the area it
    // belongs to must keep the same tag.
    area("HeadArea", "cap", kHeadArea, kHeadAreaY);
    area("BodyArea", "body", kBodyArea, kBodyAreaY);

    auto& animation = root.AddComponent<DressupCharacterAnimation>();
    animation.EyeBlink = blink.gameObject();
    animation.Head = head;
    animation.LeftShoulder = leftShoulder;
    animation.RightShoulder = rightShoulder;
    animation.Expression = face;
    animation.Shout = kArt + "face_shout.svg";
    animation.Ch = ch;
    animation.Time = kWaitBeforeJump + (boy ? 0.0f : 1.5f);  // they take turns
    animation.DefaultjumpPos = 0.0f;
    return parts;
}

void BuildDrivers(World& w, Room& r) {
    M& m = *r.manager;
    const DriverParts boy = BuildDriver(w, r, true);
    const DriverParts girl = BuildDriver(w, r, false);
    // Looked up by the root names that BuildDriver gives, so a renamed root has to be renamed here
    // too.
    m.BoyCharacter = w.Find("Boy");
    m.GirlCharacter = w.Find("Girl");
    m.BoyTop = *boy.top;
    m.BoyBottom = *boy.bottom;
    m.BoyLeftArm = *boy.left;
    m.BoyRightArm = *boy.right;
    m.GirlTop = *girl.top;
    m.GirlBottom = *girl.bottom;
    m.GirlLeftArm = *girl.left;
    m.GirlRightArm = *girl.right;
    m.Boyhat1 = boy.hats[0];
    m.Boyhat2 = boy.hats[1];
    m.Boyhat3 = boy.hats[2];
    m.Girlhat1 = girl.hats[0];
    m.Girlhat2 = girl.hats[1];
    m.Girlhat3 = girl.hats[2];
    // Set n is what Dress3, Dress1, Dress2 put on (n = 1, 2, 3).
    const std::array<std::string, 3> sets{kArt + "suit_sea", kArt + "suit_fire", kArt + "suit_rescue"};
    m.top1 = sets[0] + "_top.svg";
    m.bottom1 = sets[0] + "_bottom.svg";
    m.left1 = sets[0] + "_left_arm.svg";
    m.right1 = sets[0] + "_right_arm.svg";
    m.top2 = sets[1] + "_top.svg";
    m.bottom2 = sets[1] + "_bottom.svg";
    m.left2 = sets[1] + "_left_arm.svg";
    m.right2 = sets[1] + "_right_arm.svg";
    m.top3 = sets[2] + "_top.svg";
    m.bottom3 = sets[2] + "_bottom.svg";
    m.left3 = sets[2] + "_left_arm.svg";
    m.right3 = sets[2] + "_right_arm.svg";
}

// --- the items beside the driver ---

void BuildItems(World& w, Room& r) {
    // Makes the six finished items and two marks for each. It has to run before the panels are
    // built, because CoverTheBottomShelf reads cap1 and Dress3 from the manager.
    M& m = *r.manager;
    auto& shelf = Empty(w, "Items", r.room);
    for (const ItemLook& item : Items()) {
        // Reduces the type to a place on its own rack: Cap2 is 1 and gives slot 1, Dress2 is 4 and
        // gives slot 1 as well.
        const std::size_t slot = static_cast<std::size_t>(item.type) % 3;
        const glm::vec3 at = item.cap ? glm::vec3(kCapX, kCapY[slot], 0) : glm::vec3(kSuitX, kSuitY[slot], 0);
        auto& picture = Sprite(w, item.name, &shelf, kArt + item.art + ".svg", at, kItemOrder);
        const float scale = item.cap ? kCapItemScale : kSuitItemScale;
        picture.transform().SetLocalScale({scale, scale, 1});
        GameObject& go = picture.gameObject();
        go.SetTag(item.cap ? "cap" : "body");
        auto& box = go.AddComponent<engine::BoxCollider2D>();
        // The collider is scaled with the item, so dividing first keeps the touch area at its
        // world size: for a cap 1.9 / 0.85 is about 2.24, which the scale brings back to 1.9.
        box.size = (item.cap ? kCapTouch : kSuitTouch) / scale;
        box.isTrigger = true;
        go.AddComponent<ClickItem>(ButtonOf(item.type));
        // The chain picks a pointer to a manager member, so one assignment serves all six items.
        // Its last branches take whatever is left, which is Cap3 among the caps and Dress3 among
        // the suits.
        m.*(item.cap ? (item.type == DressType::Cap1   ? &M::cap1
                        : item.type == DressType::Cap2 ? &M::cap2
                                                       : &M::cap3)
                     : (item.type == DressType::Dress1   ? &M::Dress1
                        : item.type == DressType::Dress2 ? &M::Dress2
                                                         : &M::Dress3)) = go;

        // The marks are children of the shelf, not of the item, so the item's scale leaves their
        // size and offset alone. For cap3 the mark sits at (4.4 + 0.75, 2.05 + 0.45) = (5.15,
        // 2.5), and z -0.1 puts it in front of the item.
        const glm::vec2 markAt = glm::vec2(at) + (item.cap ? kCapMark : kSuitMark);
        auto& make = Sprite(w, Marks("P", item), &shelf, kArt + "badge_make.svg", {markAt, -0.1f}, kMarkOrder);
        make.width = kMarkSize;
        auto& done = Sprite(w, Marks("C", item), &shelf, kArt + "badge_done.svg", {markAt, -0.1f}, kMarkOrder);
        done.width = kMarkSize;
        // Both marks share one spot, so the done mark stays off while the make mark shows.
        done.gameObject().SetActive(false);
        static constexpr std::array<M::Object M::*, M::kItemCount> kMakeMarks{
            &M::Cap1panel, &M::Cap2panel, &M::Cap3panel, &M::Dress1panel, &M::Dress2panel, &M::Dress3panel};
        static constexpr std::array<M::Object M::*, M::kItemCount> kDoneMarks{&M::CompletedCap1,   &M::CompletedCap2,
                                                                              &M::CompletedCap3,   &M::CompletedDress1,
                                                                              &M::CompletedDress2, &M::CompletedDress3};
        // Both tables are indexed by the type and must keep its order; a wrong entry would flip
        // the mark of a different item.
        m.*kMakeMarks[static_cast<std::size_t>(item.type)] = make.gameObject();
        m.*kDoneMarks[static_cast<std::size_t>(item.type)] = done.gameObject();
    }
}

// --- the work panels ---

std::string PieceArt(const ItemLook& item, std::size_t piece) {
    return kArt + item.art + "_piece" + std::to_string(piece + 1) + ".svg";
}

// The hand starts low on the left of the panel, towards the tray, and is given a point near the
// middle of the pattern as its end, the way a piece is carried.
void BuildHintHand(World& w, GameObject& panel) {
    auto& hint = Sprite(w, "PanelHint", &panel, "stage/hand.svg", kPanelHintFrom, kPanelHintOrder);
    hint.width = kPanelHintSize;
    hint.gameObject().AddComponent<DressupIndicator>().endpos = kPanelHintTo;
}

// The tray comes up over the bottom shelf and peg while a panel is open: those two items rest
// meanwhile, so a finger near the tray is the tray's. The others stay beside the panel.
void CoverTheBottomShelf(GameObject& panel, M& m) {
    // Collects the colliders of the lowest item on each rack. An item not yet linked, or one
    // without a box, is skipped without notice, so calling this before BuildItems would leave the
    // cover empty.
    auto& cover = panel.AddComponent<TouchCover>();
    for (const M::Object* o : {&m.cap1, &m.Dress3})
        if (GameObject* go = o->get())
            if (auto* box = go->GetComponent<engine::BoxCollider2D>()) cover.Covered.emplace_back(*box);
}

// Builds an item's panel: the board, the pattern with one hidden or visible place per piece as its
// component decides, the hint hand, the small picture of the goal and the close button. The places
// are children of the pattern and take on its scale, so their offsets stay in canvas proportions.
void BuildPanel(World& w, Room& r, const ItemLook& item) {
    M& m = *r.manager;
    auto& panel = Empty(w, item.panel, r.panels, kPanelAt);
    auto& board = Sprite(w, "Board", &panel, kArt + "work_panel.svg", {0, 0, 0}, kPanelOrder);
    board.width = kPanelWidth;
    // The board takes the taps meant for what lies behind it.
    board.gameObject().AddComponent<engine::BoxCollider2D>().size = kPanelBox;

    const float scale = item.cap ? kCapTemplateScale : kSuitTemplateScale;
    auto& pattern = Sprite(w, "Template", &panel, kArt + item.art + "_template.svg", kTemplateAt, kTemplateOrder);
    pattern.transform().SetLocalScale({scale, scale, 1});
    const Rect& canvas = item.cap ? kCapCanvas : kSuitCanvas;
    const std::size_t count = item.cap ? M::kCapPieces : M::kDressPieces;
    for (std::size_t k = 0; k < count; ++k) {
        // Caps are drawn in index order, while suits go through kSuitDrawOrder. From here on, k
        // decides the layer and piece decides the picture, rectangle and kind; for a suit, k = 0
        // is piece 4, a leg, and k = 7 is piece 3, a sleeve.
        const std::size_t piece = item.cap ? k : static_cast<std::size_t>(kSuitDrawOrder[k]);
        const Rect& rect =
            item.cap ? kCapPieceRects[static_cast<std::size_t>(item.type)][piece] : kSuitPieceRects[piece];
        // The tray casts the same index for its cards, which is what pairs a card with its place.
        // The kinds repeat from item to item: piece 0 of a cap and piece 0 of a suit have the same
        // one.
        const auto kind = static_cast<DressupItems>(piece);
        auto& target =
            Sprite(w, "Place" + ToString(kind), &pattern.gameObject(), PieceArt(item, piece),
                   {CentreOf(rect, canvas), -0.01f * static_cast<float>(k + 1)}, kTargetOrder + static_cast<int>(k));
        // ForgivingBox gets the piece's size in template units, then half of the ghost's box in
        // world units, then the template's scale. That half is 0.35 * 2.1 / 2 = 0.3675 for a cap
        // and 0.35 * 1.3 / 2 = 0.2275 for a suit.
        auto& box = target.gameObject().AddComponent<engine::BoxCollider2D>();
        // The ghost is carried at the template's scale. Grown places of one template overlap,
        // which is harmless: a place only takes the ghost of its own piece.
        box.size = pieces::ForgivingBox({rect.w / 100.0f, rect.h / 100.0f}, glm::vec2(kGhostBox * scale / 2), scale);
        box.isTrigger = true;
        target.gameObject().AddComponent<DressUpItem>(kind);
    }
    BuildHintHand(w, panel);
    auto& goal = Sprite(w, "Goal", &panel, kArt + item.art + ".svg", kGoalAt, kTemplateOrder);
    const float goalScale = item.cap ? kCapGoalScale : kSuitGoalScale;
    goal.transform().SetLocalScale({goalScale, goalScale, 1});

    auto& close = Sprite(w, "ClosePanel", &panel, "ui/button_close.svg", kCloseAt, kPanelHintOrder);
    close.width = kCloseSize;
    close.gameObject().AddComponent<engine::BoxCollider2D>().size = glm::vec2(kCloseTouch);
    close.gameObject().AddComponent<DressupPanelClose>().Panel = panel;
    CoverTheBottomShelf(panel, m);
    // Switched off only after the places, hand and button are attached, so the panel begins closed
    // with nothing left to build when it is opened.
    panel.SetActive(false);

    static constexpr std::array<M::Object M::*, M::kItemCount> kPanels{&M::Cap1,   &M::Cap2,   &M::Cap3,
                                                                       &M::dress1, &M::dress2, &M::dress3};
    m.*kPanels[static_cast<std::size_t>(item.type)] = panel;
}

// Makes the carried piece and the sparkle it sets off. BuildTray has to come first, since the
// finished ghost is handed to the drag component made there.
void BuildGhost(World& w, Room& r) {
    auto& sparkleObject = Empty(w, "PlaceSparkle", r.room);
    // A small burst of stars where a piece lands.
    auto& sparkle = AddEffect(sparkleObject, Effect::Confetti);
    sparkle.burstCount = 10;
    sparkle.startSpeed = {1.0f, 2.5f};
    sparkle.startSize = {0.25f, 0.4f};
    sparkle.startLifetime = {0.5f, 0.8f};
    sparkle.coneAngle = 180.0f;
    sparkle.acceleration = {0, -2.0f, 0};
    sparkle.sortingOrder = kSparkleOrder;

    // Created without a parent, so neither the room's nor a panel's transform affects it while it
    // is carried. It has no picture of its own yet, only its draw order.
    auto& ghost = w.CreateObject("Detector");
    ghost.AddComponent<SpriteRenderer>().sortingOrder = kGhostOrder;
    auto& box = ghost.AddComponent<engine::BoxCollider2D>();
    box.size = {kGhostBox, kGhostBox};
    box.isTrigger = true;
    // Kinematic, because the ghost is to be placed by code and not pushed or pulled by forces.
    ghost.AddComponent<engine::Rigidbody2D>().bodyType = engine::Rigidbody2D::BodyType::Kinematic;
    ghost.AddComponent<DressupItemDetector>().particle = sparkle;
    ghost.SetActive(false);
    r.drag->Detector = ghost;
}

// A row of cards and a gap at either end, at least the window's width.
float RowLength(std::size_t count) {
    // With a pitch of 200 and a gap of 20, say, six cards need 1220. In a window 1400 wide the row
    // would still be 1400 long, and in one 1000 wide it would stay 1220 and scroll.
    return std::max(static_cast<float>(count) * tray::kCardPitch + tray::kCardGap, tray::kViewSize.x);
}

// One row of cards per item, shown while its panel is open. A row is laid out from the
// strip's start, and the strip takes the open row's length, so a short row needs no scroll.
void BuildTray(World& w, Room& r, GameObject& canvas) {
    M& m = *r.manager;
    // The tray is made for the larger count, the eight pieces of a suit; cap rows are fitted to
    // their six cards below.
    const tray::Tray t = tray::BuildTray(w, canvas, {.name = "DragController", .cards = M::kDressPieces,
                                                       .sweepOnStart = false});
    r.tray = &t.board->gameObject();
    m.DragController = *r.tray;
    r.drag = &r.tray->AddComponent<DragItemDressup>();
    r.drag->holdingTime = kHoldingTime;
    r.drag->ScrollSpeed = kScrollSpeed;
    r.drag->ScrollRect = *t.scroll;
    r.trayContent = &t.content->gameObject();

    static constexpr std::array<M::Object M::*, M::kItemCount> kParents{
        &M::Cap1Parent, &M::Cap2Parent, &M::Cap3Parent, &M::Dress1Parent, &M::Dress2Parent, &M::Dress3Parent};
    for (const ItemLook& item : Items()) {
        auto& row = ui::Fill(w, item.parent, *r.trayContent);
        const std::size_t count = item.cap ? M::kCapPieces : M::kDressPieces;
        // A copy, so that each row's own width reaches AddCard while the shared tray keeps its
        // measures. The copy still refers to the same content and scroll objects.
        tray::Tray rowTray = t;
        rowTray.contentWidth = RowLength(count);
        auto& fit = row.gameObject().AddComponent<DressupTrayRow>();
        fit.Content = *t.content;
        fit.Scroll = *t.scroll;
        fit.Length = rowTray.contentWidth;
        for (std::size_t k = 0; k < count; ++k) {
            // k is the card's position in the row and piece is what the card shows: the first cap
            // card, k = 0, is piece 3 and uses the file ending in _piece4.
            const std::size_t piece = static_cast<std::size_t>(item.cap ? kCapTrayOrder[k] : kSuitTrayOrder[k]);
            const auto kind = static_cast<DressupItems>(piece);
            // The card is the piece's own picture: the carried piece takes it from there.
            auto& entry = tray::AddCard(w, rowTray, row.gameObject(), "Tray" + ToString(kind), PieceArt(item, piece),
                                        k, count);
            entry.gameObject().GetComponent<engine::Image>()->preserveAspect = true;
            // The same scale that BuildPanel gives the template, so that a carried piece matches
            // the size of its place. Both must change together.
            entry.gameObject().AddComponent<DressUpScrollItem>(kind, item.cap ? kCapTemplateScale : kSuitTemplateScale);
        }
        // The rows all fill the same strip, so they start hidden and one is shown for the open
        // panel.
        row.gameObject().SetActive(false);
        m.*kParents[static_cast<std::size_t>(item.type)] = row.gameObject();
    }
}

// --- guidance and fanfare ---

void BuildHand(World& w, Room& r) {
    // The parent marks the spot being pointed at and the picture hangs from it by kFingertip. To
    // aim the hand, move the parent; moving the picture would shift the fingertip off the spot.
    auto& hand = Empty(w, "Indicator", nullptr, M::kPointBoy);
    auto& picture = Sprite(w, "Hand", &hand, "stage/hand.svg", kFingertip, kHandOrder);
    picture.width = kHandSize;
    hand.AddComponent<engine::Animator>().SetDefault(engine::Motion::Bob({0.08f, -0.12f, 0}, 0.8f).Hop());
    hand.SetActive(false);
    r.manager->Indicator = hand;
}

void BuildBurst(World& w, Room& r) {
    auto& burst = Empty(w, "Particle", nullptr, {0, 1.5f, -1});
    auto& stars = AddEffect(burst, Effect::Confetti);
    stars.shapeRadius = 1.0f;
    stars.sortingOrder = kBurstOrder;
    r.manager->Particle = stars;
}

// --- the boarding view ---

Vehicles KindOf(int vehicleId) {
    const VehicleEntry* vehicle = VehicleCatalogue::Find(vehicleId);
    // An id the catalogue does not know falls back to Truck1, so the layout and the ground can
    // still be worked out.
    return vehicle ? vehicle->kind : Vehicles::Truck1;
}

bool IsVessel(Vehicles kind) { return kind == Vehicles::Boat || kind == Vehicles::Ship; }

void BuildVehicleOfTheRun(World& w, GameObject& view) {
    const int id = Singleton::SelectedLevel;
    const Vehicles kind = KindOf(id);
    const glm::vec2 bounds = VehicleLayout::Bounds(kind);
    const PartPlacement* seats = VehicleLayout::Find(kind, TruckAssembly::Seats);
    // Without a seat entry in the layout, the seats are taken to lie halfway between the vehicle's
    // middle and its right end.
    const float seatX = seats ? seats->offset.x : bounds.x / 4;
    // As big as fits between the left edge and the boarding spot.
    const float room = kBoardAtX - kViewLeft;
    // The divisor is the distance from the vehicle's left end to its seats at full size. For a
    // vehicle 10 wide with seats at 2 it is 7, and with 4.2 units of room the scale is 0.6. The
    // cap of 0.8 keeps short vehicles from growing to fill the space.
    const float scale = std::min(kVehicleMaxScale, room / (bounds.x / 2 + seatX));
    VehicleFigureOptions place;
    // Shifting left by the scaled seat offset puts the seats on the boarding spot, and adding half
    // the scaled height stands the vehicle's lower edge on the ground line. At scale 0.6, a height
    // of 4 gives a centre at -1.2 + 1.2 = 0.
    place.position = {kBoardAtX - seatX * scale, kGroundY + bounds.y / 2 * scale, 0};
    place.scale = scale;
    place.sortingBase = kVehicleOrder;
    VehicleFigure figure = BuildVehicleFigure(w, id, &view, place);
    // The figure can come back without a root, in which case there is nothing to name and the view
    // goes without a vehicle.
    if (figure.root) figure.root->SetName("Vehicle");
}

void BuildBoardingView(World& w, Room& r) {
    auto& view = Empty(w, "BoardingView", nullptr);
    auto& back = Sprite(w, "BoardingBackdrop", &view, kArt + "boarding_bg.svg", {0, 0, 0}, kBoardBackOrder);
    back.width = kBackdropSize.x;
    back.height = kBackdropSize.y;
    const bool vessel = IsVessel(KindOf(Singleton::SelectedLevel));
    // Positioned by its centre, so half the height is taken off: -1.2 - 4 = -5.2 puts the upper
    // edge at -1.2, where the vehicle stands. Boats and ships get water, everything else a road.
    auto& near = Sprite(w, "NearGround", &view, kArt + (vessel ? "boarding_water.svg" : "boarding_road.svg"),
                        {0, kGroundY - kNearGroundHeight / 2, 0}, kNearGroundOrder);
    near.width = kBackdropSize.x;
    near.height = kNearGroundHeight;
    BuildVehicleOfTheRun(w, view);
    // Hidden until boarding. It shares the world's origin with the room, so the two should not be
    // shown together.
    view.SetActive(false);
    r.manager->BoardingView = view;
}

GameObject& SideJoint(World& w, const std::string& name, GameObject& figure, glm::vec2 pivot) {
    return Empty(w, name, &figure, {PointOn(pivot, kDriverCanvas), 0});
}

SpriteRenderer& SidePart(World& w, const std::string& name, GameObject& parent, const std::string& sprite,
                         const Rect& rect, glm::vec2 pivot, int order) {
    const glm::vec2 at = CentreOf(rect, kDriverCanvas) - PointOn(pivot, kDriverCanvas);
    // Unlike Part, this adds the base order itself, so callers pass only the layer within the
    // pose, from 0 for the back hand to 6 for the front hand.
    return Sprite(w, name, &parent, sprite, {at, 0}, kSidePoseOrder + order);
}

// The dressed driver seen from the side, walking to the vehicle. Drawn facing right and
// turned about y, so it walks left.
void BuildSidePose(World& w, Room& r, bool boy) {
    M& m = *r.manager;
    const std::string who = kArt + "side_" + (boy ? "boy" : "girl");
    auto& root = Empty(w, boy ? "BoySidePose" : "GirlSidePose", nullptr, M::kDriverPlace);
    root.transform().SetLocalEulerAngles({0, 180, 0});
    // The first child goes when the driver is lifted in.
    const glm::vec2 feet = PointOn({150, 566}, kDriverCanvas) * kFigureScale + glm::vec2(0, kFigureCentreY);
    auto& shadow = Sprite(w, "Shadow", &root, "stage/shadow.svg", {feet, 0}, kSidePoseOrder - 1);
    shadow.width = 2.0f;
    shadow.height = 0.3f;
    auto& figure = Empty(w, "Figure", &root, {0, kFigureCentreY, 0});
    figure.transform().SetLocalScale({kFigureScale, kFigureScale, 1});

    auto& backShoulder = SideJoint(w, "BackShoulder", figure, kSideShoulder);
    auto& backHand = SidePart(w, boy ? "LeftHand" : "GirlRightHand", backShoulder, who + "_back_hand.svg",
                              kSideHandRect, kSideShoulder, 0);
    auto& backHip = SideJoint(w, "BackHip", figure, kHip);
    auto& backLeg =
        SidePart(w, boy ? "RightLeg" : "GirlRightLeg", backHip, who + "_back_leg.svg", kSideLegRect, kHip, 1);
    auto& frontHip = SideJoint(w, "FrontHip", figure, kHip);
    auto& frontLeg =
        SidePart(w, boy ? "LeftLeg" : "GirlLeftLeg", frontHip, who + "_front_leg.svg", kSideLegRect, kHip, 2);
    auto& body = Sprite(w, boy ? "Body" : "GirlBody", &figure, who + "_body.svg",
                        {CentreOf(kSideBodyRect, kDriverCanvas), 0}, kSidePoseOrder + 3);
    Sprite(w, "SideHead", &figure, kArt + (boy ? "boy" : "girl") + "_side_head.svg",
           {CentreOf(kSideHeadRect, kDriverCanvas), 0}, kSidePoseOrder + 4);
    Rect capRect = kSideCapRect;
    if (!boy) capRect.y -= kGirlHatLift;
    auto& firstCap = Sprite(w, boy ? "boyCap1" : "GirlCap", &figure, kArt + "side_cap_helmet.svg",
                            {CentreOf(capRect, kDriverCanvas), 0}, kSidePoseOrder + 5);
    auto& secondCap = Sprite(w, boy ? "boyCap2" : "girlCap1", &figure, kArt + "side_cap_rescue.svg",
                             {CentreOf(capRect, kDriverCanvas), 0}, kSidePoseOrder + 5);
    // Both caps lie on the same rectangle in the same order, so one has to be off; the helmet is
    // the one that shows at first.
    secondCap.gameObject().SetActive(false);
    auto& frontShoulder = SideJoint(w, "FrontShoulder", figure, kSideShoulder);
    auto& frontHand = SidePart(w, boy ? "RightHand" : "GirlLeftHand", frontShoulder, who + "_front_hand.svg",
                               kSideHandRect, kSideShoulder, 6);

    auto& walk = root.AddComponent<engine::Animator>();
    const glm::vec3 swing{0, 0, kWalkSwing};
    // Each leg swings against the other, and each arm against the leg on its own side, as in a
    // natural walk. The body bobs in half the step time, 0.25 against 0.5. The paths are looked up
    // by name from the root, so renaming a joint or Figure would cut it off from the motion.
    walk.SetDefault(engine::Motion::Sway(swing, kWalkStep, "Figure/FrontHip")
                        .With(engine::Motion::Sway(-swing, kWalkStep, "Figure/BackHip"))
                        .With(engine::Motion::Sway(-swing, kWalkStep, "Figure/FrontShoulder"))
                        .With(engine::Motion::Sway(swing, kWalkStep, "Figure/BackShoulder"))
                        .With(engine::Motion::Bob({0, 0.08f, 0}, kWalkStep / 2, "Figure").Hop()),
                    "Walk");
    // On the lift trigger both hips turn one way and both shoulders the other, so legs and arms
    // move in pairs where the walk has them alternate. Once keeps it from repeating like the walk.
    walk.BindTrigger("lift", "Lift",
                     engine::Motion::Sway({0, 0, 35}, 0.4f, "Figure/FrontHip")
                         .With(engine::Motion::Sway({0, 0, 35}, 0.4f, "Figure/BackHip"))
                         .With(engine::Motion::Sway({0, 0, -60}, 0.4f, "Figure/FrontShoulder"))
                         .With(engine::Motion::Sway({0, 0, -60}, 0.4f, "Figure/BackShoulder"))
                         .Hop()
                         .Once());
    root.SetActive(false);

    if (boy) {
        m.BoySidePose = root;
        m.Body = body;
        m.LeftLeg = frontLeg;
        m.RightLeg = backLeg;
        m.LeftHand = backHand;
        m.RightHand = frontHand;
        m.boyCap1 = firstCap.gameObject();
        m.boyCap2 = secondCap.gameObject();
    } else {
        // The girl's members do not follow the boy's spelling: her first cap is GirlCap and her
        // second girlCap1, while his are boyCap1 and boyCap2.
        m.GirlSidePose = root;
        m.GirlBody = body;
        m.GirlLeftLeg = frontLeg;
        m.GirlRightLeg = backLeg;
        m.GirlLeftHand = frontHand;
        m.GirlRightHand = backHand;
        m.GirlCap = firstCap.gameObject();
        m.girlCap1 = secondCap.gameObject();
    }
}

void BuildSidePoses(World& w, Room& r) {
    M& m = *r.manager;
    BuildSidePose(w, r, true);
    BuildSidePose(w, r, false);
    const std::string side = kArt + "side_";
    // Set n is what Dress1, Dress2, Dress3 show (n = 1, 2, 3).
    const std::array<std::string, 3> sets{side + "suit_fire", side + "suit_rescue", side + "suit_sea"};
    // Arrays of pointers to the manager's members let one loop fill all fifteen paths. Position n
    // in each array belongs to the suit in sets[n], so the three lists must keep the same order.
    std::string* body[] = {&m.DressSprite1, &m.DressSprite2, &m.DressSprite3};
    std::string* leftLeg[] = {&m.LeftLegSprite1, &m.LeftLegSprite2, &m.LeftLegSprite3};
    std::string* rightLeg[] = {&m.RightLegSprite1, &m.RightLegSprite2, &m.RightLegSprite3};
    std::string* leftHand[] = {&m.LeftHandSprite1, &m.LeftHandSprite2, &m.LeftHandSprite3};
    std::string* rightHand[] = {&m.RightHandSprite1, &m.RightHandSprite2, &m.RightHandSprite3};
    for (std::size_t n = 0; n < sets.size(); ++n) {
        *body[n] = sets[n] + "_body.svg";
        *leftLeg[n] = sets[n] + "_front_leg.svg";
        *rightLeg[n] = sets[n] + "_back_leg.svg";
        *leftHand[n] = sets[n] + "_front_hand.svg";
        *rightHand[n] = sets[n] + "_back_hand.svg";
    }
    // In the order of the cap types: helmet, rescue, captain.
    m.SideCapSprites = {side + "cap_helmet.svg", side + "cap_rescue.svg", side + "cap_captain.svg"};
}

// Back and Home as every stage has them; the dressing room has no Skip: Next is its way on.
void BuildStageButtons(World& w, Room& r, GameObject& canvas) {
    M& m = *r.manager;
    auto& back = ui::MakeButton(w, "BackButton", canvas, "ui/button_back.svg", stage_ui::kBackAt,
                                stage_ui::kButtonSize, stage_ui::kTopLeftCorner);
    OnClick(back, m, &M::Home);
    auto& backRoom = ui::ClearOfEdges(back.gameObject());
    auto& home = ui::MakeButton(w, "HomeButton", canvas, "ui/button_home.svg", stage_ui::kHomeAt,
                                stage_ui::kButtonSize, stage_ui::kTopLeftCorner);
    OnClick(home, m, &M::MainMenuHome);
    // Home is handed what the call for Back returned, so Back has to be set up first.
    ui::ClearOfEdges(home.gameObject(), &backRoom);
    auto& next = ui::MakeButton(w, "NextButton", canvas, "ui/button_next.svg", kNextAt, {kNextSize, kNextSize},
                                kBottomRightCorner);
    OnClick(next, m, &M::Next);
    ui::ClearOfEdges(next.gameObject());
    // Hidden at the start; the manager keeps a link to it so it can be brought up when the player
    // may go on.
    next.gameObject().SetActive(false);
    m.NextButton = next.gameObject();
}


// The order of calls carries the dependencies. The manager comes first because the builders write
// into it, the backdrop makes the room that others hang from, items precede the panels that cover
// two of them, and the canvas and tray precede the ghost, which needs the drag component.
void BuildScene(World& w) {
    BuildPersistentServices(w);
    BuildCamera(w);
    Room r;
    auto& director = w.CreateObject("DressupSceneManager");
    r.manager = &director.AddComponent<DressupSceneManager>();
    M& m = *r.manager;
    m.Music1 = GameSoundBank().Get("StageMusic");
    m.cool = GameSoundBank().Get("cool");
    m.Good = GameSoundBank().Get("Good");
    m.Yeah = GameSoundBank().Get("Yeah");
    m.LetsGo = GameSoundBank().Get("LetsGo");

    BuildBackdrop(w, r);
    BuildDrivers(w, r);
    BuildItems(w, r);
    // Must exist before the loop below, since BuildPanel uses it as the parent of each panel.
    r.panels = &Empty(w, "WorkPanels", r.room);
    for (const ItemLook& item : Items()) BuildPanel(w, r, item);
    BuildHand(w, r);
    BuildBurst(w, r);
    BuildBoardingView(w, r);
    BuildSidePoses(w, r);

    auto& canvas = ui::MakeCanvas(w, "DressUpCanvas", kCanvasOrder).gameObject();
    BuildTray(w, r, canvas);
    BuildGhost(w, r);
    BuildStageButtons(w, r, canvas);
    BuildLoadingOverlay(w);
}

}  // namespace dressup_layout
}  // namespace

void BuildDressUpScene(engine::World& w) { dressup_layout::BuildScene(w); }

}  // namespace scenes
