#pragma once
// The run's states as the rest of the run sees them (GameManager holds them): what state the run
// is in, who may move it, and the moments that end it. Most of the game acts only while the run
// is Running.

#include "game/state/game_states.h"

class RunFlow {
 public:
  virtual GameStates state() const = 0;
  bool is(GameStates s) const { return state() == s; }
  // Written outside the run's own moments by the intro camera on a restart (Ready), the colour
  // list (Loading while it is up, Ready after) and the revive (Running).
  virtual void setState(GameStates s) = 0;

  // A release of the shoot button asks for a throw; only a Ready run takes it.
  virtual void Shoot() = 0;
  // The main menu is up: Ready follows a moment later.
  virtual void ReadyTo_shoot() = 0;
  // The ball's rules end a Running run; the first end wins.
  virtual void LevelFailed() = 0;
  virtual void LevelComplete() = 0;

  // The revive video has been watched in this scene load: no second revive is offered.
  virtual bool reviveSeen() const = 0;
  virtual void setReviveSeen() = 0;

 protected:
  ~RunFlow() = default;
};
