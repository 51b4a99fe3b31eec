/*
 * Keeps the current run's choices in static members and turns the selected vehicle id into a
 * mission scene, an analytics name or a fueling kind by a lookup in VehicleCatalogue. SwitchLevel
 * passes the scene name to the loader hook, which has to be set beforehand for anything to load.
 */
#include "core/singleton.h"

#include <cstdio>
#include <utility>

#include "core/vehicle_catalogue.h"
#include "engine/event_system.h"
#include "engine/world.h"

namespace {

Singleton::SceneLoader& Loader() {
    // Built on first use, so a hook can be set even while other static objects are still being
    // initialised.
    static Singleton::SceneLoader loader;
    return loader;
}

Singleton::LogSink& Sink() {
    static Singleton::LogSink sink;
    return sink;
}

}  // namespace

bool Singleton::isSelected = false;
int Singleton::SelectedLevel = 0;
::Level Singleton::Level;
int Singleton::SelectedCH = 0;

void Singleton::SetSceneLoader(SceneLoader loader) { Loader() = std::move(loader); }
void Singleton::SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void Singleton::WriteLog(const std::string& line) {
    if (Sink())
        Sink()(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}

void Singleton::SwitchLevel() {
    const VehicleEntry* v = VehicleCatalogue::Find(SelectedLevel);
    if (!v) return;
    std::string scene(v->missionScene);
    if (!Loader()) {
        WriteLog("No scene loader is set; cannot load \"" + scene + "\"");
        return;
    }
    Loader()(scene);
}

std::string Singleton::GetLevelNumber() {
    const VehicleEntry* v = VehicleCatalogue::Find(SelectedLevel);
    if (!v) return {};
    std::string name(v->analyticsName);
    WriteLog(name);
    return name;
}

Vehicles Singleton::SelectVehicle() {
    const VehicleEntry* v = VehicleCatalogue::Find(SelectedLevel);
    // Both an unknown id and an entry without a fueling kind end here, so the optional is not read
    // while empty.
    if (!v || !v->fuelingKind) return Vehicles::Truck1;
    return *v->fuelingKind;
}

bool Singleton::IsPointerOverUIObject(engine::World& world) {
    const engine::Touch* touch = world.input().primaryTouch();
    return touch && !world.eventSystem().RaycastAll(touch->position).empty();
}
