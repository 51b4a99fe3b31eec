/*
 * Builds the corner buttons and the progress bar of the stage interface, placed from the screen's
 * corners and top middle by the constants in the header. Clicks and progress are left to the
 * caller, which gets the button or slider back to wire up.
 */
#include "scenes/pieces/stage_interface_piece.h"

#include "engine/edge_clearance.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/world.h"

namespace scenes::stage_ui {

namespace {

// The fill's edge inside the frame's rim.
constexpr glm::vec2 kBarFillInset{23, 21};

}  // namespace

engine::Button& CornerButton(engine::World& w, engine::GameObject& canvas, const std::string& name,
                             const std::string& sprite, CornerSlot slot, engine::Button* nearer) {
    // The right corner needs its own anchor as well as its own offset; both left slots share one
    // anchor and differ only in x, 110 against 290.
    const bool right = slot == CornerSlot::TopRight;
    const glm::vec2 at = right ? kSkipAt : slot == CornerSlot::TopLeft ? kBackAt : kHomeAt;
    auto& button = ui::MakeButton(w, name, canvas, sprite, at, kButtonSize, right ? kTopRightCorner : kTopLeftCorner);
    // The neighbour must exist already, which is why BuildButtons makes Back before Home. Without
    // one, beside is null.
    engine::EdgeClearance* beside = nearer ? nearer->gameObject().GetComponent<engine::EdgeClearance>() : nullptr;
    ui::ClearOfEdges(button.gameObject(), beside);
    return button;
}

engine::Slider& BuildBar(engine::World& w, engine::GameObject& canvas, const std::string& name, glm::vec2 at) {
    auto& frame = ui::MakeImage(w, name, canvas, "ui/loading_bar_frame.svg", at, kBarSize, kTopMiddle);
    frame.raycastTarget = false;
    auto& area = ui::Fill(w, "FillArea", frame.gameObject());
    // Leaves 714 x 42 of the 760 x 84 frame for the fill.
    area.Stretch(kBarFillInset, kBarFillInset);
    auto& fill = ui::Fill(w, "Fill", area.gameObject());
    auto& fillImage = fill.gameObject().AddComponent<engine::Image>();
    fillImage.sprite = "ui/loading_bar_fill.svg";
    fillImage.raycastTarget = false;
    auto& bar = frame.gameObject().AddComponent<engine::Slider>();
    bar.fillRect = fill;
    bar.interactable = false;
    return bar;
}

}  // namespace scenes::stage_ui
