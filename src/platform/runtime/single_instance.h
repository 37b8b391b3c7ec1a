#pragma once
// The one way to reach a manager that exists once per scene (a service locator): the manager
// derives from SingleInstance<itself>, claims the class-wide slot in its creation hook and
// releases it when removed, so the slot is never left pointing at a removed manager after a
// scene reload. Callers read `instance` (null while no manager lives) and make their calls
// through the guarded helpers instead of testing the slot at every call site.
//
//   class ScoreManager : public engine::Behaviour, public engine::SingleInstance<ScoreManager> {
//     void Awake() override { claimInstance(); }
//     void OnDestroy() override { releaseInstance(); }
//   };
//   ScoreManager::call(&ScoreManager::CoinUpdate, 1);      // does nothing without a manager
//   int coins = ScoreManager::get(&ScoreManager::coins, 0);  // 0 without a manager
//   ScoreManager::put(&ScoreManager::bonusOffset, 0);       // does nothing without a manager
//
// A manager that must always be reachable (ads, the daily-reward calendar) names the object it
// would be created on, `static constexpr const char* singletonName = "Ads";`, and is reached
// through obtain(), which finds or creates one.

#include <utility>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace engine {

template <class T>
class SingleInstance {
 public:
  // The live instance; null while none lives.
  static inline T* instance = nullptr;

  // Calls `method` (a member function of T) with `args` on the live instance; nothing without
  // one.
  template <class Method, class... Args>
  static void call(Method method, Args&&... args) {
    if (instance) (instance->*method)(std::forward<Args>(args)...);
  }
  // The live instance's `field`, or `fallback` without one.
  template <class V, class F>
  static V get(V T::*field, F fallback) {
    return instance ? instance->*field : V(fallback);
  }
  // Writes the live instance's `field`; nothing without one.
  template <class V, class F>
  static void put(V T::*field, F&& value) {
    if (instance) instance->*field = std::forward<F>(value);
  }

  // The live instance; else one found in the scene (inactive ones too, none on its way out);
  // else a new one on a new object named T::singletonName, which carries nothing else. Null
  // only when no runtime exists.
  static T* obtain() {
    if (instance) return instance;
    Runtime* rt = Runtime::current();
    if (!rt) return nullptr;
    for (T* found : rt->findObjectsOfType<T>(true))
      if (!found->gameObject().isBeingDestroyed()) return found;
    return rt->createObject(T::singletonName)->template addComponent<T>();
  }

 protected:
  // The manager's creation hook takes the slot ...
  void claimInstance() { instance = static_cast<T*>(this); }
  // ... and its removal gives it up, unless another manager has taken it since.
  void releaseInstance() {
    if (instance == static_cast<T*>(this)) instance = nullptr;
  }
};

}  // namespace engine
