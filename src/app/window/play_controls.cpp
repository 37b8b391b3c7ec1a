#include "app/window/play_controls.h"

#include <algorithm>

#include "game/state/run_context.h"
#include "game/state/run_flow.h"
#include "platform/controls/canvas.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/runtime/runtime.h"
#include "scene/current_run.h"

namespace app {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;  // one game frame
constexpr const char* kShootButton = "ui_MainMenu/btn_Shoot";
// The stick pushed down past this share of its travel dives, once per push.
constexpr float kStickDive = 0.6f;
// The steering finger is put down in the middle of the screen and lifted this near an edge.
constexpr float kEdgeMargin = 0.1f;

}  // namespace

void PlayControls::setKey(PlayKey key, bool down) {
  switch (key) {
    case PlayKey::Throw: throwKey_ = down; break;
    case PlayKey::SteerLeft: leftKey_ = down; break;
    case PlayKey::SteerRight: rightKey_ = down; break;
    case PlayKey::Dive:
      if (down) diveLeft_ = kDiveFrames;
      break;
  }
}

void PlayControls::setStick(float x, float y) {
  stickX_ = x;
  bool diving = y > kStickDive;
  if (diving && !stickDiving_) diveLeft_ = kDiveFrames;
  stickDiving_ = diving;
}

void PlayControls::beforeFrame() {
  pressThrow(throwKey_);
  steerFinger();
}

void PlayControls::releaseAll() {
  throwKey_ = leftKey_ = rightKey_ = stickDiving_ = false;
  stickX_ = 0;
  diveLeft_ = 0;
  if (throwDown_) queue(kThrowFinger, throwAt_, input::TouchPhase::Canceled);
  if (steerDown_) queue(kSteerFinger, steerAt_, input::TouchPhase::Canceled);
  throwDown_ = steerDown_ = false;
}

float PlayControls::steering() const {
  return std::clamp((rightKey_ ? 1.0f : 0.0f) - (leftKey_ ? 1.0f : 0.0f) + stickX_, -1.0f, 1.0f);
}

void PlayControls::queue(int finger, engine::Vec2 at, input::TouchPhase phase) {
  input::Touch t;
  t.fingerId = finger;
  t.position = at;
  t.phase = phase;
  rt_.service<input::Input>().queueTouch(t);
}

void PlayControls::pressThrow(bool down) {
  if (down == throwDown_) return;
  if (down) {
    // Only while the shoot button shows; a key held as it comes up presses it then.
    engine::GameObject* button = rt_.findPath(kShootButton);
    std::optional<engine::Vec2> centre =
        button && button->activeInHierarchy() ? rt_.service<controls::Ui>().centreOf(button) : std::nullopt;
    if (!centre) return;
    throwAt_ = *centre;
  }
  queue(kThrowFinger, throwAt_, down ? input::TouchPhase::Began : input::TouchPhase::Ended);
  throwDown_ = down;
}

void PlayControls::steerFinger() {
  // Only the flight is steered: elsewhere a finger on the world would tap what lies under it.
  const RunContext* run = scene::currentRun(rt_);
  bool flying = run && run->flow().is(GameStates::Running);
  if (!flying) diveLeft_ = 0;
  float push = flying ? steering() : 0;
  if (push == 0 && diveLeft_ == 0) {
    if (steerDown_) queue(kSteerFinger, steerAt_, input::TouchPhase::Ended);
    steerDown_ = false;
    return;
  }
  engine::Vec2 screen = rt_.service<controls::Ui>().screenSize();
  if (!steerDown_) {
    steerAt_ = screen * 0.5f;
    queue(kSteerFinger, steerAt_, input::TouchPhase::Began);
    steerDown_ = true;
    return;
  }
  // Reference pixels to this screen's, so a push steers alike on every window size.
  float scale = controls::CanvasMapping::forScreen(screen.x, screen.y).scale;
  engine::Vec2 next = steerAt_ + engine::Vec2{push * kSteerSpeed * kFrameSeconds * scale, diveLeft_ > 0 ? -kDiveStep * scale : 0};
  if (diveLeft_ > 0) --diveLeft_;
  bool nearEdge = next.x < screen.x * kEdgeMargin || next.x > screen.x * (1 - kEdgeMargin) || next.y < screen.y * kEdgeMargin;
  if (nearEdge) {
    queue(kSteerFinger, steerAt_, input::TouchPhase::Ended);
    steerDown_ = false;
    return;
  }
  steerAt_ = next;
  queue(kSteerFinger, steerAt_, input::TouchPhase::Moved);
}

}  // namespace app
