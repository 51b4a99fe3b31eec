#include "autoplay/players/dressup_player.h"

#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/bot.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "menus/load_scene.h"
#include "stages/dressup/drag_item_dressup.h"
#include "stages/dressup/dress_up_item.h"
#include "stages/dressup/dress_up_item_drag.h"
#include "stages/dressup/dress_up_scroll_item.h"
#include "stages/dressup/dressup_scene_manager.h"

namespace autoplay {

namespace {

// The loading cover and the first hand.
constexpr double kDressUpOpeningSeconds = 12.0;
constexpr double kPanelSeconds = 2.0;
// Holding still until the piece comes loose; a child gives up after a while.
constexpr double kDressUpPickPatience = 2.0;
// Resting on the place until the piece or the item goes on.
constexpr double kRestPatience = 1.5;
// After the last piece the panel closes and the item bounces, ready to carry.
constexpr double kFinishSeconds = 4.0;
constexpr double kBoardingSeconds = 8.0;
// Rounds of making and wearing before the bot gives the room up.
constexpr int kDressRounds = 3;
// A swipe along the tray, and how still it must be before a card is pressed.
constexpr float kDressUpSwipePixels = 300.0f;
constexpr float kDressUpRestingSpeed = 20.0f;
constexpr double kDressUpSettleSeconds = 2.0;

// The open panel's place for the piece the ghost carries now.
engine::GameObject* PlaceFor(engine::GameObject* panel, const std::string& piece) {
    if (!panel) return nullptr;
    for (DressUpItem* place : panel->GetComponentsInChildren<DressUpItem>())
        if (ToString(place->Item) == piece) return &place->gameObject();
    return nullptr;
}

std::vector<DressUpScrollItem*> WaitingEntries(engine::GameObject* row) {
    std::vector<DressUpScrollItem*> out;
    if (!row) return out;
    for (engine::Transform* child : row->transform().children())
        if (SceneView::Shown(&child->gameObject()))
            if (auto* entry = child->gameObject().GetComponent<DressUpScrollItem>()) out.push_back(entry);
    return out;
}

engine::RectTransform* TrayView(DragItemDressup& tray) {
    engine::ScrollRect* scroll = tray.ScrollRect.get();
    return scroll ? scroll->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

// The whole card shows inside the tray's window, so a press on its middle lands on it.
bool InView(DragItemDressup& tray, const DressUpScrollItem& entry) {
    engine::RectTransform* view = TrayView(tray);
    auto* rt = entry.gameObject().GetComponent<engine::RectTransform>();
    if (!view || !rt) return true;
    const engine::Rect r = view->screenRect();
    const engine::Rect c = rt->screenRect();
    return c.min.x >= r.min.x - 1.0f && c.max().x <= r.max().x + 1.0f;
}

}  // namespace

BotTask DressUpPlayer::BringIntoView(Bot& bot, DragItemDressup& tray, const DressUpScrollItem& entry) {
    engine::RectTransform* view = TrayView(tray);
    auto* card = entry.gameObject().GetComponent<engine::RectTransform>();
    for (int tries = 0; view && card && tries < 12 && !InView(tray, entry); ++tries) {
        bot.SetStep("swiping the tray to bring " + ToString(entry.Item) + " into view");
        const glm::vec2 mid = view->screenRect().center();
        const float shift = card->screenCenter().x < mid.x ? kDressUpSwipePixels : -kDressUpSwipePixels;
        // Swipe and keep the finger down a moment, so the tray stops where it was pushed.
        std::vector<glm::vec2> path{mid, mid + glm::vec2(shift, 0)};
        co_await bot.hands().Drag(std::move(path), 0.5, false);
        co_await bot.Seconds(0.4);
        bot.hands().Release();
        co_await bot.Frames(1);
        co_await bot.Until(
            [&] {
                engine::ScrollRect* s = tray.ScrollRect.get();
                return !s || std::abs(s->velocity().x) < kDressUpRestingSpeed;
            },
            kDressUpSettleSeconds);
    }
}

std::optional<glm::vec2> DressUpPlayer::FingerFor(Bot& bot, const engine::GameObject* carried,
                                                  const engine::GameObject* place) {
    if (!SceneView::Shown(carried) || !place) return std::nullopt;
    // What the finger carries rides above it; keep the same distance to the place.
    const glm::vec2 finger = bot.hands().position();
    const glm::vec2 held = bot.view().ScreenOf(carried->transform().position());
    return bot.view().ScreenOf(place->transform().position()) + (finger - held);
}

BotTask DressUpPlayer::WaitForTheRoom(Bot& bot, DressupSceneManager& room) {
    bot.SetStep("waiting for the dressing room");
    co_await bot.Until([&] { return !bot.world().FindComponent<LoadScene>() && Shown(room.Indicator); },
                       kDressUpOpeningSeconds);
    bot.Progressed();
}

BotTask DressUpPlayer::PlacePiece(Bot& bot, DressupSceneManager& room, DragItemDressup& tray,
                                  DressUpScrollItem& entry) {
    const std::string piece = ToString(entry.Item);
    co_await BringIntoView(bot, tray, entry);
    bot.SetStep("holding " + piece + " in the tray until it comes loose");
    auto* rt = entry.gameObject().GetComponent<engine::RectTransform>();
    if (!rt) co_return;
    const glm::vec2 start = rt->screenCenter();
    bot.hands().Press(start);
    if (!co_await bot.Until([&] { return Shown(tray.Detector); }, kDressUpPickPatience)) {
        bot.hands().Release();
        co_await bot.Frames(1);
        co_return;
    }
    co_await bot.Frames(1);

    bot.SetStep("carrying " + piece + " to its place on the template");
    engine::GameObject* ghost = tray.Detector.get();
    std::optional<glm::vec2> goal = FingerFor(bot, ghost, PlaceFor(room.WorkPanel(room.Dresstype), piece));
    const bool miss = bot.mistakes().Make(Slip::WrongDrop);
    if (miss || !goal) {
        const glm::vec2 size = bot.view().screenSize();
        goal = bot.mistakes().PointIn({0.05f * size.x, 0.1f * size.y}, {0.2f * size.x, 0.6f * size.y});
    }
    co_await bot.hands().SlideTo(*goal, Hands::SlideSeconds(start, *goal));
    if (!miss) {
        bot.SetStep("resting " + piece + " on its place");
        co_await bot.Until([&] { return !Shown(tray.Detector); }, kRestPatience);
    } else {
        co_await bot.Seconds(0.2);
    }
    bot.hands().Release();
    co_await bot.Frames(2);
    if (!SceneView::Shown(&entry.gameObject())) bot.Progressed();
}

BotTask DressUpPlayer::Make(Bot& bot, DressupSceneManager& room, DressType item) {
    DragItemDressup* tray = room.DragController ? room.DragController->GetComponent<DragItemDressup>() : nullptr;
    engine::GameObject* picture = room.ItemObject(item);
    if (!tray || !picture) co_return;
    for (int tries = 0; tries < 3 && !picture->GetComponent<DressUpItemDrag>(); ++tries) {
        bot.SetStep("opening " + picture->name());
        if (!SceneView::Shown(room.WorkPanel(item))) {
            co_await TapObject(bot, picture);
            co_await bot.Until([&] { return SceneView::Shown(room.WorkPanel(item)); }, kPanelSeconds);
        }
        for (int rounds = 0; rounds < 40 && SceneView::Shown(room.WorkPanel(item)); ++rounds) {
            std::vector<DressUpScrollItem*> entries = WaitingEntries(room.TrayParent(item));
            if (entries.empty()) break;
            co_await Fidget(bot);
            co_await PlacePiece(bot, room, *tray, *entries.front());
            co_await bot.hands().Pause(0.2);
        }
        co_await bot.Until([&] { return picture->GetComponent<DressUpItemDrag>() != nullptr; }, kFinishSeconds);
    }
    // The finished item bounces for a moment before it sits still.
    co_await bot.Seconds(2.5);
}

bool DressUpPlayer::Worn(DressupSceneManager& room, DressType item) {
    engine::GameObject* picture = room.ItemObject(item);
    return picture && picture->GetComponent<DressUpItemDrag>() && !SceneView::Shown(picture);
}

BotTask DressUpPlayer::PutOn(Bot& bot, DressupSceneManager& room, DressType item) {
    engine::GameObject* picture = room.ItemObject(item);
    engine::GameObject* driver = room.SelectedPlayer.get();
    if (!picture || !driver) co_return;
    const bool cap = DressupSceneManager::IsCap(item);
    engine::GameObject* area = nullptr;
    for (engine::Transform* child : driver->transform().children())
        if (child->gameObject().CompareTag(cap ? "cap" : "body")) area = &child->gameObject();
    for (int tries = 0; tries < 3 && SceneView::Shown(picture); ++tries) {
        bot.SetStep(std::string("carrying ") + picture->name() + " onto the driver");
        const std::optional<glm::vec2> start = bot.view().TouchPoint(picture);
        if (!start) co_return;
        bot.hands().Press(*start);
        co_await bot.Seconds(0.3);  // held still until it comes up
        std::optional<glm::vec2> goal = FingerFor(bot, picture, area);
        if (!goal) {
            bot.hands().Release();
            co_return;
        }
        co_await bot.hands().SlideTo(*goal, Hands::SlideSeconds(*start, *goal));
        co_await bot.Until([&] { return !SceneView::Shown(picture); }, kRestPatience);
        bot.hands().Release();
        co_await bot.Frames(2);
    }
    if (!SceneView::Shown(picture)) bot.Progressed();
}

BotTask DressUpPlayer::Play(Bot& bot) {
    DressupSceneManager* room = DressupSceneManager::Instance.get();
    if (!room) co_return;
    co_await WaitForTheRoom(bot, *room);

    // Boys and girls by turns, one vehicle to the next.
    engine::GameObject* driver = (bot.vehicle() % 2 == 0 ? room->BoyCharacter : room->GirlCharacter).get();
    bot.SetStep(std::string("choosing the ") + (driver ? driver->name() : "driver"));
    // A tap that came while the cover still lay over the room went nowhere: tap again.
    for (int tries = 0; tries < 3 && !room->CharacterSelected; ++tries) {
        co_await TapObject(bot, driver);
        co_await bot.Until([&] { return room->CharacterSelected; }, 2.0);
    }
    if (!room->CharacterSelected) co_return;
    co_await bot.Seconds(0.8);  // the other driver runs off
    bot.Progressed();

    // A different cap and suit for each vehicle. A child whose cap slipped off on the way
    // makes the suit first and comes back for the cap.
    const int slot = bot.vehicle() % 3;
    const auto cap = static_cast<DressType>(slot);
    const auto suit = static_cast<DressType>(static_cast<int>(DressType::Dress1) + slot);
    for (int round = 0; round < kDressRounds && !Shown(room->NextButton); ++round) {
        for (DressType item : {cap, suit}) {
            if (Worn(*room, item)) continue;
            co_await Make(bot, *room, item);
            co_await PutOn(bot, *room, item);
        }
    }
    bot.SetStep("pressing Next");
    co_await bot.Until([&] { return Shown(room->NextButton); }, 2.0);
    bool pressed = false;
    for (int tries = 0; tries < 3 && !pressed; ++tries) co_await TapPicture(bot, kNextPicture, &pressed);
    if (!pressed) co_return;
    bot.StageDone();
    bot.SetStep("watching the driver climb in");
    co_await bot.Seconds(kBoardingSeconds);
}

}  // namespace autoplay
