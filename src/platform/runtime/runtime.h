#pragma once
// The runtime: owns the scene, runs the frame loop, keeps time, deferred calls, routines,
// templates, scenes, the random source and the debug log.
//
// One frame, `frame(dt)` with the unscaled frame time dt:
//   1. services take this frame's input                          (Service::beginFrame)
//   2. Start of behaviours enabled since the last frame, by (execution order, creation order)
//   3. per whole fixed step of accumulated scaled time (at most maxFixedStepsPerFrame):
//      FixedUpdate hooks, then one physics step with its callbacks (Service::fixedStep);
//      none at time scale 0
//   4. Update hooks
//   5. deferred calls and routines whose wait has elapsed
//   6. LateUpdate hooks
//   7. removals asked for during the frame (OnDisable, OnDestroy, children first), then a
//      requested scene load (Service::endFrame after it)
//   8. render (Service::render)
// Lists are walked over a copy, so hooks may create, enable or remove anything mid-walk.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/hook_list.h"
#include "platform/runtime/log.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/routine.h"
#include "platform/runtime/time.h"

namespace engine {

class Runtime;

// A per-runtime facility (physics world, input, audio, render settings ...) created on first use
// through Runtime::service<T>(); it may join the frame loop through these hooks.
class Service {
 public:
  virtual ~Service() = default;
  virtual void beginFrame() {}
  virtual void fixedStep(float /*dt*/) {}
  virtual void endFrame() {}
  virtual void render() {}
  // Before a scene load removes objects.
  virtual void sceneUnloading() {}
  // During a scene load, once the old scene's objects are gone and before scene `index` is built.
  virtual void sceneBuilding(int /*index*/) {}
};

using TemplateBuilder = std::function<GameObject*(Runtime&)>;
using SceneBuilder = std::function<void(Runtime&)>;

// A template reference as the scene stores it: the name of a registered builder.
struct Template {
  std::string name;
  bool empty() const { return name.empty(); }
};

class Runtime {
 public:
  explicit Runtime(std::uint32_t seed = 1);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime whose frame runs, or the newest one; for class-wide properties that must find
  // the scene without a reference (a manager's lazy instance).
  static Runtime* current();

  // ---- the frame loop ----
  void frame(float unscaledDt);
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }
  // The clocks and the share of a fixed step not yet taken: what a replay of a run that began
  // mid-launch must begin from.
  struct Clocks {
    Time time;
    float fixedAccumulator = 0;
  };
  Clocks clocks() const { return {time_, fixedAccumulator_}; }
  void restoreClocks(const Clocks& c) {
    time_ = c.time;
    fixedAccumulator_ = c.fixedAccumulator;
  }

  // ---- objects ----
  // Creates an active object; with a parent it starts at the parent's origin.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // Asks for removal at the end of this frame (with its children and components).
  void destroy(GameObject* object);
  void destroy(GameObject* object, float delaySeconds);
  void destroy(Component* component);
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  // The first object with this name, depth first in scene order.
  GameObject* find(std::string_view name, bool includeInactive = false) const;
  // First name anywhere (depth first), each further name a child of the one before.
  GameObject* findPath(std::string_view path, bool includeInactive = true) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

  // ---- scene and template builds ----
  // Inside a build, creation hooks wait until the outermost build ends, then all run (in creation
  // order) before any Start.
  void beginBuild() { ++buildDepth_; }
  void endBuild();
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  // Builds a copy of the template; its creation hooks run before this returns.
  GameObject* instantiate(std::string_view name, Vec3 position = {}, Quat rotation = {},
                          GameObject* parent = nullptr);
  GameObject* instantiate(const Template& t, Vec3 position = {}, Quat rotation = {},
                          GameObject* parent = nullptr) {
    return instantiate(t.name, position, rotation, parent);
  }
  void registerScene(int index, SceneBuilder builder);
  // Loads at the end of the current frame: everything not kept is removed, the time scale goes
  // back to 1, the random source is seeded afresh (sceneSeed), then the scene of that index is
  // built.
  void loadScene(int index);
  // Loads immediately (start-up, tests).
  void loadSceneNow(int index);
  int activeScene() const { return activeScene_; }

