#pragma once
// The run controller as the rest of the run sees it (GameController holds it): the endless course
// that the ball's pickups lay ahead, the throw of the ball that rides the catapult, the revive,
// the tutorial's acknowledgement, and the scene objects the run's behaviours share through it.

#include "platform/runtime/math.h"

namespace engine {
class GameObject;
}

class RunControl {
 public:
  // The height of the speed boost's flight, and of the ring path laid for it.
  static constexpr float ringHeight = 175;

  // ---- the course ----
  // The ball is near a segment's end: the next one goes down ahead and the oldest goes.
  virtual void pathMaker() = 0;
  // The speed boost's ring path, ahead of `pos` in the newest segment.
  virtual void CreateRing_path(engine::Vec3 pos) = 0;
  // Meters between the ball's distance milestones.
  virtual int milestoneMeters() const = 0;

  // ---- the throw and the revive ----
  // The throw was accepted: the arm swings forward, which throws the ball.
  virtual void Launch() = 0;
  // The ball riding on the arm (null before the scene has one).
  virtual engine::GameObject* GetBall() = 0;
  // The controller's place, from which the launcher leans the throw sideways.
  virtual engine::Vec3 throwOrigin() const = 0;
  // A trampoline bounce gives the force uses back.
  virtual void set_touch() = 0;
  // The revive video was watched to the end: the lost ball goes back into play.
  virtual void RevivePlayer() = 0;
  // A tutorial hint's gesture was made.
  virtual void DemoSwipeCheck() = 0;

  // ---- scene objects the run shares (each may be absent from a small scene) ----
  virtual engine::GameObject* landingMark() const = 0;   // the marker under the ball
  virtual engine::GameObject* flightCamera() const = 0;  // the virtual camera of the flight
  virtual engine::GameObject* throwTrigger() const = 0;  // the launcher's trigger
  virtual engine::GameObject* catapultObject() const = 0;

 protected:
  ~RunControl() = default;
};
