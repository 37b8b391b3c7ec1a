#pragma once
// CatapultSkinChanger: the player recolours the catapult by tapping it on the menu, before a
// throw. Each tap steps to the next colour set (after the last comes the first) and saves the
// choice under "catapulSkin", so the catapult keeps its colours at the next start. A hint shows
// until the first tap of each scene load.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/state/run_context.h"
#include "platform/input/tappable.h"
#include "platform/runtime/component.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"

namespace render {
class Material;
}

// A material's main colour ("_Color", alpha included) and glow ("_EmissionColor").
struct Colors {
  engine::Color main;
  engine::Color emission;
};

// One colour set: the first and the second catapult material.
struct AllColors {
  Colors first;
  Colors second;
};

class CatapultSkinChanger : public engine::Behaviour, public input::Tappable {
 public:
  explicit CatapultSkinChanger(RunContext& run) : run_(run) {}

  std::shared_ptr<render::Material> mat1;  // the first catapult material (scene)
  std::shared_ptr<render::Material> mat2;  // the second catapult material (scene)
  std::vector<AllColors> allColors;  // the colour sets, at least one (scene)
  engine::Ref<engine::GameObject> demo;  // the hint that invites the first tap (scene)

  // Taps allowed, the saved set applied, the hint shown.
  void Start() override;
  // Applies set `index` to both materials.
  void ColorChange();
  // The menu that allows taps is showing (bound to screen changes).
  void OnMainMenu();
  // Another screen is showing; taps are ignored (bound to screen changes).
  void OnOtherMenu();
  // A tap on the catapult: while Loading on the menu and not over a control, the hint goes, the
  // next set is saved and applied.
  void OnTap() override;

  // The set showing now (for tests and the host).
  std::int32_t currentIndex() const { return index; }

 private:
  // The saved set when it is one of the list; otherwise set 0, leaving the saved value alone.
  std::int32_t ReadSavedIndex();

  std::int32_t index = 0;
  bool is_mainmenu = false;
  RunContext& run_;
};
