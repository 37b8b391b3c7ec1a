#pragma once
// The single-instance base of components that must exist exactly once and outlive scene loads
// (the daily-reward calendar). The first access finds the scene's one or, if there is none,
// creates one on a new object of its own; a second one removes its own object when created, so
// a reloaded scene that builds its own copy keeps the one that already runs.
//
//   class RewardCalendar : public MonoSingleton<RewardCalendar> {
//     static constexpr const char* singletonName = "RewardCalendar";  // name of a created object
//   };

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // True: the object is kept across scene loads and a second instance removes its own object.
  bool isSingleton = true;

  // The live instance; else one found in the scene (inactive ones too); else a new one on a new
  // object named T::singletonName, which carries nothing else and so shows nothing. Null only
  // when no runtime exists.
  static T* Instance() {
    if (instance_) return instance_;
    engine::Runtime* rt = engine::Runtime::current();
    if (!rt) return nullptr;
    for (T* found : rt->findObjectsOfType<T>(true))
      if (!found->gameObject().isBeingDestroyed()) return found;
    return rt->createObject(T::singletonName)->template addComponent<T>();
  }
  // The live instance or null; never searches or creates (for code that runs at teardown).
  static T* existing() { return instance_; }

  // Claims the slot, or gives way to the instance that is already there.
  void Awake() override {
    if (!isSingleton) {
      if (!instance_) instance_ = static_cast<T*>(this);
      return;
    }
    if (instance_ && instance_ != this) {
      duplicate_ = true;
      runtime().destroy(&gameObject());
      return;
    }
    instance_ = static_cast<T*>(this);
    keepAcrossLoads();
  }
  void OnDestroy() override {
    if (instance_ == this) instance_ = nullptr;
  }

 protected:
  // True for an instance that found another one already there; its object is on its way out.
  bool isDuplicate() const { return duplicate_ || gameObject().isBeingDestroyed(); }

 private:
  void keepAcrossLoads() {
    // Only whole scene roots survive a load; a child would be removed with its parent anyway.
    if (gameObject().parent()) {
      runtime().log().warning(std::string(T::singletonName) +
                              " is kept across scene loads only on a root object");
      return;
    }
    gameObject().dontDestroyOnLoad();
  }

  static inline T* instance_ = nullptr;
  bool duplicate_ = false;
};
