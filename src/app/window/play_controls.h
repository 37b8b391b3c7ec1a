#pragma once
// The keyboard and a gamepad as the fingers a phone's player would use, so that they play
// through the game's own touch rules and steer exactly as a drag does:
//   - Throw held (Space, a gamepad's A): a finger pressed on the shoot button while it shows,
//     lifted when the key is;
//   - steering (the arrow keys, A and D, the pad's arrows, the left stick): while the ball flies,
//     a finger put down in the middle of the world and dragged sideways, at a speed that follows
//     the stick's push (a key pushes it all the way); near an edge it is lifted and put down in
//     the middle again, as a thumb would be;
//   - Dive (Down, S, a gamepad's B, the stick pushed down): a quick swipe down with that finger.
// Inputs: what is held, between frames; output: touches queued before each game frame.
//
//   PlayControls controls(rt);
//   controls.setKey(PlayKey::SteerLeft, true);
//   controls.beforeFrame(); host.frames(1);     // once per game frame

#include "platform/input/touch.h"
#include "platform/runtime/math.h"

namespace engine {
class Runtime;
}

namespace app {

enum class PlayKey { Throw, SteerLeft, SteerRight, Dive };

class PlayControls {
 public:
  // Finger ids of their own, clear of the mouse (0), a touch screen's (1 up) and the host's.
  static constexpr int kThrowFinger = 20;
  static constexpr int kSteerFinger = 21;
  // A full push drags this far a second, in reference-canvas pixels (a brisk thumb).
  static constexpr float kSteerSpeed = 900;
  // A dive swipes down this far in each of its frames, in reference-canvas pixels.
  static constexpr float kDiveStep = 40;
  static constexpr int kDiveFrames = 3;

  explicit PlayControls(engine::Runtime& rt) : rt_(rt) {}

  void setKey(PlayKey key, bool down);
  // The stick: x from -1 (left) to 1, y from -1 (up) to 1; pushed down far enough it dives.
  void setStick(float x, float y);
  // Queues this frame's touches.
  void beforeFrame();
  // Lifts every finger (the window lost the focus, the game paused).
  void releaseAll();

 private:
  float steering() const;
  void queue(int finger, engine::Vec2 at, input::TouchPhase phase);
  void pressThrow(bool down);
  void steerFinger();

  engine::Runtime& rt_;
  bool throwKey_ = false, leftKey_ = false, rightKey_ = false;
  float stickX_ = 0;
  bool stickDiving_ = false;
  bool throwDown_ = false;
  engine::Vec2 throwAt_;
  bool steerDown_ = false;
  engine::Vec2 steerAt_;
  int diveLeft_ = 0;  // frames of the dive's swipe still to come
};

}  // namespace app
