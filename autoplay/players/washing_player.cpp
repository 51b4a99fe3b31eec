/*
 * Works through the wash bay's tool cards in the order the bay hands them out. For each card Play
 * holds it until the tool comes loose, then strokes the tool over the pieces Dirt still lists,
 * until the tool goes inactive, which is the sign that its job is done. The bay holds the shared
 * state: CurrentButton names the next card, _selectedTool the tool in use and
 * SelectedVehiclesItems the pieces by group. When no card is left, or Skip was pressed, the
 * level-complete panel is awaited and tapped.
 */
#include "autoplay/players/washing_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "autoplay/bot.h"
#include "engine/box_collider_2d.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/sprite_renderer.h"
#include "engine/world.h"
#include "menus/load_scene.h"
#include "stages/washing/drag_item.h"
#include "stages/washing/item.h"
#include "stages/washing/items_working.h"
#include "stages/washing/soap.h"
#include "stages/washing/washing_scene_manager.h"

namespace autoplay {

namespace {

// The loading cover and the hint's first slide.
constexpr double kWashingOpeningSeconds = 8.0;
// Holding still on the card until the tool comes loose; a child gives up after a while.
constexpr double kWashingPickPatience = 2.0;
// Rubbing one piece: fading paint, mud and wax need a while, the rest only a touch.
constexpr double kRubSeconds = 1.1;
constexpr double kTouchSeconds = 0.25;
// Small circles of the rubbing hand, in pixels and per second.
constexpr float kCircle = 5.0f;
constexpr float kCircleSpeed = 18.0f;
constexpr int kStrokes = 4;
// Scrubbed soap fades a moment before it counts.
constexpr double kJobPatience = 1.0;
// The panel comes 3 s after the last job.
constexpr double kWashingPanelPatience = 5.0;

// Soap and Brush work on the same pieces, and so do Wax and Buff, so each pair shares a group. The
// final return covers a value outside the listed tools.
int GroupOf(MyTool tool) {
    switch (tool) {
        case MyTool::Soap:
        case MyTool::Brush:
            return WashingSceneManager::kSoapGroup;
        case MyTool::Leaf:
            return WashingSceneManager::kLeafGroup;
        case MyTool::Dust:
            return WashingSceneManager::kDustGroup;
        case MyTool::Paint:
            return WashingSceneManager::kPaintGroup;
        case MyTool::Wax:
        case MyTool::Buff:
            return WashingSceneManager::kWaxGroup;
    }
    return WashingSceneManager::kSoapGroup;
}

// These tools rest on each piece for kRubSeconds; Soap, Brush and Leaf get only kTouchSeconds.
bool Fades(MyTool tool) {
    return tool == MyTool::Paint || tool == MyTool::Dust || tool == MyTool::Wax || tool == MyTool::Buff;
}

// Whether this piece still needs the tool.
bool Waiting(MyTool tool, const engine::GameObject& piece) {
    // An inactive piece, or one without an enabled collider, is finished for every tool. Past this
    // test Soap and Wax go by a flag and Dust by the remaining alpha, while the other tools need
    // nothing more.
    const auto* box = piece.GetComponent<engine::BoxCollider2D>();
    if (!piece.activeInHierarchy() || !box || !box->enabled()) return false;
    const auto* sprite = piece.GetComponent<engine::SpriteRenderer>();
    switch (tool) {
        case MyTool::Soap: {
            const auto* soap = piece.GetComponent<Soap>();
            // A piece without the component counts as still waiting, unlike Dust below, where a
            // piece without a sprite counts as finished.
            return !soap || !soap->isDetected;
        }
        case MyTool::Dust:
            return sprite && sprite->color.a > ItemsWorking::kWashedAlpha;
        case MyTool::Wax: {
            const auto* item = piece.GetComponent<Item>();
            return !item || !item->isDetected;
        }
        default:
            return true;
    }
}

const ItemsWorking* WorkOf(const engine::GameObject& tool) { return tool.GetComponent<ItemsWorking>(); }

}  // namespace

BotTask WashingPlayer::WaitForTheBay(Bot& bot) {
    bot.SetStep("waiting for the wash bay to open");
    co_await bot.Until(
        [&] {
            const WashingSceneManager* bay = WashingSceneManager::Instance.get();
            // The first card is part of the condition because Play's loop ends as soon as
            // CurrentButton is null; starting too early would skip the washing and go straight to
            // waiting for the panel.
            return !bot.world().FindComponent<LoadScene>() && bay && bay->CurrentButton();
        },
        kWashingOpeningSeconds);
    bot.Progressed();
}

// Built afresh for each stroke, so a later stroke visits only what the earlier ones left. The list
// is empty when the tool has no ItemsWorking, the group is out of range or the group is inactive,
// and Stroke then returns without pressing.
std::vector<engine::GameObject*> WashingPlayer::Dirt(WashingSceneManager& bay, const engine::GameObject& tool) {
    std::vector<engine::GameObject*> out;
    const ItemsWorking* work = WorkOf(tool);
    if (!work) return out;
    const auto group = static_cast<std::size_t>(GroupOf(work->MyTool));
    if (group >= bay.SelectedVehiclesItems.size()) return out;
    const engine::GameObject* pieces = bay.SelectedVehiclesItems[group].get();
    if (!pieces || !pieces->activeInHierarchy()) return out;
    for (engine::Transform* t : pieces->transform().children())
        if (Waiting(work->MyTool, t->gameObject())) out.push_back(&t->gameObject());
    return out;
}

// Works back from where the tool's head should be to where the finger must go. With a collider
// offset of 2 upwards and a scale of 0.5 the head sits 1 above the tool's origin, so the origin
// belongs 1 below the piece, and the finger kAboveFinger lower still, except for the brush.
glm::vec2 WashingPlayer::FingerFor(Bot& bot, const engine::GameObject& tool, const glm::vec3& at) {
    const auto* box = tool.GetComponent<engine::BoxCollider2D>();
    const glm::vec3 head = box ? box->offset * tool.transform().localScale() : glm::vec3(0.0f);
    const ItemsWorking* work = WorkOf(tool);
    if (work && work->MyTool == MyTool::Brush) {
        // The brush sits under the finger, and only inside its band.
        glm::vec3 p = at - head;
        // The 0.05 at either end keeps the finger strictly inside the band. Dirt beyond it is
        // rubbed from the nearest height allowed.
        p.y = std::clamp(p.y, DragItem::kBrushLow + 0.05f, DragItem::kBrushHigh - 0.05f);
        return bot.view().ScreenOf(p);
    }
    return bot.view().ScreenOf(at - head - glm::vec3(0.0f, DragItem::kAboveFinger, 0.0f));
}

BotTask WashingPlayer::PickTool(Bot& bot, WashingSceneManager& bay, engine::GameObject& card, bool* picked) {
    *picked = false;
    bot.SetStep("holding the card of " + card.name() + " until the tool comes loose");
    auto* rt = card.GetComponent<engine::RectTransform>();
    if (!rt) co_return;
    bot.hands().Press(rt->screenCenter());
    *picked = co_await bot.Until(
        [&] {
            // The bay having a selected tool is not enough; the tool must also be switched on
            // before the pick counts.
            const engine::GameObject* tool = bay._selectedTool.get();
            return tool && tool->activeSelf();
        },
        kWashingPickPatience);
    // Let go: the tool waits on its hook until the finger comes down on the vehicle.
    bot.hands().Release();
    co_await bot.Frames(2);
}

BotTask WashingPlayer::StrokeInTheAir(Bot& bot, WashingSceneManager&, engine::GameObject& tool) {
    bot.SetStep("rubbing " + tool.name() + " beside the vehicle");
    const glm::vec2 size = bot.view().screenSize();
    // The start lies in a strip near one side: on a screen of 1000 by 500, x is between 50 and 200
    // and y between 100 and 250. The slide then changes y by 50.
    const glm::vec2 from = bot.mistakes().PointIn({0.05f * size.x, 0.2f * size.y}, {0.2f * size.x, 0.5f * size.y});
    bot.hands().Press(from);
    co_await bot.hands().SlideTo(from + glm::vec2(0.0f, 0.1f * size.y), 0.4);
    bot.hands().Release();
    co_await bot.Frames(2);
}

BotTask WashingPlayer::Stroke(Bot& bot, WashingSceneManager& bay, engine::GameObject& tool) {
    std::vector<engine::GameObject*> pieces = Dirt(bay, tool);
    if (pieces.empty()) co_return;
    const ItemsWorking* work = WorkOf(tool);
    const double rest = work && Fades(work->MyTool) ? kRubSeconds : kTouchSeconds;
    bot.SetStep("rubbing " + tool.name() + " over the dirt");
    glm::vec2 at = FingerFor(bot, tool, pieces.front()->transform().position());
    bot.hands().Press(at);
    co_await bot.Frames(1);
    for (engine::GameObject* piece : pieces) {
        // The tool can go inactive partway through, when its job is done; the remaining pieces
        // then need no visit.
        if (!tool.activeSelf()) break;
        const glm::vec2 next = FingerFor(bot, tool, piece->transform().position());
        co_await bot.hands().SlideTo(next, 0.2);
        at = next;
        // Small circles on the spot, as a rubbing hand makes.
        const double until = bot.Now() + rest;
        while (bot.Now() < until && tool.activeSelf()) {
            // The angle comes from the clock and not from a step count, so the pace does not
            // depend on the frame rate: 18 radians a second is a little under three circles.
            const auto t = static_cast<float>(bot.Now()) * kCircleSpeed;
            co_await bot.hands().SlideTo(at + glm::vec2(std::sin(t), std::cos(t)) * kCircle, 1.0 / 60.0);
        }
    }
    bot.hands().Release();
    co_await bot.Frames(2);
}

BotTask WashingPlayer::FinishWithThePanel(Bot& bot, WashingSceneManager& bay) {
    bot.SetStep("waiting for the level-complete panel");
    if (!co_await bot.Until([&] { return SceneView::Shown(bay.LevelCompleted.get()); }, kWashingPanelPatience)) co_return;
    bot.Progressed();
    // Reported before the tap on Home, so the stage already counts if that tap takes the scene
    // away. If the panel never came, the return above leaves the stage unreported.
    bot.StageDone();
    co_await bot.Seconds(1.0);
    bot.SetStep("tapping on to the next vehicle");
    co_await TapObject(bot, bot.world().Find("Home"));
}

BotTask WashingPlayer::Play(Bot& bot) {
    co_await WaitForTheBay(bot);
    WashingSceneManager* bay = WashingSceneManager::Instance.get();
    if (!bay) co_return;
    // The card is asked for again each turn, so a pick that failed just comes round once more with
    // whatever card the bay then names.
    while (engine::GameObject* card = bay->CurrentButton()) {
        co_await Fidget(bot);
        if (bot.mistakes().Make(Slip::SkipButton) && bot.view().ButtonShowing(kSkipPicture)) {
            bot.SetStep("pressing Skip");
            co_await TapPicture(bot, kSkipPicture);
            // Skip ends the work on the tools, but the panel is still waited for below.
            break;
        }
        bool picked = false;
        co_await PickTool(bot, *bay, *card, &picked);
        engine::GameObject* tool = bay->_selectedTool.get();
        if (!picked || !tool) continue;
        if (bot.mistakes().Make(Slip::WrongDrop)) co_await StrokeInTheAir(bot, *bay, *tool);
        for (int stroke = 0; stroke < kStrokes && tool->activeSelf(); ++stroke) {
            co_await Stroke(bot, *bay, *tool);
            // The stroke can end before its last rubbing counts, so the tool gets up to a second
            // to go inactive before another stroke is made.
            co_await bot.Until([&] { return !tool->activeSelf(); }, kJobPatience);
        }
        if (!tool->activeSelf()) bot.Progressed();
        co_await bot.hands().Pause(0.2);
    }
    co_await FinishWithThePanel(bot, *bay);
}

BotTask WashingPlayer::GoHome(Bot& bot) {
    const WashingSceneManager* bay = WashingSceneManager::Instance.get();
    // On the panel the way home is its GoHome button, not the Home button that FinishWithThePanel
    // taps to go on. Anywhere else in the bay the base class's way is used.
    if (bay && SceneView::Shown(bay->LevelCompleted.get())) {
        bot.SetStep("going home from the level-complete panel");
        co_await TapObject(bot, bot.world().Find("GoHome"));
        co_return;
    }
    co_await StagePlayer::GoHome(bot);
}

}  // namespace autoplay
