#include "scene/pause_menu.h"

#include "scene/control_kit.h"

namespace scene {
namespace {

// Above every screen of the game, the counters (10) included.
constexpr int kOrderPauseMenu = 20;

constexpr layout::Place kPanel{{540, 960}, {760, 760}};
constexpr layout::Place kHeading{{540, 1220}, {700, 120}};
constexpr layout::Place kResume{{540, 1010}, {520, 150}};
constexpr layout::Place kQuit{{540, 820}, {520, 150}};
constexpr layout::Place kKeys{{540, 660}, {700, 60}};

}  // namespace

engine::GameObject* buildPauseMenu(engine::Runtime& rt, PauseMenuActions actions) {
  engine::GameObject* root = kit::screen(rt, "desktopPauseMenu", kOrderPauseMenu);
  root->dontDestroyOnLoad();
  // The veil catches every click beside the panel, so nothing reaches the game under it.
  engine::GameObject* veil = &kit::image(rt, root, "veil", layout::kVeil, colors::kHint)->gameObject();
  kit::image(rt, veil, "panel", kPanel, colors::kPanel, kit::kRounded);
  kit::label(rt, veil, "heading", kHeading, "Paused", 84);
  kit::textButton(rt, veil, "Resume", kResume, "Resume", std::move(actions.resume), colors::kGo);
  kit::textButton(rt, veil, "Quit", kQuit, "Quit", std::move(actions.quit), colors::kPrimary);
  kit::label(rt, veil, "keys", kKeys, "Esc plays on", 40);
  root->setActive(false);
  return root;
}

}  // namespace scene
