#pragma once
// Components and behaviours: the pieces attached to scene objects.
//
// Hook order within one frame (see runtime.h for the whole loop):
//   Awake      when the object is created active, or first becomes active in the hierarchy;
//              when a scene or template is built, every Awake of it runs before any Start
//   OnEnable   each time the behaviour becomes enabled while its object is active in the hierarchy
//   Start      once, at the start of the first frame after the first OnEnable, before any Update
//   FixedUpdate, then the physics step and contact/trigger callbacks, per fixed step
//   Update     per frame
//   LateUpdate after every Update, deferred call and routine of the frame
//   OnDisable  when disabled, deactivated or removed
//   OnDestroy  when removed, at the end of the frame that asked for it
// A behaviour pays per frame only for the hooks it overrides.

#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/runtime/handle.h"
#include "platform/runtime/recycled_blocks.h"
#include "platform/runtime/routine.h"

namespace physics {
struct Collision;
class Collider;
}  // namespace physics

namespace engine {

class GameObject;
class Transform;
class Runtime;
class Behaviour;

// Components are made and removed in play with their objects: they take recycled blocks.
class Component : public recycled::Object {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Runtime& runtime() const;
  const LifeToken& lifeToken() const { return life_; }
  // True once removal has been asked for; the component is still readable until the frame ends.
  bool isBeingDestroyed() const { return destroyRequested_; }
  // This component as a behaviour, or null: the runtime asks of every component it wakes,
  // enables or removes, which a cast through the type's bases would make cost the most.
  virtual Behaviour* asBehaviour() { return nullptr; }

 private:
  friend class GameObject;
  friend class Runtime;
  GameObject* owner_ = nullptr;
  LifeToken life_;
  bool destroyRequested_ = false;
};

enum Hook : unsigned {
  HookUpdate = 1u << 0,
  HookLateUpdate = 1u << 1,
  HookFixedUpdate = 1u << 2,
};

class Behaviour : public Component {
 public:
  Behaviour* asBehaviour() final { return this; }
  bool enabled() const { return enabled_; }
  // Enabling runs OnEnable (and later Start) when the object is active in the hierarchy.
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  // True once Start has run.
  bool started() const { return started_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const physics::Collision&) {}
  virtual void OnTriggerEnter(physics::Collider&) {}
  // Lower runs first among hooks of the same kind; ties go by creation order.
  virtual int executionOrder() const { return 0; }

  // Calls `method` after `delay` seconds of scaled time, even while disabled; dropped when the
  // object is removed. The name shows in logs.
  template <class T>
  void invoke(void (T::*method)(), float delay, std::string_view name = {}) {
    T* self = static_cast<T*>(this);
    scheduleCall([self, method] { (self->*method)(); }, delay, name);
  }
  void scheduleCall(std::function<void()> call, float delay, std::string_view name = {});
  void cancelInvokes();
  // Runs the routine now up to its first wait; it then belongs to this behaviour.
  void startRoutine(Routine routine);
  void stopAllRoutines();

 private:
  friend class GameObject;
  friend class Runtime;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool registered_ = false;  // in the runtime's per-frame lists
  unsigned hooks_ = 0;
  int order_ = 0;
  long sequence_ = 0;
  unsigned routineEpoch_ = 0;  // bumped on deactivation; older routines end
};

namespace detail {
template <class T>
constexpr unsigned hookMask() {
  unsigned mask = 0;
  if constexpr (std::is_base_of_v<Behaviour, T>) {
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) mask |= HookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) mask |= HookLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) mask |= HookFixedUpdate;
  }
  return mask;
}
}  // namespace detail

}  // namespace engine
