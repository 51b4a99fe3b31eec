// The shared tray as a scene builds it: rows of every length stand on whole cards in the
// window, short ones in its middle, and a child swipes a long one along card by card.

#include "scenes/pieces/tray_piece.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/game_object.h"
#include "engine/rect_transform.h"
#include "engine/world.h"
#include "scenes/pieces/ui_pieces.h"
#include "tests/support/harness.h"

namespace {

namespace ui = scenes::ui;
namespace tray = scenes::tray;

// A row length to build and where it should stand: in the middle, or starting one card gap from
// the window's left edge.
struct Row {
    std::size_t count;
    bool centred;  // stands in the middle of the window
};

TEST(TrayPiece, RowsStandOnWholeCardsShortOnesInTheMiddleOfTheWindow) {
    const Row rows[] = {{3, true}, {6, true}, {9, false}};
    harness::Harness h(1, {1920, 1080});
    auto& canvas = ui::MakeCanvas(h.world(), "Canvas", 0).gameObject();
    // Built for 9 cards, the longest row here. The opening sweep is switched off, so the cards are
    // measured at their starting position.
    const tray::Tray t = tray::BuildTray(h.world(), canvas, {.cards = 9, .sweepOnStart = false});
    // Indexed like rows: cards[k] belongs to rows[k].
    std::vector<std::vector<engine::RectTransform*>> cards;
    for (const Row& r : rows) {
        auto& row = ui::Fill(h.world(), "Row" + std::to_string(r.count), t.content->gameObject());
        // This reference is used only until the next emplace_back, which may move the vectors.
        auto& list = cards.emplace_back();
        for (std::size_t i = 0; i < r.count; ++i)
            list.push_back(tray::AddIconCard(h.world(), t, row.gameObject(), "Tray" + std::to_string(i), "", i, r.count)
                               .gameObject()
                               .GetComponent<engine::RectTransform>());
    }
    // A frame passes before rectangles are read, so they reflect the finished layout.
    h.Frames(1);
    const engine::Rect view = t.view->screenRect();
    for (std::size_t k = 0; k < std::size(rows); ++k) {
        SCOPED_TRACE(::testing::Message() << "a row of " << rows[k].count);
        float shown = 0;
        for (std::size_t i = 0; i < cards[k].size(); ++i) {
            const engine::Rect r = cards[k][i]->screenRect();
            // Half a pixel of slack absorbs rounding. A card must be wholly inside or wholly past
            // the right edge; one sticking out on the left fails both.
            const bool inside = r.min.x >= view.min.x - 0.5f && r.max().x <= view.max().x + 0.5f;
            const bool beyond = r.min.x >= view.max().x - 0.5f;
            EXPECT_TRUE(inside || beyond) << "card " << i << " is cut by the window's edge";
            EXPECT_GE(r.size.y, view.size.y - 0.5f) << "card " << i << " leaves the window's height unused";
            if (inside) shown += 1;
            if (i > 0) {
                EXPECT_NEAR(r.min.x - cards[k][i - 1]->screenRect().max().x, tray::kCardGap, 0.5f);
            }
        }
        // For a centred row the left margin must equal the right one; a long row leaves just one
        // gap.
        const float left = cards[k].front()->screenRect().min.x - view.min.x;
        if (rows[k].centred) {
            EXPECT_NEAR(left, view.max().x - cards[k].back()->screenRect().max().x, 0.5f) << "not in the middle";
        } else {
            EXPECT_NEAR(left, tray::kCardGap, 0.5f) << "does not start at the window's start";
        }
        // A long row shows only as many cards as the window holds, a shorter one shows them all.
        EXPECT_EQ(shown, float(std::min<std::size_t>(rows[k].count, tray::kCardsInView)));
    }
}

}  // namespace
