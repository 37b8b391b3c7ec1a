#pragma once
// The catapult's throw as the run controller sees it (Launcher holds it): the throw the swinging
// arm sets off, asked for again to put a revived ball back into play.

namespace engine {
class GameObject;
}

class CatapultThrow {
 public:
  // Throws `ball` with `myShootPower` times the launcher's power; a revive's throw leaves the
  // launch power out.
  virtual void Shoot(engine::GameObject* ball, float myShootPower, bool revive) = 0;

 protected:
  ~CatapultThrow() = default;
};
