#pragma once
// The two flags of the way into a run, which other folders read and the screens write. Each value
// has one writer, named beside it; everyone else reads.

struct RunState {
  // True until the pre-menu is left in this scene load; holds the intro camera back. The
  // screens write it (true on every load, false when the pre-menu's start control is pressed).
  static inline bool ispreMain_menu = true;
  // The next scene load skips the pre-menu and shows the shoot screen at once. Written by the
  // restart and home controls; kept across the reload they ask for.
  static inline bool isRestart = false;
};
