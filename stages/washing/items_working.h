#pragma once

#include "core/my_tool.h"
#include "engine/collider.h"
#include "engine/component.h"

class Item;

// On every washing tool: works on the dirt pieces its trigger touches, counts the pieces it
// has finished and ends its job when the count reaches the size of its dirt group.
class ItemsWorking : public engine::Component {
public:
    // The tool animator's switch, also set by the washing scene manager.
    static constexpr const char* kOn = "on";
    static constexpr float kLeafFlyToX = -14.03f;
    static constexpr float kLeafFlySeconds = 3.0f;
    static constexpr float kSoapGrowSeconds = 0.5f;
    static constexpr float kScrubSeconds = 0.5f;
    static constexpr float kWipeSeconds = 0.2f;
    static constexpr float kPaintStep = 0.03f;
    static constexpr float kDustStep = 0.01f;
    static constexpr float kWaxStep = 0.05f;
    static constexpr float kBuffStep = 0.04f;
    // Below this a fading spot is gone from sight; washed dust stays at this opacity.
    static constexpr float kGoneAlpha = 0.2f;
    static constexpr float kWashedAlpha = 0.6f;

    ::MyTool MyTool = ::MyTool::Brush;
    int levelcompletecount = 0;

    ItemsWorking() = default;
    explicit ItemsWorking(::MyTool tool) : MyTool(tool) {}

    void OnEnable() override;
    void OnTriggerEnter2D(engine::Collider& other) override;
    void OnTriggerStay2D(engine::Collider& other) override;
    void OnTriggerExit2D(engine::Collider& other) override;

private:
    void LaySoap(engine::GameObject& spot);
    void BlowLeaf(engine::GameObject& leaf);
    void ScrubSoap(engine::GameObject& spot);
    void WipeDust(engine::GameObject& dust);
    void FadeAway(engine::GameObject& spot, float step, int total);
    void WashDust(engine::GameObject& dust, float step, int total);
    void LayWax(engine::GameObject& spot, float step, int total);
    void SetOn(bool on);
    void Progress(int total);
    void Complete();
    void CountOne(int total, bool completeAtLeast);

    bool subscribed_ = false;
};
