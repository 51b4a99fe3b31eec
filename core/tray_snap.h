#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/scroll_rect.h"

// On a sideways tray's scroll view: once a swipe has let go and the glide has slowed, the
// tray settles on a whole card in the way it was going, so no card rests half under the
// tray's edge as a sliver too thin for a finger. Stops sit `pitch` canvas units apart from
// the tray's start, and at its end.
class TraySnap : public engine::Component {
public:
    float pitch = 0.0f;
    // Below this glide (canvas units per second) the tray stops gliding and settles.
    static constexpr float kSettleSpeed = 400.0f;
    // Share of the way to the stop covered per second (an ease-out of about a fifth of a second).
    static constexpr float kPull = 14.0f;

    void Awake() override;
    void LateUpdate() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    // The stop a tray let go at content position x settles on: the nearest, unless that would
    // take it back to where the swipe began (fromX) or further, then the next one the way it
    // went. Positions run from 0 at the tray's start down to minX at its end.
    static float StopFor(float x, float fromX, float minX, float pitch);

private:
    engine::Ref<engine::ScrollRect> view_;
    bool wasDragging_ = false;
    bool settling_ = false;
    float dragStartX_ = 0.0f;
};
