/*
 * Owns the objects of a scene and drives them through their lifecycle and the frame. Attaching,
 * activating and enabling lead to Awake and OnEnable, while Start waits in a queue that Step and
 * scene loads empty. Destroy only marks and queues; FlushDestroys frees at the end of the frame,
 * so pointers held during a pass stay good. Whatever adds or frees components must call
 * StructureChanged, because the passes run over cached lists. busy_ is set while a frame, a load
 * or the teardown runs, and turns immediate scene loads into pending ones.
 */
#include "engine/world.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/device.h"
#include "engine/event_system.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/renderer.h"
#include "engine/routine_scheduler.h"
#include "engine/settings.h"
#include "engine/touch_dispatcher.h"
#include "engine/tween_manager.h"
#include "engine/wiring_check.h"

namespace engine {

namespace {
// Accumulated float deltas land a hair short of a whole fixed step; don't lose the step.
constexpr double kFixedSlack = 1e-7;
}  // namespace

World::World()
    : routines_(std::make_unique<RoutineScheduler>(*this)),
      tweens_(std::make_unique<TweenManager>(*this)),
      physics_(std::make_unique<Physics>(*this)),
      touches_(std::make_unique<TouchDispatcher>(*this)),
      eventSystem_(std::make_unique<EventSystem>(*this)),
      audio_(std::make_unique<Audio>(*this)),
      settings_(std::make_unique<Settings>(*this)),
      device_(std::make_unique<Device>(*this)) {
    // The closure reads the counter when it is called, so it gives the current frame rather than
    // the one at construction.
    log_.SetFrameSource([this] { return time_.frameCount; });
}

World::~World() {
    // Tear down objects while the services they talk to still exist.
    busy_ = true;
    // Everything is marked before the first hook runs, so Find no longer returns an object to a
    // hook during teardown.
    for (auto& o : objects_) MarkDestroyed(*o);
    for (auto& o : objects_) pendingDestroyObjects_.push_back(Ref<GameObject>(o.get()));
    FlushDestroys();
    objects_.clear();
    StructureChanged();
    // Goes after the objects, so their hooks can still reach the renderer.
    renderer_.reset();
}

void World::SetRenderer(std::unique_ptr<Renderer> renderer) { renderer_ = std::move(renderer); }

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
    // The vector holds pointers, so the returned reference survives its growth.
    objects_.push_back(std::make_unique<GameObject>(*this, name));
    StructureChanged();
    GameObject& o = *objects_.back();
    if (parent) o.transform().SetParent(&parent->transform(), false);
    return o;
}

// Flags the whole subtree at once, without running hooks or freeing anything. Lookups and passes
// skip flagged objects from here on.
void World::MarkDestroyed(GameObject& object) {
    object.destroyed_ = true;
    for (auto& c : object.components_) c->destroyed_ = true;
    for (auto* child : object.transform().children()) MarkDestroyed(child->gameObject());
}

// A descendant of a destroyed object is already marked, so destroying it afterwards queues
// nothing.
void World::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    MarkDestroyed(object);
    pendingDestroyObjects_.push_back(Ref<GameObject>(&object));
}

// Only the component goes; its object and siblings stay.
void World::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.push_back(Ref<Component>(&component));
}

// The flag goes on the root because DoLoadScene looks at roots only, so the whole tree around the
// object is kept.
void World::DontDestroyOnLoad(GameObject& object) {
    Transform* root = &object.transform();
    while (root->parent()) root = root->parent();
    root->gameObject().persistent_ = true;
}

// Returns the first match in creation order. An object marked by Destroy is skipped at once,
// though it is freed later.
GameObject* World::Find(const std::string& name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && (includeInactive || o->activeInHierarchy())) return o.get();
    return nullptr;
}

