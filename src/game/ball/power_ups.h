#pragma once
// The power-ups, one row each, in the order a spawner holds their pickups. A row says what the
// pickup is (its collider tag, also its object's name), how long it lasts, the sound of its
// pickup, its first-pickup hint and the saved key that remembers the hint was shown, and the
// counter icon the HUD shows while it lasts. The ball's pickup rule, the spawner, the hints and
// the HUD's icons read this table; what each one does to the ball while it lasts is the ball's
// (player_pickups.cpp).

#include <array>
#include <cstddef>
#include <string_view>

#include "game/audio/sound_numbers.h"
#include "game/saves/prefs_keys.h"
#include "game/state/tags.h"

enum class PowerUpKind { CoinDouble, MultiplyScore, Potion, SpeedBoost };

struct PowerUp {
  PowerUpKind kind;
  std::string_view tag;
  float seconds;  // how long it lasts, in scaled seconds
  int sound;      // the effect number played as it is taken
  std::string_view hint;     // the object name of its first-pickup hint
  std::string_view hintKey;  // the saved key set once its hint has been shown
  bool counterIcon;  // the HUD shows an icon named by its tag while it lasts
  bool rare;         // the spawner draws its slot twice, so it comes up far less often
};

inline constexpr std::array<PowerUp, 4> kPowerUps{{
    {PowerUpKind::CoinDouble, tags::coinDouble, 5, sound_numbers::coinDoublePickup, "DemoCoinDouble",
     prefs_keys::coinDouble, true, false},
    {PowerUpKind::MultiplyScore, tags::multiplyScore, 5, sound_numbers::boostOrMultiplierPickup, "DemoMultiplyScore",
     prefs_keys::multiplyScore, true, false},
    {PowerUpKind::Potion, tags::potion, 10, sound_numbers::potionPickup, "DemoPotion", prefs_keys::potion, false,
     false},
    {PowerUpKind::SpeedBoost, tags::speedBoost, 5, sound_numbers::boostOrMultiplierPickup, "DemoSpeedBoost",
     prefs_keys::speedBoost, false, true},
}};

// The row of a kind (the rows are in the order of the kinds).
constexpr const PowerUp& powerUp(PowerUpKind kind) { return kPowerUps[static_cast<std::size_t>(kind)]; }

// The row whose pickup carries `tag`, or null.
constexpr const PowerUp* powerUpTagged(std::string_view tag) {
  for (const PowerUp& p : kPowerUps)
    if (p.tag == tag) return &p;
  return nullptr;
}

// The spawner's slot of the rare power-up.
constexpr int rareSlot() {
  for (std::size_t i = 0; i < kPowerUps.size(); ++i)
    if (kPowerUps[i].rare) return static_cast<int>(i);
  return -1;
}
