#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_registry.h"
#include "engine/time.h"

namespace engine {

class GameObject;
class Component;
class Camera;
class TweenManager;
class Renderer;
class Physics;
class TouchDispatcher;
class EventSystem;
class Audio;
class Settings;
class Device;
class RoutineScheduler;

// One running game: the objects of the current scene and the kept ones, the clocks,
// input, and every engine service. Nothing in the engine is global; everything hangs
// off a World. Step() runs one frame in the order of docs/architecture.md.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // --- objects ---
    GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Deferred to the end of the frame; the object and its children stop updating now.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // The object (with its children) survives scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // First object with this name, active ones only unless asked.
    GameObject* Find(const std::string& name, bool includeInactive = false) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    template <class T>
    T* FindComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // Goes up whenever an object is switched on or off or moves to another parent, so an
    // object's memo of whether it is active in the hierarchy knows when it is stale.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void HierarchyChanged() { ++hierarchyVersion_; }
    // What every component of every object (hidden ones too) says is missing in its wiring.
    std::vector<std::string> WiringWarnings() const;

    // --- scenes ---
    SceneRegistry& scenes() { return scenes_; }
    // Deferred to the end of the frame; an unknown name is logged and nothing changes.
    bool LoadScene(const std::string& name);
    // Builds a scene at once (start-up and tests); false for an unknown name. Asked from
    // inside a frame it waits for the frame's end like LoadScene.
    bool LoadSceneNow(const std::string& name);
    const std::string& currentScene() const { return currentScene_; }
    const std::string& pendingScene() const { return pendingScene_; }
    using SceneLoadedListener = std::function<void(const std::string&)>;
    // Runs after every scene load, once the new scene's objects are awake.
    int AddSceneLoadedListener(SceneLoadedListener listener);
    void RemoveSceneLoadedListener(int id);
    int sceneLoadCount() const { return sceneLoadCount_; }
    // Requests for scenes that are not registered: how many came, and the last name asked
    // for. The game carries on in its scene; tools watching a run (autoplay) read these.
    int refusedSceneCount() const { return refusedSceneCount_; }
    const std::string& lastRefusedScene() const { return lastRefusedScene_; }

    // --- the frame ---
    void Step(float deltaSeconds);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    Log& log() { return log_; }
    Input& input() { return input_; }

    // --- services ---
    TweenManager& tweens() { return *tweens_; }
    RoutineScheduler& routines() { return *routines_; }
    Physics& physics() { return *physics_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    const EventSystem& eventSystem() const { return *eventSystem_; }
    TouchDispatcher& touchDispatcher() { return *touches_; }
    Audio& audio() { return *audio_; }
    Settings& settings() { return *settings_; }
    Device& device() { return *device_; }
    // Optional: a world without a renderer simply draws nothing.
    Renderer* renderer() const { return renderer_.get(); }
    void SetRenderer(std::unique_ptr<Renderer> renderer);

    Camera* mainCamera() const;
    // The main camera is the first registered one still alive; SetMainCamera moves one first.
    void SetMainCamera(Camera* camera);
    void AddCamera(Camera* camera);

    // Screen size in pixels (the window, or the headless target).
    glm::ivec2 screenSize() const { return screenSize_; }
    void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }

    bool quitRequested() const { return quit_; }
    void Quit() { quit_ = true; }

    // --- used by GameObject and Component ---
    void OnAttached(Component& component);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void OnComponentEnabledChanged(Component& component, bool nowEnabled);
    bool building() const { return building_; }

private:
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void ActivateTree(GameObject& object, bool nowActive);
    void AwakeAll();
    void RunPendingStarts();
    // The update passes, in the order a frame runs them.
    enum class Pass : std::uint8_t { FixedUpdate, Update, LateUpdate };
    static constexpr int kPasses = 3;
    template <class Fn>
    void ForEachLiveComponent(Pass pass, Fn&& fn);
    std::vector<Component*>& Callees(Pass pass);
    void StructureChanged() { ++structureVersion_; }
    void FlushDestroys();
    void MarkDestroyed(GameObject& object);
    void DoLoadScene(const std::string& name);
    void RefuseScene(const std::string& name);

    Time time_;
    double fixedAccumulator_ = 0.0;
    Random random_;
    Log log_;
    Input input_;
    SceneRegistry scenes_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Physics> physics_;
    std::unique_ptr<TouchDispatcher> touches_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Device> device_;
    std::unique_ptr<Renderer> renderer_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::uint64_t hierarchyVersion_ = 1;
    // Per pass, the components that may do something in it, in object and component order:
    // rebuilt when an object or component comes or goes, or one turns out to be idle.
    std::uint64_t structureVersion_ = 1;
    std::vector<Component*> callees_[kPasses];
    std::uint64_t calleesVersion_[kPasses] = {};
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<GameObject>> pendingDestroyObjects_;
    std::vector<Ref<Component>> pendingDestroyComponents_;
    std::string currentScene_;
    std::string pendingScene_;
    struct Listener {
        int id;
        SceneLoadedListener fn;
    };
    std::vector<Listener> sceneLoaded_;
    int nextListener_ = 1;
    int sceneLoadCount_ = 0;
    int refusedSceneCount_ = 0;
    std::string lastRefusedScene_;
    bool building_ = false;
    bool busy_ = false;  // in a frame or a load: objects must not be freed under it
    bool quit_ = false;
    glm::ivec2 screenSize_{1280, 720};
    std::vector<Ref<Camera>> cameras_;
};

}  // namespace engine

#include "engine/world_inl.h"
