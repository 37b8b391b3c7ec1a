/*
 * Turns the reports queued since the last frame into this frame's touches, follows one primary
 * finger among them, and passes them first to the screen controls and then to the world. The steps
 * of beginFrame() depend on their order: the primary finger is chosen from the advanced list, and
 * the tap is held back by the overControl flag that routing sets.
 */
#include "platform/input/input.h"

#include <optional>
#include <vector>

#include "platform/runtime/object.h"

namespace input {

Input::Input(engine::Runtime& runtime) : ui_(runtime.service<controls::Ui>()) {}

Input::Held Input::held() const {
  Held h;
  for (const Touch& t : tracker_.touches())
    if (isHeld(t.phase)) h.touches.push_back(t);
  if (hasPrimary_) h.primary = primaryId_;
  h.lastPointer = lastPointer_;
  return h;
}

void Input::restoreHeld(const Held& held) {
  tracker_.restoreHeld(held.touches);
  hasPrimary_ = held.primary.has_value();
  primaryId_ = held.primary.value_or(-1);
  lastPointer_ = held.lastPointer;
}

const Touch* Input::primaryTouch() const {
  if (!hasPrimary_) return nullptr;
  for (const Touch& t : tracker_.touches())
    if (t.fingerId == primaryId_) return &t;
  return nullptr;
}

bool Input::pointerPressed() const {
  const Touch* t = primaryTouch();
  return t && isHeld(t->phase);
}

bool Input::pointerDown() const {
  const Touch* t = primaryTouch();
  return t && t->phase == TouchPhase::Began;
}

bool Input::pointerUp() const {
  const Touch* t = primaryTouch();
  return t && !isHeld(t->phase);
}

void Input::beginFrame() {
  tracker_.advance();
  text_.advance();
  // The primary finger is let go only once its touch has left the list, so pointerUp() can still
  // see its Ended or Canceled frame.
  if (hasPrimary_ && !primaryTouch()) hasPrimary_ = false;
  if (!hasPrimary_) {
    for (const Touch& t : tracker_.touches()) {
      // Only a new touch can become primary. If fingers 1 and 2 are down and 1 lifts, finger 2
      // does not take over.
      if (t.phase != TouchPhase::Began) continue;
      primaryId_ = t.fingerId;
      hasPrimary_ = true;
      break;
    }
  }
  if (const Touch* t = primaryTouch()) lastPointer_ = t->position;
  routeToControls();
  deliverTap();
}

void Input::routeToControls() {
  const Touch* primary = primaryTouch();
  // Set before the routing, so that control actions asking isPointerOverControl() get this frame's
  // position.
  ui_.setPrimaryPointer(primary ? std::optional(primary->position) : std::nullopt);
  // Control actions run game code; walk a copy so nothing they do can disturb the walk.
  routing_.assign(tracker_.touches().begin(), tracker_.touches().end());
  for (const Touch& t : routing_) {
    switch (t.phase) {
      case TouchPhase::Began:
        // The loop variable is a copy, so the flag goes on the tracker's own touch, looked up
        // again after the actions have run.
        if (ui_.pointerDown(t.position, t.fingerId))
          if (Touch* live = tracker_.find(t.fingerId)) live->overControl = true;
        break;
      case TouchPhase::Ended:
        ui_.pointerUp(t.position, t.fingerId);
        break;
      case TouchPhase::Canceled:
        ui_.pointerCancel(t.fingerId);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        break;
    }
  }
}

void Input::deliverTap() {
  // pointerDown() is true only when a primary touch exists, so it must come before the
  // dereference.
  if (!ray_ || !pointerDown() || primaryTouch()->overControl) return;
  for (engine::GameObject* o = ray_(lastPointer_); o; o = o->parent()) {
    std::vector<Tappable*> receivers;
    for (const auto& c : o->components()) {
      auto* b = c->asBehaviour();
      auto* tappable = dynamic_cast<Tappable*>(c.get());
      if (b && tappable && !b->isBeingDestroyed() && b->isActiveAndEnabled()) receivers.push_back(tappable);
    }
    // The nearest object with an active receiver takes the tap, and its parents do not get it.
    // Receivers are gathered before any OnTap runs, so the component walk is over by then.
    if (receivers.empty()) continue;
    for (Tappable* r : receivers) r->OnTap();
    return;
  }
}

}  // namespace input
