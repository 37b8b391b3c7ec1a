/*
 * Formats the saved best distance on each call; zero or less gives no text.
 */
#include "game/ui/best_distance.h"

#include "game/saves/player_prefs.h"
#include "game/saves/prefs_keys.h"

std::string bestDistanceText() {
  int best = PlayerPrefs::GetInt(prefs_keys::myhigh);
  if (best <= 0) return {};
  return "Best " + std::to_string(best) + " m";
}
