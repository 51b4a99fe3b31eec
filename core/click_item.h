#pragma once

#include "engine/component.h"

// A scene object that reacts to a single tap on its touch area. What a tap does belongs
// to the scene: its controller registers the action of each value in the scene's
// ClickActions, and a value whose controller is gone does nothing.
class ClickItem : public engine::Component {
public:
    enum class Buttons {
        ControlPanel = 0,
        Water = 1,
        FillWater = 2,
        Petrol = 3,
        Boy = 4,
        Girl = 5,
        cap1 = 6,
        cap2 = 7,
        cap3 = 8,
        dress1 = 9,
        dress2 = 10,
        dress3 = 11,
        Door = 12,
        WaterScene = 13,
        CarDoor = 14,
        waterpump = 15,
        indoorScene = 16,
    };

    Buttons button = Buttons::ControlPanel;
    bool showVideoAd = false;

    ClickItem() = default;
    explicit ClickItem(Buttons which) : button(which) {}

    // Only the first finger counts in a scene with tap targets: a second one would start
    // taps and drags of its own.
    void Start() override;
    void OnTouchDown(const engine::Touch& touch) override;

    // For a user-interface button: the fueling controller's FillWater(this), without the
    // lever's sound.
    void FillWater();

    // Switches every collider of the object on or off; targets that react once switch
    // theirs off.
    void SetTouchAreaEnabled(bool on);

private:
    // The door into the burning building needs no controller: it goes inside by itself.
    void EnterIndoorScene();
};