GameObject* World::FindWithTag(const std::string& tag) const {
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

// ---------------------------------------------------------------- lifecycle

void World::EnableComponent(Component& c) {
    // enabledCalled_ pairs OnEnable with OnDisable. It is set before the hook, so a hook that
    // enables the component again does not re-enter.
    if (c.enabledCalled_ || !c.enabled_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    c.OnEnable();
    // Start runs at the next RunPendingStarts, not here. A component enabled twice before that may
    // be queued twice; started_ drops the second entry.
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
}

// Does not look at destroyed_, since FlushDestroys relies on it to give marked components their
// OnDisable.
void World::DisableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.OnDisable();
}

void World::OnAttached(Component& c) {
    StructureChanged();
    // Components skipped here get their Awake later: from AwakeAll after a build, or from
    // ActivateTree when the object becomes active.
    if (building_ || c.destroyed_ || !c.gameObject().activeInHierarchy()) return;
    c.awoken_ = true;
    c.Awake();
    EnableComponent(c);
}

void World::ActivateTree(GameObject& object, bool nowActive) {
    // Index loops: a hook may add components or children while we walk. A hook that
    // flips the object back has already walked it the other way; stop there.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (object.activeInHierarchy() != nowActive) return;
        Component& c = *object.components_[i];
        if (c.destroyed_) continue;
        if (nowActive) {
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            // Awake may have deactivated the object, so its state is asked again.
            if (object.activeInHierarchy()) EnableComponent(c);
        } else {
            // Deactivating the object stops the routines; disabling just the component, in
            // OnComponentEnabledChanged, does not.
            routines_->StopAll(c);
            DisableComponent(c);
        }
    }
    // A copy, so a hook may reparent children during the walk.
    auto children = object.transform().children();
    for (auto* child : children) {
        if (object.activeInHierarchy() != nowActive) return;
        // A child switched off itself was inactive before and stays so; its subtree sees no
        // change.
        if (child->gameObject().activeSelf_) ActivateTree(child->gameObject(), nowActive);
    }
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    if (building_) return;
    ActivateTree(object, nowActive);
}

void World::OnComponentEnabledChanged(Component& c, bool nowEnabled) {
    // A component that has not had its Awake is left to its object's activation, which enables it
    // as well.
    if (building_ || !c.awoken_ || !c.gameObject().activeInHierarchy()) return;
    if (nowEnabled)
        EnableComponent(c);
    else
        DisableComponent(c);
}

// Runs after a scene build, object by object: each component gets Awake and then OnEnable before
// the next component's turn.
void World::AwakeAll() {
    // Objects created by an Awake are handled when they are created.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (o.destroyed_ || !o.activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o.components_.size(); ++k) {
            Component& c = *o.components_[k];
            if (c.destroyed_) continue;
            // Objects kept from the previous scene come by here too; awoken_ and enabledCalled_
            // keep their hooks from running again.
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            if (o.activeInHierarchy()) EnableComponent(c);
        }
    }
}

void World::RunPendingStarts() {
    // A Start may create components whose own Starts land in the queue, so it goes round until
    // none are left. The batch is moved out first because those additions would disturb the
    // iteration.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            // A component that is inactive by now is dropped, not kept waiting; EnableComponent
            // queues it again since started_ is still false.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

namespace {

// Pass 0 gives 1, pass 1 gives 2, pass 2 gives 4.
constexpr std::uint8_t IdleBit(int pass) { return static_cast<std::uint8_t>(1u << pass); }

}  // namespace

// One cached list per pass, rebuilt when structureVersion_ has moved on. It holds raw pointers, so
// a free without StructureChanged would leave them dangling. Inactive and unstarted components are
// in it too; ForEachLiveComponent filters them.
std::vector<Component*>& World::Callees(Pass pass) {
    const auto p = static_cast<int>(pass);
    std::vector<Component*>& list = callees_[p];
    if (calleesVersion_[p] == structureVersion_) return list;
    list.clear();
    for (const auto& o : objects_)
        for (const auto& c : o->components_)
            if (!(c->idle_ & IdleBit(p))) list.push_back(c.get());
    calleesVersion_[p] = structureVersion_;
    return list;
}

// Nothing is freed during a pass (destroys wait for the end of the frame), so the list
// holds. Objects and components that come during a pass have not started: not called.
template <class Fn>
void World::ForEachLiveComponent(Pass pass, Fn&& fn) {
    // IdleBit derives the bit from the pass number, so the Component constants must match the
    // order of Pass.
    static_assert(Component::kIdleFixedUpdate == 1u << static_cast<int>(Pass::FixedUpdate) &&
                  Component::kIdleUpdate == 1u << static_cast<int>(Pass::Update) &&
                  Component::kIdleLateUpdate == 1u << static_cast<int>(Pass::LateUpdate));
    const std::vector<Component*>& list = Callees(pass);
    const std::uint8_t idle = IdleBit(static_cast<int>(pass));
    bool foundIdle = false;
    for (std::size_t i = 0, n = list.size(); i < n; ++i) {
        Component& c = *list[i];
        const GameObject& o = *c.owner_;
        // Checked just before each call, so a component disabled or destroyed by an earlier hook
        // of this pass is not called.
        if (o.destroyed_ || !c.enabled_ || !c.started_ || c.destroyed_ || !c.enabledCalled_ ||
            !o.activeInHierarchy())
            continue;
        fn(c);
        // Listed components had the bit clear when the list was built. One that has it set now is
        // dropped by the rebuild that StructureChanged causes.
        foundIdle = foundIdle || (c.idle_ & idle);
    }
    if (foundIdle) StructureChanged();
}

void World::FlushDestroys() {
    // Hooks run below may queue further destroys, so this repeats until both queues are empty.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        auto comps = std::move(pendingDestroyComponents_);
        pendingDestroyComponents_.clear();
        for (auto& ref : comps) {
            Component* c = ref.get();
            if (!c) continue;
            routines_->StopAll(*c);
            routines_->CancelInvoke(*c, nullptr);
            DisableComponent(*c);
            // A component that never had its Awake gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            auto& list = c->gameObject().components_;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
            StructureChanged();
        }

        // Taken after the components, so objects destroyed by their hooks above join this round.
        auto roots = std::move(pendingDestroyObjects_);
        pendingDestroyObjects_.clear();
        std::vector<GameObject*> doomed;
        for (auto& ref : roots) {
            GameObject* o = ref.get();
            if (!o) continue;
            MarkDestroyed(*o);  // children added since Destroy() go too
            std::vector<GameObject*> stack{o};
            while (!stack.empty()) {
                GameObject* g = stack.back();
                stack.pop_back();
                doomed.push_back(g);
                for (auto* ch : g->transform().children()) stack.push_back(&ch->gameObject());
            }
        }
        // By index: a hook may still add components (they are born destroyed, see Attach).
        for (GameObject* g : doomed)
            for (std::size_t k = 0; k < g->components_.size(); ++k) {
                Component& c = *g->components_[k];
                routines_->StopAll(c);
                routines_->CancelInvoke(c, nullptr);
                DisableComponent(c);
            }
        // The OnDisable loop is complete before the first OnDestroy, and the objects are freed
        // only below, so a hook can still reach the others that go with it.
        for (GameObject* g : doomed)
            for (std::size_t k = 0; k < g->components_.size(); ++k)
                if (Component& c = *g->components_[k]; c.awoken_) c.OnDestroy();
        if (std::erase_if(objects_, [](const std::unique_ptr<GameObject>& p) { return p->destroyed_; }) > 0)
            StructureChanged();
    }
    std::erase_if(cameras_, [](const Ref<Camera>& c) { return !c; });
}

