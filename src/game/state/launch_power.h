#pragma once
// The launch power: how hard the next throw goes, the shoot bar's fill, 0..1. One value of the
// run: the main menu's bar writes it the moment its fill changes, and every step of a throw reads
// it (the arm drawn back, the launcher's force, the ball's mass). 0 while no bar is bound.

struct LaunchPower {
  float fill = 0;
};
