#include "scenes/pieces/trapped_person_piece.h"

#include "core/sound_bank.h"
#include "core/touch_cover.h"
#include "core/vehicle.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "missions/fire/fire.h"
#include "missions/fire/fire_scene_manager.h"
#include "missions/fire/fire_trigger.h"
#include "missions/fire/ladder.h"
#include "missions/fire/ladder_indicator.h"
#include "missions/fire/rescue.h"
#include "missions/fire/rescue_fire_level_manager.h"
#include "missions/rescue/touch_answer.h"
#include "scenes/pieces/fire_street_piece.h"
#include "scenes/pieces/vehicle_piece.h"
#include "scenes/pieces/world_pieces.h"
#include "scenes/services_piece.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::World;
using pieces::Empty;
using pieces::Sprite;

constexpr const char* kShout = "fire/person_face_shout.svg";
constexpr const char* kAngry = "fire/person_face_angry.svg";

// The figure in its own units (one world unit at scale 1), from the hips.
constexpr glm::vec3 kBodyAt{0.0f, 0.31f, 0.0f};
constexpr glm::vec3 kLegsAt{0.0f, -0.31f, 0.0f};
constexpr glm::vec3 kNeckAt{0.0f, 0.56f, 0.0f};
constexpr glm::vec3 kHeadAbove{0.0f, 0.38f, 0.0f};
constexpr glm::vec3 kFaceAt{0.0f, 0.36f, 0.0f};
constexpr float kShoulderX = 0.22f;
constexpr float kShoulderY = 0.5f;
constexpr glm::vec3 kElbowBelow{0.0f, -0.24f, 0.0f};
constexpr glm::vec3 kArmSpriteBelow{0.0f, -0.13f, 0.0f};
constexpr glm::vec3 kBubbleAt{0.62f, 1.28f, 0.0f};
constexpr glm::vec3 kBackSpriteAbove{0.0f, 0.24f, 0.0f};
constexpr glm::vec3 kSillAt{0.0f, 0.02f, 0.0f};
// What the ladder tip can touch: the part of them above the sill.
constexpr glm::vec2 kReachBox{0.9f, 1.2f};
constexpr glm::vec2 kReachBoxAt{0.0f, 0.6f};
// What a finger can touch: more than the ladder's reach, so a small hand finds them. It
// reaches up over the head rather than down over the sill where the truck parks, and to
// the side away from the hose resting on the truck.
constexpr glm::vec2 kTouchBox{1.9f, 1.9f};
constexpr glm::vec2 kTouchBoxAt{0.45f, 0.95f};
// The hips stand this high once the legs are shown.
constexpr float kHipsAboveFeet = 0.6f;

// Draw order within the figure.
enum Layer { kLegs, kUpperArm, kBody, kForearm, kHead, kFace, kBubble, kSill, kBack };

// The tip's trigger, in world units: across the ladder and along it, its middle a little
// below the top, so a ladder that reaches the sill reaches the person.
constexpr glm::vec2 kTipBox{1.8f, 1.8f};
constexpr float kTipBoxDown = 0.3f;
constexpr float kHandSize = 1.2f;
constexpr glm::vec2 kFingertip{-0.2f, 0.65f};
constexpr int kTrappedHintOrder = 120;

// In the building picture: a window's sill lies this far below the window's middle.
constexpr float kSillBelowWindow = 62.0f;
// The window's frame holds a figure a little smaller than the drivers.
constexpr float kInTheWindow = 0.9f;

GameObject& Shoulder(World& w, const std::string& name, GameObject& person, float x, int base) {
    GameObject& shoulder = Empty(w, name, &person, {x, kShoulderY, 0.0f});
    // The forearm first: the person finds it as the shoulder's first child.
    GameObject& elbow = Empty(w, name + "Forearm", &shoulder, kElbowBelow);
    Sprite(w, name + "Hand", &elbow, "fire/person_forearm.svg", kArmSpriteBelow, base + kForearm);
    Sprite(w, name + "Sleeve", &shoulder, "fire/person_upper_arm.svg", kArmSpriteBelow, base + kUpperArm);
    return shoulder;
}

}  // namespace

