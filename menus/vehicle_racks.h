#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/component.h"
#include "engine/edge_clearance.h"
#include "engine/rect_transform.h"
#include "engine/ref.h"

// Fits the vehicle selection's two card racks and its Home button to the screen. A rack is
// drawn for a screen of the design's height; a taller screen grows it, so its cards get
// bigger and further apart for small fingers, and a wider one moves the racks out towards
// its edges. Home stands under the stage where the screen has the height for it, else
// beside the caption, between it and the left rack: never on a card. Laid out again
// whenever the screen changes shape or density.
class VehicleRacks : public engine::Component {
public:
    static constexpr float kDesignWidth = 1920.0f;
    static constexpr float kDesignHeight = 1080.0f;
    // Beyond this the racks would crowd the stage sideways; a taller screen only spaces them.
    static constexpr float kMostGrowth = 1.25f;
    // How far a wide screen moves each rack out; further, they would stand apart from the stage.
    static constexpr float kMostSlide = 120.0f;
    // Under the stage, Home keeps this much clear of the caption plate (not a target).
    static constexpr float kClearOfStage = 20.0f;

    // Left rack first; each hangs its cards around its centre.
    std::array<engine::Ref<engine::RectTransform>, 2> racks;
    // Half the width of a rack's cards, in the rack's own units.
    float cardHalfWidth = 0.0f;
    // Anchored at the canvas's bottom centre.
    engine::Ref<engine::EdgeClearance> home;
    // Under the stage: Home's least position from its anchor.
    glm::vec2 homeBelow{0.0f};
    // Beside the stage: the height of Home's centre, design units from the design area's top.
    float homeBesideY = 0.0f;
    // Where the stage comes to rest, design units: the caption plate's left end and the
    // stage's lowest edge.
    float captionLeft = 0.0f;
    float stageBottom = 0.0f;

    // How much the racks grow on a canvas this many units high.
    static float Growth(float canvasHeight);
    // How far each rack moves out on a canvas this many units wide.
    static float Slide(float canvasWidth);

    void Awake() override;
    void Update() override;
    void CheckWiring(engine::WiringCheck& check) const override;
    void Apply();

    bool homeBelowStage() const { return homeBelowStage_; }

private:
    bool RoomBelowStage(glm::vec2 canvas, float pixelsPerUnit) const;
    void PlaceHome(glm::vec2 canvas, float pixelsPerUnit, float growth, float slide);

    bool captured_ = false;
    std::array<float, 2> builtX_{};
    glm::ivec2 appliedScreen_{-1};
    float appliedDpi_ = -1.0f;
    bool homeBelowStage_ = false;
};
