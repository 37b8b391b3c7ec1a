/*
 * Steps the catapult through its colour sets on taps and keeps the choice in the player prefs.
 * Start loads the index and paints both materials; a tap moves the index, saves it and repaints
 * through the same ColorChange. The screen callbacks only set the flag that OnTap checks.
 */
#include "game/looks/catapult_skin_changer.h"

#include <string>

#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"
#include "game/state/run_flow.h"
#include "platform/controls/ui.h"
#include "platform/render/material.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

void CatapultSkinChanger::Start() {
  is_mainmenu = true;
  index = ReadSavedIndex();
  ColorChange();
  if (demo) demo->setActive(true);
}

void CatapultSkinChanger::ColorChange() {
  // Also covers an empty list: index 0 already fails the upper bound, so the materials keep their
  // colours.
  if (index < 0 || index >= static_cast<std::int32_t>(allColors.size())) return;
  const AllColors& s = allColors[static_cast<std::size_t>(index)];
  if (mat1) {
    mat1->setColor(render::kMainColor, s.first.main);
    mat1->setColor(render::kEmissionColor, s.first.emission);
  }
  if (mat2) {
    mat2->setColor(render::kMainColor, s.second.main);
    mat2->setColor(render::kEmissionColor, s.second.emission);
  }
}

void CatapultSkinChanger::OnMainMenu() { is_mainmenu = true; }

void CatapultSkinChanger::OnOtherMenu() { is_mainmenu = false; }

void CatapultSkinChanger::OnTap() {
  if (!run_.flow().is(GameStates::Loading)) return;
  if (!is_mainmenu) return;
  if (runtime().service<controls::Ui>().isPointerOverControl()) return;
  if (allColors.empty()) return;
  if (demo) demo->setActive(false);
  // With three sets, index 2 wraps to 3 % 3 = 0. The empty check above keeps the divisor from
  // being zero.
  index = (index + 1) % static_cast<std::int32_t>(allColors.size());
  PlayerPrefs::SetInt(prefs_keys::catapulSkin, index);
  ColorChange();
}

std::int32_t CatapultSkinChanger::ReadSavedIndex() {
  // Edited, or saved when the list was longer: the first set shows, and the saved value is
  // only replaced by the player's next tap.
  return PlayerPrefs::GetIndex(prefs_keys::catapulSkin, static_cast<int>(allColors.size()));
}
