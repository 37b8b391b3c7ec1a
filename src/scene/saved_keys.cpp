/*
 * Collects the fixed keys, two per ball skin and one per colour slot into a sorted list without
 * duplicates.
 */
#include "scene/saved_keys.h"

#include <algorithm>

#include "game/saves/prefs_keys.h"
#include "scene/ball_skins.h"
#include "scene/looks_settings.h"

namespace scene {

std::vector<std::string> runSavedKeys() {
  std::vector<std::string> keys(prefs_keys::kFixedKeys.begin(), prefs_keys::kFixedKeys.end());
  for (const BallSkin& skin : ballSkins) {
    keys.push_back(skinKey(skin));
    keys.emplace_back(skin.name);
  }
  for (std::size_t slot = 0; slot < looks::playerColor.size(); ++slot)
    keys.push_back(prefs_keys::colourSlotKey(static_cast<int>(slot)));
  // The starter's skin key is one of the game's own too.
  std::sort(keys.begin(), keys.end());
  // std::unique drops only neighbouring repeats, so the sort must come first; erase then cuts off
  // the leftover tail.
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace scene
