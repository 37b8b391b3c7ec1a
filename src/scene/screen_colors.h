#pragma once
// The screens' colours, in one place.

#include "platform/runtime/math.h"

namespace scene::colors {

inline constexpr engine::Color kVeil{0.05f, 0.06f, 0.10f, 1};         // opaque: hides the reload
// Dialogs are opaque: nothing of the world (the landing marker) or of the screen behind them
// shows through.
inline constexpr engine::Color kPanel{0.10f, 0.12f, 0.20f, 1};
inline constexpr engine::Color kPanelSolid = kPanel;  // a panel over another panel
inline constexpr engine::Color kHint{0.0f, 0.0f, 0.0f, 0.55f};        // dims the paused game
// Button colours are deep enough for white captions to stand out (a contrast of 3 at least, as
// large bold text needs); light ones, like the gold, take dark ink instead (kit::inkOn).
inline constexpr engine::Color kPrimary{0.15f, 0.42f, 0.85f, 1};      // ordinary buttons
inline constexpr engine::Color kGo{0.10f, 0.52f, 0.20f, 1};           // start, shoot, retry
inline constexpr engine::Color kReward{0.98f, 0.75f, 0.15f, 1};       // ad offers pay gold
inline constexpr engine::Color kCoin{1.0f, 0.84f, 0.0f, 1};          // coin gold: the distance a run made
inline constexpr engine::Color kBarBack{0.15f, 0.15f, 0.15f, 0.8f};
inline constexpr engine::Color kShootFill{1.0f, 0.45f, 0.10f, 1};     // power: hot orange
inline constexpr engine::Color kDamageFill{0.90f, 0.15f, 0.15f, 1};   // danger: red
inline constexpr engine::Color kWarning{1.0f, 0.30f, 0.25f, 1};
inline constexpr engine::Color kSelected{0.25f, 0.80f, 0.35f, 1};     // the ring round the chosen ball
inline constexpr engine::Color kCounterBack{0.0f, 0.0f, 0.0f, 0.35f}; // counters stay readable on sky
inline constexpr engine::Color kGlass{0.05f, 0.06f, 0.10f, 0.45f};    // round controls over the world
inline constexpr engine::Color kTitle{1.0f, 0.90f, 0.35f, 1};         // the game's name, warm gold
// Captions on light buttons (the gold of the offers): white on gold cannot be read.
inline constexpr engine::Color kInk{0.12f, 0.09f, 0.04f, 1};
// Painted pictures (coin, gem, lock) show their own colours under white.
inline constexpr engine::Color kPainted{1, 1, 1, 1};

}  // namespace scene::colors
