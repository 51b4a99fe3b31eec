#pragma once

#include <list>
#include <vector>

#include "core/audio_manager.h"
#include "core/my_tool.h"
#include "core/vehicles.h"
#include "engine/canvas.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/image.h"
#include "engine/particle_system.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/slider.h"
#include "stages/washing/washing_items.h"

// The washing scene's controller: shows the vehicle of the run under its dirt, hands out
// the tools in tray order (only the current one enlarged and usable), fills the bar as the
// dirt goes, lays soap and wax when their tools come up, and opens the level-complete panel
// after the last tool. Also owns Skip, Back and Home.
class WashingSceneManager : public engine::Component {
public:
    using Object = engine::Ref<engine::GameObject>;
    using Clip = AudioManager::Clip;

    // Dirt groups of a vehicle, by index.
    static constexpr int kSoapGroup = 0;
    static constexpr int kLeafGroup = 1;
    static constexpr int kDustGroup = 2;
    static constexpr int kPaintGroup = 3;
    static constexpr int kRinseGroup = 4;
    static constexpr int kWaxGroup = 5;
    static constexpr int kGroupCount = 6;

    static constexpr float kMusicVolume = 0.2f;
    static constexpr float kCompletedVolume = 0.5f;
    static constexpr float kGrow = 0.266f;
    static constexpr float kGrowSmall = 0.2f;
    static constexpr float kBarStep = 0.01f;
    static constexpr float kBarHideDelay = 1.0f;
    static constexpr float kIndicatorDelay = 1.0f;
    static constexpr float kIndicatorSeconds = 1.0f;
    static constexpr float kRinseSeconds = 1.0f;
    static constexpr float kAdDelay = 1.0f;
    static constexpr float kFinishDelay = 3.0f;
    static constexpr int kFinishedCanvasOrder = 100;

    static engine::Ref<WashingSceneManager> Instance;

    // The kind of vehicle washed for a vehicle id; kind 0 for an id outside 0 to 9.
    static Vehicles VehicleKindOf(int vehicleId);

    Object Truck1, Truck2, Truck3, TowTruck, Helicopter, Ship, Boat;
    Object TruckSoap, TowTruckSoap, HeliSoap, ShipSoap, BoatSoap;
    std::vector<Object> TruckItems, TowTruckItems, HeliItems, ShipItems, BoatItems;
    Object PaintGun, Buff, Blur, Sponge, Cream, Brush, WaterGun;
    Vehicles Vehicle = Vehicles::Truck1;
    std::vector<Object> SelectedVehiclesItems;
    Object _selectedTool;
    int LeafCount = 0, PaintCount = 0, DustCount = 0, SoapCount = 0, WaxCount = 0;
    std::vector<Object> ScrollViewItems;
    std::list<Object> sequence;
    engine::Ref<engine::Slider> Progresbar;
    engine::Ref<engine::Image> barIcon;
    engine::RoutineHandle progressbarroutine = 0;
    Object LevelCompleted;
    engine::Ref<engine::Canvas> UICanvas;
    engine::Ref<engine::ParticleSystem> Particle;
    Object paintSpray, waterSpray;
    Object SkipButton;
    Object Indicator;
    Object DragController;
    Clip Music1, BlurSound, paintSound, soap, wax, waterGun, buff;

    void Awake() override;
    void Start() override;
    void CheckWiring(engine::WiringCheck& check) const override;

    // Hides the tool in hand and makes the tool of `item` the one in hand; returns it.
    engine::GameObject* SetSelectedItem(WashingItems item);
    void ShowItemWorkingProgress(int total, int progress);

    void Skip();
    void Home();
    void Back();

    // The button of the tool to use now; null before the scene starts and after the last.
    engine::GameObject* CurrentButton() const { return current_.get(); }
    // A press on a tool that is not next: the current one waves to show which is.
    void PointAtCurrentTool();
    // What moves when a tray button answers a press: its picture (first child), else itself.
    static engine::Transform& PictureOf(engine::GameObject& button);
    // The working sound of a tool kind (none for the brush), and putting it and its spray away.
    Clip SoundOf(MyTool tool) const;
    void StopToolSound(MyTool tool);

private:
    void OnLoadingComplete();
    void SetUpVehicle();
    void OnWorking(MyTool tool, bool working);
    void OnJobDone();
    void Enlarge(engine::GameObject& button);
    void ShowGroup(int index);
    engine::Routine Rinse();
    engine::Routine FillBar(float target);
    engine::Routine ShowIndicator();
    engine::Routine Finish();
    void ReportUsers(const char* value) const;
    static engine::GameObject* ToolOf(const WashingSceneManager& m, MyTool tool);

    Object current_;
    bool finishing_ = false;
};
