#pragma once
// The run's shared flags, held by the run controller (GameController) under these names and read
// by the ball, the course objects, the looks and the screens through the run context.

struct RunFlags {
  bool inTutorial = false;  // a tutorial hint is pausing the game
  int touches = 3;  // force uses allowed; the ball's up/down forces act while above 0
  bool isPowerUp = false;  // a timed power-up is in force
  bool isDemo = false;  // the first-run tutorial is on
  bool isDemo2 = false;  // the tutorial has not passed its damage-bar step
  bool isDownForceReady = false;  // allows the down-force swipe
};