  // ---- deferred calls ----
  // Runs `call` after `delay` seconds (scaled unless `unscaled`); dropped when `owner` is removed.
  void scheduleCall(Behaviour* owner, float delay, std::function<void()> call, std::string_view name = {},
                    bool unscaled = false);
  void cancelCalls(Behaviour* owner);
  std::size_t pendingCallCount() const { return calls_.size(); }
  void startRoutine(Behaviour* owner, Routine routine);
  void stopRoutines(Behaviour* owner);
  std::size_t routineCount() const { return routines_.size(); }

  Random& random() { return random_; }
  // The seed the current scene was built from. Every load seeds the random source afresh, so a
  // run can be replayed from its load alone: the first load with the runtime's seed, each later
  // one with 32 bits the source drew as the load began, unless seedNextScene chose.
  std::uint32_t sceneSeed() const { return sceneSeed_; }
  // The seed of the next scene load (a replayed run's).
  void seedNextScene(std::uint32_t seed) { nextSceneSeed_ = seed; }
  Log& log() { return log_; }

  // ---- services ----
  template <class T>
  T& service();
  template <class T>
  T* findService() const;

 private:
  friend class GameObject;
  friend class Behaviour;

  struct Call {
    Ref<Behaviour> owner;
    bool owned;
    bool unscaled;
    float due;
    std::function<void()> fn;
    std::string name;
    Ref<GameObject> doomed;  // a removal asked for later, in place of fn
  };
  struct RoutineSlot {
    Ref<Behaviour> owner;
    unsigned epoch;
    Routine::Handle handle;
    WaitKind kind;
    float due;
    long frame;
  };

  void componentAttached(GameObject& object, Behaviour* b);
  void awaken(Behaviour* b);
  void enableNow(Behaviour* b);
  void disableNow(Behaviour* b);
  void register_(Behaviour* b);
  void unregister(Behaviour* b);
  void hierarchyActivated(const recycled::Vector<GameObject*>& objects);
  void hierarchyDeactivated(const recycled::Vector<GameObject*>& objects);
  void forEachService(void (Service::*hook)());
  void runStarts();
  void runFixedSteps();
  void runHookList(HookList& list, void (Behaviour::*hook)());
  void runCalls();
  void runRoutines();
  void resumeRoutine(RoutineSlot& slot);
  void processRemovals();
  void removeNow(GameObject* object);
  void removeComponentNow(Component* c);
  void unloadScene();
  void addRoot(GameObject* o);
  void removeRoot(GameObject* o);
  std::uint64_t nextPlace() { return ++places_; }

  Time time_;
  Random random_;
  std::uint32_t sceneSeed_;
  std::optional<std::uint32_t> nextSceneSeed_;
  bool loadedBefore_ = false;
  Log log_;
  float fixedAccumulator_ = 0;
  int buildDepth_ = 0;
  long sequence_ = 0;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  std::uint64_t places_ = 0;  // places given to objects put in a list of siblings

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  recycled::Vector<Behaviour*> pendingAwake_;
  std::vector<Behaviour*> startQueue_;
  std::vector<Behaviour*> startBatch_;     // the pass of starts being run
  std::vector<Ref<Behaviour>> startRefs_;  // the same, as handles that notice a removal
  HookList updateList_, lateList_, fixedList_;
  std::vector<Behaviour*> walkBuffer_;
  recycled::Vector<GameObject*> pendingRemoval_;
  recycled::Vector<Component*> pendingComponentRemoval_;
  std::vector<Call> calls_;
  std::vector<Call> callBuffer_;
  std::vector<RoutineSlot> routines_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  std::map<int, SceneBuilder> scenes_;
  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

template <class T>
T* Runtime::findObjectOfType(bool includeInactive) const {
  for (auto* root : roots_)
    if (auto* t = root->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> Runtime::findObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (auto* root : roots_) root->getComponentsInChildren<T>(out, includeInactive);
  return out;
}

template <class T>
T& Runtime::service() {
  if (T* existing = findService<T>()) return *existing;
  auto owned = std::make_unique<T>(*this);
  T* raw = owned.get();
  services_.emplace_back(std::type_index(typeid(T)), std::move(owned));
  return *raw;
}

template <class T>
T* Runtime::findService() const {
  for (auto& [type, s] : services_)
    if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
  return nullptr;
}

}  // namespace engine