Rescue& BuildTrappedPerson(World& w, const std::string& name, const TrappedPersonOptions& o) {
    const int base = o.sortingBase;
    GameObject& person = w.CreateObject(name);
    person.transform().SetPosition(o.at);
    person.transform().SetLocalScale({o.scale, o.scale, 1.0f});
    person.SetTag(Rescue::kTag);

    // First child: shown again when they walk off.
    Sprite(w, name + "Legs", &person, "fire/person_legs.svg", kLegsAt, base + kLegs).gameObject().SetActive(false);
    Sprite(w, name + "Body", &person, "fire/person_body.svg", kBodyAt, base + kBody);
    GameObject& head = Empty(w, name + "Head", &person, kNeckAt);
    Sprite(w, name + "Face", &head, "fire/person_head.svg", kHeadAbove, base + kHead);
    auto& face = Sprite(w, name + "Expression", &head, kAngry, kFaceAt, base + kFace);
    GameObject& right = Shoulder(w, name + "RightShoulder", person, kShoulderX, base);
    GameObject& left = Shoulder(w, name + "LeftShoulder", person, -kShoulderX, base);
    auto& bubble = Sprite(w, name + "HelpBubble", &person, "fire/help_bubble.svg", kBubbleAt, base + kBubble);
    bubble.gameObject().SetActive(false);
    GameObject& back = Empty(w, name + "BackPose", &person);
    Sprite(w, name + "Back", &back, "fire/person_back.svg", kBackSpriteAbove, base + kBack);
    back.SetActive(false);

    // In front of the person, so they stand inside the window; it stays when they go.
    Sprite(w, name + "Sill", nullptr, "fire/window_sill.svg", o.at + kSillAt * o.scale, base + kSill)
        .gameObject()
        .transform()
        .SetLocalScale({o.scale, o.scale, 1.0f});

    auto& box = person.AddComponent<engine::BoxCollider2D>();
    box.size = kReachBox;
    box.offset = {kReachBoxAt, 0.0f};
    // Made after the reach box, so it takes the touches: they cry out when touched.
    auto& touch = Empty(w, name + "Touch", &person, {kTouchBoxAt, 0.0f});
    touch.AddComponent<engine::BoxCollider2D>().size = kTouchBox;
    touch.AddComponent<TouchAnswer>().Sound = GameSoundBank().Get("KidMaonSound");

    auto& rescue = person.AddComponent<Rescue>();
    rescue.Expression = face.gameObject();
    rescue.Head = head;
    rescue.RightShoulder = right;
    rescue.LeftShoulder = left;
    rescue.ShoutSprite = kShout;
    rescue.AngrySprite = kAngry;
    rescue.HelpBubble = bubble.gameObject();
    rescue.BackPose = back;
    return rescue;
}

Rescue& TrapAtFire(World& w, FireStreetScene& scene, const FireStreet& street, std::size_t block, std::size_t fire) {
    const FireBlock& row = street.blocks.at(block);
    const glm::vec2 window = row.fires.at(fire);
    FireSceneManager& m = *scene.manager;
    const int number = m.MaxLevelCount - scene.fires + 1;
    Rescue& person =
        BuildTrappedPerson(w, "Person" + std::to_string(number),
                           {.at = WindowOf(row, window + glm::vec2{0.0f, kSillBelowWindow}), .scale = kInTheWindow});
    if (GameObject* burning = scene.zones.at(block)->Fire.at(fire).get())
        if (auto* at = burning->GetComponent<Fire>()) at->ch = person;
    // The open switch board covers them as it covers the truck's own panel.
    if (GameObject* board = m.ControlPanel.get())
        if (auto* cover = board->GetComponent<TouchCover>())
            for (auto* box : person.gameObject().GetComponentsInChildren<engine::BoxCollider2D>(true))
                cover->Covered.emplace_back(*box);
    ++m.MaxLevelCount;
    ++scene.counter->LevelCompleteCount;
    return person;
}

Ladder* FitLadderRescue(World& w, FireSceneManager& m, const VehicleFigure& truck, float groundY) {
    GameObject* arm = truck.ladderArm;
    GameObject* tip = truck.ladderTip;
    if (!arm || !tip || !truck.root) return nullptr;
    // Arm units per world unit, and where the arm's pivot ends up once the ladder is out.
    const float unit = arm->transform().lossyScale().y;
    const float chassisScale = arm->transform().parent()->lossyScale().y;
    const glm::vec3 pivot = arm->transform().position();
    const float pivotOut = pivot.y - Vehicle::kLadderDrop * chassisScale;

    auto& box = tip->AddComponent<engine::BoxCollider2D>();
    box.isTrigger = true;
    box.size = glm::vec2{kTipBox.y, kTipBox.x} / unit;
    box.offset = {kTipBoxDown / unit, 0.0f, 0.0f};
    auto& ladder = tip->AddComponent<Ladder>();
    // The climb ends with the feet on the pavement.
    ladder.YPos = (pivotOut - (groundY + kHipsAboveFeet)) / unit;

    // The hint waits at the top of the standing ladder, on the truck, so it drives with it.
    const float reach = VehicleFigure::kLadderReach * unit;
    const glm::vec3 top = truck.root->transform().InverseTransformPoint({pivot.x, pivotOut + reach, pivot.z});
    GameObject& hint = Empty(w, "LadderIndicator", truck.root, top);
    auto& hand = Sprite(w, "LadderHand", &hint, "stage/hand.svg", {-kFingertip, -1.0f}, kTrappedHintOrder);
    hand.width = kHandSize / truck.root->transform().lossyScale().x;
    hint.AddComponent<LadderIndicator>();
    hint.SetActive(false);
    m.LadderIndicator = hint;
    return &ladder;
}

}  // namespace scenes
