/*
 * Builds a sideways-scrolling card tray and works out where its cards stand. BuildTray makes the
 * board, then the clipping window inside its frame, then the strip that the scroll moves, and
 * returns handles to them along with the card size, gap and window size. CardAt reads those
 * measures, and AddCard and AddIconCard place cards through it, so the tray has to be built before
 * its cards.
 */
#include "scenes/pieces/tray_piece.h"

#include <algorithm>

#include "core/horizontal_normalized_right.h"
#include "core/tray_snap.h"
#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/rect_mask_2d.h"
#include "engine/rect_transform.h"
#include "engine/scroll_rect.h"
#include "scenes/pieces/ui_pieces.h"

namespace scenes::tray {

namespace {

constexpr const char* kCardSprite = "stage/tray_card.svg";
// Bottom-left anchor with a central pivot, so the centre CardAt returns serves as the card's
// position unchanged.
constexpr ui::Anchor kOnTheStrip{{0, 0}, {0.5f, 0.5f}};

// One gap leads the row and one follows each card: six cards of 190 with gaps of 50 take 6 * 240 +
// 50 = 1490.
float RowWidth(std::size_t count, glm::vec2 card, float gap) { return static_cast<float>(count) * (card.x + gap) + gap; }

}  // namespace

glm::vec2 Tray::CardAt(std::size_t index, std::size_t count) const {
    // A longer row starts at the strip's start, so its cards meet the stops a swipe settles on.
    const float room = std::max(viewSize.x - RowWidth(count, cardSize, cardGap), 0.0f);
    // In a 1490-wide window four such cards take 1010, so room is 480 and the first centre is 240
    // + 50 + 95 = 385.
    const float firstX = room / 2 + cardGap + cardSize.x / 2;
    return {firstX + static_cast<float>(index) * (cardSize.x + cardGap), viewSize.y / 2};
}

Tray BuildTray(engine::World& w, engine::GameObject& canvas, const TraySpec& spec) {
    Tray t;
    t.cardSize = spec.cardSize;
    t.cardGap = spec.cardGap;
    t.viewSize = {RowWidth(spec.cardsInView, spec.cardSize, spec.cardGap), spec.cardSize.y * spec.cardGrowth};
    t.board = &ui::MakeImage(w, spec.name, canvas, spec.sprite, kTrayAt, t.viewSize + 2.0f * kFrame,
                             ui::kBottomCentre);
    t.board->preserveAspect = false;

    t.view = &ui::Fill(w, "TrayView", t.board->gameObject());
    t.view->Stretch(kFrame, kFrame);
    engine::GameObject& view = t.view->gameObject();
    view.AddComponent<engine::RectMask2D>();
    // Clear, but it catches the finger between the cards, so a swipe there scrolls too.
    view.AddComponent<engine::Image>().color = engine::Color::Clear();
    t.scroll = &view.AddComponent<engine::ScrollRect>();
    t.scroll->vertical = false;
    t.scroll->viewport = *t.view;
    view.AddComponent<TraySnap>().pitch = spec.cardSize.x + spec.cardGap;
    if (spec.sweepOnStart) view.AddComponent<HorizontalNormalizedRight>();

    // The strip is at least as wide as the window, so a short row leaves nothing to scroll. Eight
    // default cards make 1970, two pitches of 240 more than the window, so the strip's end is a
    // whole-card stop too.
    t.contentWidth = std::max(RowWidth(spec.cards, spec.cardSize, spec.cardGap), t.viewSize.x);
    t.content = &ui::Rect(w, "TrayContent", view, {0, 0}, {t.contentWidth, t.viewSize.y}, ui::kBottomLeft);
    t.scroll->content = *t.content;
    return t;
}

engine::Button& AddCard(engine::World& w, const Tray& tray, engine::GameObject& row, const std::string& name,
                        const std::string& sprite, std::size_t index, std::size_t count) {
    return ui::MakeButton(w, name, row, sprite, tray.CardAt(index, count), tray.cardSize, kOnTheStrip);
}

engine::Button& AddIconCard(engine::World& w, const Tray& tray, engine::GameObject& row, const std::string& name,
                            const std::string& icon, std::size_t index, std::size_t count) {
    engine::Button& card = AddCard(w, tray, row, name, kCardSprite, index, count);
    card.gameObject().GetComponent<engine::Image>()->preserveAspect = false;
    // A card of another size carries its picture in the same proportion.
    const glm::vec2 share = tray.cardSize / kCardSize;
    // The smaller ratio keeps the picture inside the card both ways: a 95 by 200 card gives 0.5,
    // so a 73 by 66 picture.
    const float scale = std::min(share.x, share.y);
    auto& picture = ui::MakeImage(w, "Icon", card.gameObject(), icon, kIconAt * share.y, kIconSize * scale);
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    return card;
}

}  // namespace scenes::tray
