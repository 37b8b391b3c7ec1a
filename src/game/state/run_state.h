#pragma once
// The run's state that other folders read and the screens only show: the launch multiplier the
// shoot bar sweeps, and the two flags of the way into a run. Each value has one writer, named
// beside it; everyone else reads.

struct RunState {
  // The shoot bar's value, 0..1: the launch multiplier every step of a throw reads. The main
  // menu's bar writes it the moment its fill changes; 0 while no bar is bound.
  static inline float multiplier = 0;
  // True until the pre-menu is left in this scene load; holds the intro camera back. The
  // screens write it (true on every load, false when the pre-menu's start control is pressed).
  static inline bool ispreMain_menu = true;
  // The next scene load skips the pre-menu and shows the shoot screen at once. Written by the
  // restart and home controls; kept across the reload they ask for.
  static inline bool isRestart = false;
};
