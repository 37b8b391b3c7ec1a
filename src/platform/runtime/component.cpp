/*
 * Passes requests made on a component or behaviour to the runtime of the object that owns it. The
 * owner is null until an object attaches the component, so none of these calls may be made from a
 * constructor.
 */
#include "platform/runtime/component.h"

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Runtime& Component::runtime() const { return owner_->runtime(); }

void Behaviour::setEnabled(bool on) {
  // Setting the value it already has runs no hook a second time.
  if (enabled_ == on) return;
  enabled_ = on;
  // Before its creation hook the flag is all there is; the hook applies it.
  if (!awoken_ || !gameObject().activeInHierarchy() || isBeingDestroyed()) return;
  if (on)
    runtime().enableNow(this);
  else
    runtime().disableNow(this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::scheduleCall(std::function<void()> call, float delay, std::string_view name) {
  runtime().scheduleCall(this, delay, std::move(call), name);
}

void Behaviour::cancelInvokes() { runtime().cancelCalls(this); }

void Behaviour::startRoutine(Routine routine) { runtime().startRoutine(this, std::move(routine)); }

void Behaviour::stopAllRoutines() { runtime().stopRoutines(this); }

}  // namespace engine
