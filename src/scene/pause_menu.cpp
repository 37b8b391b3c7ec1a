/*
 * Builds the pause menu as one hidden tree: a screen root, a veil under it, and the panel, labels
 * and buttons under the veil. Each button takes over one of the caller's four actions, and the
 * returned struct gives the caller the root to activate and the label to write the volume into.
 */
#include "scene/pause_menu.h"

#include "scene/control_kit.h"

namespace scene {
namespace {

// Above every screen of the game, the counters (10) included.
constexpr int kOrderPauseMenu = 20;

// The panel spans x 160 to 920 and y 510 to 1410 (960 ± 450); the places below lie inside it, from
// the heading's top at 1350 to the keys line's bottom at 550.
constexpr layout::Place kPanel{{540, 960}, {760, 900}};
constexpr layout::Place kHeading{{540, 1290}, {700, 120}};
constexpr layout::Place kResume{{540, 1100}, {520, 150}};
constexpr layout::Place kQuieter{{290, 910}, {130, 130}};
constexpr layout::Place kVolume{{540, 910}, {360, 100}};
constexpr layout::Place kLouder{{790, 910}, {130, 130}};
constexpr layout::Place kQuit{{540, 720}, {520, 150}};
constexpr layout::Place kKeys{{540, 580}, {700, 60}};

}  // namespace

PauseMenu buildPauseMenu(engine::Runtime& rt, PauseMenuActions actions) {
  PauseMenu menu;
  menu.root = kit::screen(rt, "desktopPauseMenu", kOrderPauseMenu);
  menu.root->dontDestroyOnLoad();
  // The veil catches every click beside the panel, so nothing reaches the game under it.
  engine::GameObject* veil = &kit::image(rt, menu.root, "veil", layout::kVeil, colors::kHint)->gameObject();
  kit::image(rt, veil, "panel", kPanel, colors::kPanel, kit::kRounded);
  kit::label(rt, veil, "heading", kHeading, "Paused", 84);
  kit::textButton(rt, veil, "Resume", kResume, "Resume", std::move(actions.resume), colors::kGo);
  kit::textButton(rt, veil, "Quieter", kQuieter, "-", std::move(actions.quieter), colors::kPrimary, 72, kit::kPill);
  // Starts empty; the reading is written later through this pointer.
  menu.volume = kit::label(rt, veil, "volume", kVolume, "", 52);
  kit::textButton(rt, veil, "Louder", kLouder, "+", std::move(actions.louder), colors::kPrimary, 72, kit::kPill);
  kit::textButton(rt, veil, "Quit", kQuit, "Quit", std::move(actions.quit), colors::kPrimary);
  kit::label(rt, veil, "keys", kKeys, "Esc plays on", 40);
  menu.root->setActive(false);
  return menu;
}

}  // namespace scene
