/*
 * Shows and hides the gameplay hints that sit as children under one parent object, and loads
 * scenes by number.
 */
#include <string>

#include "game/ui/ui_lookup.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_paths.h"
#include "platform/runtime/runtime.h"

using namespace ui_lookup;

void Ui_Manager::DemoDisplayEnable(const std::string& name, bool value) {
  setActive(ui_Gameplay, std::string(ui_paths::AllDemos) + "/" + name, value);
}

void Ui_Manager::AllDemoDisable() {
  // Comes before the lookup, so time runs at normal speed again even when the parent is not found.
  runtime().setTimeScale(1);
  engine::GameObject* allDemos = at(ui_Gameplay, ui_paths::AllDemos);
  if (!allDemos) return;
  // A copy: switching a hint off may run hooks that change the list.
  std::vector<engine::GameObject*> hints = allDemos->children();
  for (engine::GameObject* hint : hints) hint->setActive(false);
}

void Ui_Manager::DemoScenes(int s) { runtime().loadScene(s); }
