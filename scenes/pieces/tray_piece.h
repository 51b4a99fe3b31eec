#pragma once

#include <cstddef>
#include <string>

#include <glm/glm.hpp>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class World;
}  // namespace engine

// The wooden tray along the bottom of a stage: a board with a window that scrolls sideways
// and holds one card per thing a child picks up (a part, a tool, a piece of clothing).
//
//   "Tray"            the board (its name is a parameter: the dress-up names it after
//                     the drag controller it carries)
//     "TrayView"      the window: clips the cards, scrolls, catches a swipe between cards
//       "TrayContent" the strip the cards stand on, moved by the scroll
//         "Tray<Name>" the cards, or rows of them the scene switches between
//
// Sizes are in canvas units of the 1920x1080 design. A card is a fingertip on every screen
// a child plays on (15 mm a side on the 8-inch tablet, where a unit is smallest at about
// 0.085 mm; 9 mm on a phone) with 4 mm between two cards, and the window shows whole cards
// only: six, a gap at either end. A swipe settles on a whole card, so no card rests cut in
// two by the window's edge.
namespace scenes::tray {

inline constexpr glm::vec2 kCardSize{190, 200};
inline constexpr float kCardGap = 50.0f;
inline constexpr float kCardPitch = kCardSize.x + kCardGap;
inline constexpr int kCardsInView = 6;
// The board's frame around the window; cards take the window's whole height.
inline constexpr glm::vec2 kFrame{26, 22};
inline constexpr glm::vec2 kViewSize{kCardsInView * kCardPitch + kCardGap, kCardSize.y};
inline constexpr glm::vec2 kTraySize = kViewSize + 2.0f * kFrame;
// From the bottom middle of the canvas.
inline constexpr glm::vec2 kTrayAt{0, 12};
// A part or tool drawn on a plain card: inside the card's white panel, which sits a little
// above the card's middle.
inline constexpr glm::vec2 kIconSize{146, 132};
inline constexpr glm::vec2 kIconAt{0, 5};

struct TraySpec {
    std::string name = "Tray";
    // The longest row of cards the tray holds; the strip is made that long.
    std::size_t cards = 0;
    // Once the loading cover is gone the tray runs to its end and back, showing what it holds.
    bool sweepOnStart = true;
    std::string sprite = "stage/tray.svg";
    // A tray of another make: its cards, the gap between them and how many the window shows.
    glm::vec2 cardSize = kCardSize;
    float cardGap = kCardGap;
    std::size_t cardsInView = kCardsInView;
    // The most a card grows (a stage enlarging its current card): the window is that much
    // taller, so the grown card is not cut by it.
    float cardGrowth = 1.0f;
};

struct Tray {
    engine::Image* board = nullptr;
    engine::RectTransform* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    float contentWidth = 0.0f;
    glm::vec2 cardSize = kCardSize;
    float cardGap = kCardGap;
    glm::vec2 viewSize = kViewSize;

    // The centre of card `index` of a row of `count`, in the strip's space: a row shorter
    // than the window stands in the middle of the window at the strip's start, a longer one
    // from the start on. (A scene that switches between rows of different lengths keeps the
    // strip as long as the row it shows, or a short row can be swiped out of sight.)
    glm::vec2 CardAt(std::size_t index, std::size_t count) const;
};

// The board hanging from the bottom middle of `canvas`, with its window, scroll and strip.
Tray BuildTray(engine::World& w, engine::GameObject& canvas, const TraySpec& spec);

// A card button named `name` showing `sprite`, at its place in a row of `count` under `row`
// (the strip, or a row made on it).
engine::Button& AddCard(engine::World& w, const Tray& tray, engine::GameObject& row, const std::string& name,
                        const std::string& sprite, std::size_t index, std::size_t count);

// A plain card with a picture on it; the picture is the card's first child and does not
// catch touches, so the whole card answers.
engine::Button& AddIconCard(engine::World& w, const Tray& tray, engine::GameObject& row, const std::string& name,
                            const std::string& icon, std::size_t index, std::size_t count);

}  // namespace scenes::tray