// ---------------------------------------------------------------- scenes

bool World::LoadScene(const std::string& name) {
    if (!scenes_.Has(name)) {
        RefuseScene(name);
        return false;
    }
    pendingScene_ = name;
    return true;
}

// True means accepted, not loaded: called from a hook, it waits for the end of a frame as
// LoadScene does.
bool World::LoadSceneNow(const std::string& name) {
    if (!scenes_.Has(name)) {
        RefuseScene(name);
        return false;
    }
    if (busy_)
        pendingScene_ = name;  // freeing the scene now would pull it from under the frame
    else
        DoLoadScene(name);
    return true;
}

// Inactive objects are asked too; only destroyed ones are left out.
std::vector<std::string> World::WiringWarnings() const {
    WiringCheck check;
    for (const auto& o : objects_) {
        if (o->destroyed()) continue;
        check.SetSubject(o->name());
        for (const auto& c : o->components()) c->CheckWiring(check);
    }
    return check.warnings();
}

void World::RefuseScene(const std::string& name) {
    ++refusedSceneCount_;
    lastRefusedScene_ = name;
    // A name the registry expects is logged as information, any other as an error.
    if (scenes_.Expected(name))
        log_.Info("Scene \"", name, "\" is not built yet; staying in \"", currentScene_, "\"");
    else
        log_.Error("Scene \"", name, "\" is not known; staying in \"", currentScene_, "\"");
}

void World::DoLoadScene(const std::string& sceneName) {
    const std::string name = sceneName;  // may alias pendingScene_
    // Cleared before any hook or builder runs, so a scene they request is kept and loads at the
    // end of a later Step.
    pendingScene_.clear();
    // Step calls this with busy_ already set and LoadSceneNow with it clear, so the former value
    // is put back at the end.
    const bool wasBusy = std::exchange(busy_, true);
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->persistent_) Destroy(*o);
    // The old scene is gone before the builder runs, so the two never mix in lookups.
    FlushDestroys();

    currentScene_ = name;
    // Holds back Awake and OnEnable while the builder works, so it can create and wire objects in
    // any order. AwakeAll makes up for them afterwards.
    building_ = true;
    const SceneRegistry::Builder build = *scenes_.Find(name);  // a builder may re-register its name
    build(*this);
    building_ = false;
    ++sceneLoadCount_;
    AwakeAll();
    // Called after every Awake of the scene and before the pending Starts. The copy lets a
    // listener add or remove listeners; that counts from the next load.
    auto listeners = sceneLoaded_;
    for (auto& l : listeners) l.fn(name);
    RunPendingStarts();
    busy_ = wasBusy;
}

