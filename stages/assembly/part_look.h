#pragma once

#include "core/truck_assembly.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"
#include "engine/tween.h"

// What a part's place shows besides the part itself: `Missing` (the faint pulsing outline
// of the part still to come) until the part is on, `Assembled` (pieces that hang on the
// part, like the tow hook on its boom) from then on.
class PartLook : public engine::Component {
public:
    TruckAssembly part = TruckAssembly::FrontWheel;
    engine::Ref<engine::GameObject> Missing;
    engine::Ref<engine::GameObject> Assembled;
    // The outline breathes between these alphas, so the child sees where parts still go.
    float lowAlpha = 0.2f;
    float highAlpha = 0.6f;
    float pulseSeconds = 0.8f;
    // While another part is carried, the other empty places wait quietly at this alpha, so
    // the ghost of the carried part is the one thing on the vehicle that moves.
    float restingAlpha = 0.12f;

    // Which place is being aimed at: none (every empty place breathes), this one (its ghost
    // shows instead of the outline) or another one (this outline rests, dim and still).
    enum class Focus { None, This, Other };
    void SetFocus(Focus focus);

    void Start() override;

private:
    void Show(bool assembled);
    void Breathe();

    Focus focus_ = Focus::None;
    bool assembled_ = false;
    engine::Tween breath_;
};
