#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/button.h"
#include "engine/slider.h"
#include "scenes/pieces/ui_pieces.h"
#include "scenes/pieces/world_pieces.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// The interface every stage and mission shows the same way: Back and Home in the top left
// corner, Skip in the top right, the progress bar at the top in the middle.
namespace scenes::stage_ui {

// A child's fingertip on an 8-inch 4:3 tablet, where a canvas unit is smallest.
inline constexpr glm::vec2 kButtonSize{184.0f, 184.0f};
inline constexpr ui::Anchor kTopLeftCorner{{0, 1}, {0.5f, 0.5f}};
inline constexpr ui::Anchor kTopRightCorner{{1, 1}, {0.5f, 0.5f}};
inline constexpr ui::Anchor kTopMiddle{{0.5f, 1}, {0.5f, 0.5f}};
inline constexpr glm::vec2 kBackAt{110, -110};
inline constexpr glm::vec2 kHomeAt{290, -110};
inline constexpr glm::vec2 kSkipAt{-110, -110};
inline constexpr glm::vec2 kBarAt{0, -110};
inline constexpr glm::vec2 kBarSize{760, 84};

// The loading bar's frame and fill as a slider hanging from the top middle of `canvas`,
// `at` from there; a finger on it does not push it along.
engine::Slider& BuildBar(engine::World& w, engine::GameObject& canvas, const std::string& name = "ProgressBar",
                         glm::vec2 at = kBarAt);

// The places a corner button takes: the top left corner, beside it, and the top right corner.
enum class CornerSlot { TopLeft, BesideTopLeft, TopRight };

// A stage-sized button `name` showing `sprite` in `slot`, kept clear of the screen's edges
// and, beside the corner, a finger's gap from `nearer` (the button in the corner).
engine::Button& CornerButton(engine::World& w, engine::GameObject& canvas, const std::string& name,
                             const std::string& sprite, CornerSlot slot, engine::Button* nearer = nullptr);

// "BackButton", "HomeButton" and "SkipButton" calling `target`'s operations; gives Skip.
template <class T>
engine::Button& BuildButtons(engine::World& w, engine::GameObject& canvas, T& target, void (T::*back)(),
                             void (T::*home)(), void (T::*skip)()) {
    auto& b = CornerButton(w, canvas, "BackButton", "ui/button_back.svg", CornerSlot::TopLeft);
    pieces::OnClick(b, target, back);
    auto& h = CornerButton(w, canvas, "HomeButton", "ui/button_home.svg", CornerSlot::BesideTopLeft, &b);
    pieces::OnClick(h, target, home);
    auto& s = CornerButton(w, canvas, "SkipButton", "ui/button_skip.svg", CornerSlot::TopRight);
    pieces::OnClick(s, target, skip);
    return s;
}

}  // namespace scenes::stage_ui
