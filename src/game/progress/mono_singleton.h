#pragma once
// The single-instance base of components that must exist exactly once and outlive scene loads
// (the daily-reward calendar). Reached like every manager (engine::SingleInstance): `instance`,
// or obtain(), which finds the scene's one or creates one on a new object of its own. A second
// one removes its own object when created, so a reloaded scene that builds its own copy keeps
// the one that already runs.
//
//   class RewardCalendar : public MonoSingleton<RewardCalendar> {
//     static constexpr const char* singletonName = "RewardCalendar";  // name of a created object
//   };

#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/single_instance.h"

template <class T>
class MonoSingleton : public engine::Behaviour, public engine::SingleInstance<T> {
 public:
  // True: the object is kept across scene loads and a second instance removes its own object.
  bool isSingleton = true;

  // Claims the slot, or gives way to the instance that is already there.
  void Awake() override {
    T* live = engine::SingleInstance<T>::instance;
    if (!isSingleton) {
      if (!live) this->claimInstance();
      return;
    }
    if (live && live != this) {
      duplicate_ = true;
      runtime().destroy(&gameObject());
      return;
    }
    this->claimInstance();
    keepAcrossLoads();
  }
  void OnDestroy() override { this->releaseInstance(); }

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

  bool duplicate_ = false;
};
