#include "autoplay/players/assembly_player.h"

#include <string>
#include <vector>

#include "autoplay/bot.h"
#include "core/scroll_view_item.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/load_scene.h"
#include "stages/assembly/drag_item_controller.h"
#include "stages/assembly/lifter.h"
#include "stages/assembly/truck_items_controller.h"

namespace autoplay {

namespace {

// The loading cover, the platform's rise and the hint's first slide.
constexpr double kAssemblyOpeningSeconds = 12.0;
// A swipe across the tray, and how far in from its edges a card counts as in view.
constexpr float kAssemblySwipePixels = 300.0f;
constexpr float kHiddenShare = 0.2f;  // of a card that may lie outside the window
constexpr double kAssemblySettleSeconds = 3.0;
constexpr float kAssemblyRestingSpeed = 5.0f;  // canvas units per second
// Holding still until the part comes loose; a child gives up after a while.
constexpr double kAssemblyPickPatience = 2.0;
// Resting on the glowing place until the part snaps on.
constexpr double kSnapPatience = 1.5;

engine::GameObject* Icon(const ScrollViewItem& card) {
    engine::Transform* child = card.gameObject().transform().GetChild(0);
    return child ? &child->gameObject() : nullptr;
}

// A card whose part is still to be put on.
bool Waiting(const ScrollViewItem& card) { return !card.IsSelected && SceneView::Shown(Icon(card)); }

engine::RectTransform* TrayView(DragItemController& drag) {
    engine::ScrollRect* scroll = drag.ScrollRect.get();
    return scroll ? scroll->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

glm::vec2 CardCentre(const ScrollViewItem& card) {
    auto* rt = card.gameObject().GetComponent<engine::RectTransform>();
    return rt ? rt->screenCenter() : glm::vec2(-1.0f);
}

// Most of the card shows inside the tray's window, so a press on its middle lands on it.
bool InView(DragItemController& drag, const ScrollViewItem& card) {
    engine::RectTransform* view = TrayView(drag);
    auto* rt = card.gameObject().GetComponent<engine::RectTransform>();
    if (!view || !rt) return true;
    const engine::Rect r = view->screenRect();
    const engine::Rect c = rt->screenRect();
    const float slack = c.size.x * kHiddenShare;
    return c.min.x >= r.min.x - slack && c.max().x <= r.max().x + slack;
}

std::string PartName(const ScrollViewItem& card) {
    const std::string& n = card.gameObject().name();
    return n.rfind("Tray", 0) == 0 ? n.substr(4) : n;
}

std::vector<ScrollViewItem*> WaitingCards(Bot& bot) {
    std::vector<ScrollViewItem*> out;
    for (ScrollViewItem* c : bot.world().FindComponents<ScrollViewItem>())
        if (Waiting(*c)) out.push_back(c);
    return out;
}

}  // namespace

BotTask AssemblyPlayer::WaitForThePlatform(Bot& bot) {
    bot.SetStep("waiting for the platform to come up");
    Lifter* lifter = bot.world().FindComponent<Lifter>();
    // The hint hand shows once the platform is up; the tray is live from then on.
    co_await bot.Until(
        [&] {
            return !bot.world().FindComponent<LoadScene>() && (!lifter || SceneView::Shown(lifter->Indicator.get()));
        },
        kAssemblyOpeningSeconds);
    bot.Progressed();
}

BotTask AssemblyPlayer::LetTheTraySettle(Bot& bot, DragItemController& drag) {
    co_await bot.Until(
        [&] {
            engine::ScrollRect* s = drag.ScrollRect.get();
            return !s || std::abs(s->velocity().x) < kAssemblyRestingSpeed;
        },
        kAssemblySettleSeconds);
}

BotTask AssemblyPlayer::SwipeTray(Bot& bot, DragItemController& drag) {
    engine::RectTransform* view = TrayView(drag);
    if (!view) co_return;
    const glm::vec2 mid = view->screenRect().center();
    const float shift = bot.mistakes().Between(-1.0f, 1.0f) < 0 ? -kAssemblySwipePixels : kAssemblySwipePixels;
    std::vector<glm::vec2> path{mid, mid + glm::vec2(shift, 0)};
    co_await bot.hands().Drag(std::move(path), 0.35);
    co_await LetTheTraySettle(bot, drag);
}

BotTask AssemblyPlayer::BringIntoView(Bot& bot, DragItemController& drag, const ScrollViewItem& card) {
    engine::RectTransform* view = TrayView(drag);
    for (int tries = 0; view && tries < 12 && !InView(drag, card); ++tries) {
        bot.SetStep("swiping the tray to bring " + PartName(card) + " into view");
        const glm::vec2 mid = view->screenRect().center();
        const float shift = CardCentre(card).x < mid.x ? kAssemblySwipePixels : -kAssemblySwipePixels;
        // Swipe and keep the finger down a moment, so the tray stops where it was pushed.
        std::vector<glm::vec2> path{mid, mid + glm::vec2(shift, 0)};
        co_await bot.hands().Drag(std::move(path), 0.5, false);
        co_await bot.Seconds(0.4);
        bot.hands().Release();
        co_await bot.Frames(1);
        co_await LetTheTraySettle(bot, drag);
    }
}

std::optional<glm::vec2> AssemblyPlayer::FingerForGlow(Bot& bot, DragItemController& drag) {
    TruckItemsController* items = TruckItemsController::Instance.get();
    engine::SpriteRenderer* glow = items ? items->selectedItem.get() : nullptr;
    engine::GameObject* carried = drag.Detector.get();
    if (!glow || !SceneView::Shown(carried)) return std::nullopt;
    // The part rides a little above the finger; keep the same distance to the glow.
    const glm::vec2 finger = bot.hands().position();
    const glm::vec2 part = bot.view().ScreenOf(carried->transform().position());
    const glm::vec2 place = bot.view().ScreenOf(glow->transform().position());
    return place + (finger - part);
}

BotTask AssemblyPlayer::PlacePart(Bot& bot, DragItemController& drag, ScrollViewItem& card) {
    const std::string part = PartName(card);
    co_await BringIntoView(bot, drag, card);
    co_await LetTheTraySettle(bot, drag);

    bot.SetStep("holding the tray card of " + part + " until it comes loose");
    const glm::vec2 start = CardCentre(card);
    bot.hands().Press(start);
    const bool picked = co_await bot.Until([&] { return SceneView::Shown(drag.Detector.get()); }, kAssemblyPickPatience);
    if (!picked) {
        bot.hands().Release();
        co_await bot.Frames(1);
        co_return;
    }
    co_await bot.Frames(1);  // the part has come to the finger

    bot.SetStep("carrying " + part + " to the place that glows");
    std::optional<glm::vec2> goal = FingerForGlow(bot, drag);
    const bool miss = bot.mistakes().Make(Slip::WrongDrop);
    if (miss || !goal) {
        // Somewhere over the workshop, well away from where the part belongs.
        const glm::vec2 size = bot.view().screenSize();
        glm::vec2 wrong = bot.mistakes().PointIn({0.1f * size.x, 0.1f * size.y}, {0.9f * size.x, 0.6f * size.y});
        if (goal && glm::distance(wrong, *goal) < 0.2f * size.y)
            wrong.y = goal->y > size.y / 2 ? 0.1f * size.y : 0.6f * size.y;
        goal = wrong;
    }
    co_await bot.hands().SlideTo(*goal, Hands::SlideSeconds(start, *goal));
    if (!miss) {
        // The place may still be moving a little (the pulse); follow it while resting.
        if (auto again = FingerForGlow(bot, drag)) co_await bot.hands().SlideTo(*again, 0.1);
        bot.SetStep("resting " + part + " on the place that glows");
        co_await bot.Until([&] { return !SceneView::Shown(drag.Detector.get()); }, kSnapPatience);
    } else {
        co_await bot.Seconds(0.2);
    }
    bot.hands().Release();
    co_await bot.Frames(2);
    if (card.IsSelected) bot.Progressed();
}

BotTask AssemblyPlayer::StageButtonSlip(Bot& bot, bool* leaving) {
    *leaving = false;
    Mistakes& m = bot.mistakes();
    if (m.Make(Slip::SkipButton) && bot.view().ButtonShowing(kSkipPicture)) {
        bot.SetStep("pressing Skip");
        co_await TapPicture(bot, kSkipPicture, leaving);
    } else if (m.Make(Slip::BackButton)) {
        bot.SetStep("pressing Back");
        co_await TapPicture(bot, kBackPicture, leaving);
    }
}

BotTask AssemblyPlayer::Play(Bot& bot) {
    co_await WaitForThePlatform(bot);
    DragItemController* drag = bot.world().FindComponent<DragItemController>();
    if (!drag) co_return;
    co_await LetTheTraySettle(bot, *drag);
    for (;;) {
        std::vector<ScrollViewItem*> cards = WaitingCards(bot);
        if (cards.empty()) break;
        co_await Fidget(bot);
        if (bot.mistakes().Make(Slip::TraySwipe)) co_await SwipeTray(bot, *drag);
        bool leaving = false;
        co_await StageButtonSlip(bot, &leaving);
        if (leaving) {
            bot.SetStep("waiting for the scene to change");
            co_await bot.Seconds(3.0);
            continue;
        }
        // What a child picks first: a card already in view.
        ScrollViewItem* next = cards.front();
        for (ScrollViewItem* c : cards)
            if (InView(*drag, *c)) {
                next = c;
                break;
            }
        co_await PlacePart(bot, *drag, *next);
        co_await bot.hands().Pause(0.2);
    }
    bot.StageDone();
    bot.SetStep("watching the finished vehicle leave");
}

}  // namespace autoplay
