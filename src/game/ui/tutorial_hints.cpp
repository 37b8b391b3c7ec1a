/*
 * Switches the tutorial's hints by name under "AllDemos" and reports whether one is up, which
 * Ui_Manager uses to decide if the balances show.
 */
#include "game/ui/tutorial_hints.h"

#include <string_view>
#include <vector>

#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

namespace {
constexpr std::string_view kAllDemos = "AllDemos";
}  // namespace

void TutorialHints::DemoDisplayEnable(const std::string& name, bool value) {
  setActive(ui_.ui_Gameplay, std::string(kAllDemos) + "/" + name, value);
}

// Tests each hint's own switch, so a hint counts even while the HUD above it is hidden.
bool TutorialHints::anyShown() const {
  engine::GameObject* allDemos = at(ui_.ui_Gameplay, kAllDemos);
  if (!allDemos) return false;
  for (engine::GameObject* hint : allDemos->children())
    if (hint->activeSelf()) return true;
  return false;
}

void TutorialHints::AllDemoDisable() {
  // Done before the lookup can return early, so time runs again even in a scene without hints.
  ui_.runtime().setTimeScale(1);
  engine::GameObject* allDemos = at(ui_.ui_Gameplay, kAllDemos);
  if (!allDemos) return;
  // A copy: switching a hint off may run hooks that change the list.
  std::vector<engine::GameObject*> hints(allDemos->children().begin(), allDemos->children().end());
  for (engine::GameObject* hint : hints) hint->setActive(false);
}
