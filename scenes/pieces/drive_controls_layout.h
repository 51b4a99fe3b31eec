#pragma once

#include <glm/glm.hpp>

#include "scenes/pieces/ui_pieces.h"

// Where the missions' drive and work buttons sit, in canvas units: big round buttons in the
// bottom corners, in from the edges past the strip the system's edge gestures take, with a
// finger's width between neighbours. A phone is the tightest screen (a unit is 0.06 mm there,
// 0.085 mm on a small 4:3 tablet), so the figures hold on every device.
namespace scenes::drive_ui {

inline constexpr float kButton = 190.0f;  // 11 mm on a phone, 16 mm on a small tablet
inline constexpr float kEdgeInset = 135.0f;  // 8 mm on a phone
inline constexpr float kGap = 60.0f;  // 5 mm on a small tablet
inline constexpr float kFirst = kEdgeInset + kButton / 2;
inline constexpr float kPitch = kButton + kGap;
inline constexpr glm::vec2 kSize{kButton, kButton};
inline constexpr ui::Anchor kBottomLeft{{0, 0}, {0.5f, 0.5f}};
inline constexpr ui::Anchor kBottomRight{{1, 0}, {0.5f, 0.5f}};

// The centre of the n-th button along the bottom edge from the bottom-left (bottom-right)
// corner, 0 in the corner; row 1 stands on top of row 0.
constexpr glm::vec2 FromLeft(int n, int row = 0) {
    return {kFirst + static_cast<float>(n) * kPitch, kFirst + static_cast<float>(row) * kPitch};
}
constexpr glm::vec2 FromRight(int n, int row = 0) {
    return {-(kFirst + static_cast<float>(n) * kPitch), kFirst + static_cast<float>(row) * kPitch};
}

}  // namespace scenes::drive_ui
