#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/ref.h"

// The two-button mute toggle of the menus. Muting only sets the master volume, so
// everything keeps running and is heard again the moment sound comes back on.
class SOUNDBTN : public engine::Component {
public:
    // 2 at start-up, 1 after SoundOn, 0 after SoundOff; never stored.
    static int val;
    static void ResetForTests();

    engine::Ref<engine::GameObject> soundOnBtn;
    engine::Ref<engine::GameObject> soundOffBtn;

    void Start() override;
    void SoundOff();
    void SoundOn();

private:
    void ShowOn(bool on);
};