int World::AddSceneLoadedListener(SceneLoadedListener listener) {
    sceneLoaded_.push_back({nextListener_, std::move(listener)});
    return nextListener_++;
}

void World::RemoveSceneLoadedListener(int id) {
    std::erase_if(sceneLoaded_, [id](const Listener& l) { return l.id == id; });
}

// ---------------------------------------------------------------- camera

Camera* World::mainCamera() const {
    // The first usable camera in list order wins. Failing that, any camera still alive is
    // returned, even a disabled one, and null only when there is none.
    for (const auto& c : cameras_)
        if (Camera* cam = c.get(); cam && cam->isActiveAndEnabled()) return cam;
    for (const auto& c : cameras_)
        if (Camera* cam = c.get()) return cam;
    return nullptr;
}

void World::AddCamera(Camera* camera) {
    if (camera &&
        std::none_of(cameras_.begin(), cameras_.end(), [camera](const Ref<Camera>& c) { return c.get() == camera; }))
        cameras_.push_back(Ref<Camera>(camera));
}

// Moves the camera to the front, where mainCamera looks first; if it is disabled, an enabled one
// further back still wins. Null only clears out dead references.
void World::SetMainCamera(Camera* camera) {
    std::erase_if(cameras_, [camera](const Ref<Camera>& c) { return !c || c.get() == camera; });
    if (camera) cameras_.insert(cameras_.begin(), Ref<Camera>(camera));
}

// ---------------------------------------------------------------- the frame

void World::Step(float deltaSeconds) {
    if (busy_) return;  // a hook stepping its own world would free objects under the frame
    busy_ = true;
    // NaN fails every comparison and would stick in the clocks for good.
    deltaSeconds = std::isnan(deltaSeconds) ? 0.0f : std::clamp(deltaSeconds, 0.0f, Time::kMaxDeltaTime);
    time_.unscaledDeltaTime = deltaSeconds;
    // With timeScale 0 this is 0: fixed steps stop, while Update still runs and audio gets the
    // unscaled delta.
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.unscaledTime += deltaSeconds;
    time_.time += time_.deltaTime;
    ++time_.frameCount;
    // Components enabled since the last frame get their Start before the first FixedUpdate.
    RunPendingStarts();

    // 1. input
    input_.BeginFrame();
    // Only noted; the frame still runs to its end.
    if (input_.quitRequested()) quit_ = true;

    // 2. fixed steps
    fixedAccumulator_ += time_.deltaTime;
    if (!(time_.fixedDeltaTime > 0.0f)) fixedAccumulator_ = 0.0;  // no fixed steps rather than endless ones
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and leaves 0.01 for the next
    // frame. The step length is read again each round, as a FixedUpdate may change it.
    while (time_.fixedDeltaTime > 0.0f && fixedAccumulator_ + kFixedSlack >= time_.fixedDeltaTime) {
        fixedAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        // Before the physics step, so what the components change counts in that same step.
        ForEachLiveComponent(Pass::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
        physics_->Step(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }

    // 3. pointer dispatch: UI first, then colliders
    eventSystem_->Process();
    touches_->Dispatch();

    // 4. Update
    RunPendingStarts();
    // Components whose Start ran just above get their first Update in this same frame.
    ForEachLiveComponent(Pass::Update, [](Component& c) { c.Update(); });

    // 5. routines and delayed calls
    routines_->ResumeFrame();

    // 6. tweens
    tweens_->Update(time_.deltaTime);

    // 7. LateUpdate
    ForEachLiveComponent(Pass::LateUpdate, [](Component& c) { c.LateUpdate(); });
    audio_->Update(time_.unscaledDeltaTime);  // sound keeps to real time

    // 8. render
    if (renderer_) renderer_->OnFrame(*this);

    // 9. end-of-frame routines
    routines_->ResumeEndOfFrame();

    // 10. destroys and a requested scene load
    FlushDestroys();
    // Comes last, so the whole frame ran on the old scene. The new one gets Awake and Start here
    // and its first Update in the next Step.
    if (!pendingScene_.empty()) DoLoadScene(std::string(pendingScene_));
    busy_ = false;
}

}  // namespace engine
