#include "scene/sound_clips.h"

#include <array>
#include <string_view>

namespace scene {
namespace {

struct ClipSpec {
  std::string_view name;  // unique per number, so a played clip names its number
  float seconds;
};

// Lengths are what each moment needs: short ticks for pickups that come in quick runs, longer
// tails for the moments that end or restart something.
constexpr std::array<ClipSpec, 21> kClips{{
    {"sfx00_ball_killed", 0.9f},       // a thud and a short rumble
    {"sfx01_hurdle_hit", 0.35f},       // a knock
    {"sfx02_unused", 0.3f},            // kept so the numbers stay in place
    {"sfx03_ring_or_coins_doubled", 0.6f},
    {"sfx04_add_force", 0.3f},
    {"sfx05_trampoline", 0.4f},        // a springy boing, heard every bounce
    {"sfx06_splash_water", 0.8f},
    {"sfx07_down_force", 0.5f},
    {"sfx08_coin", 0.2f},              // coins come in quick runs
    {"sfx09_booster", 0.7f},
    {"sfx10_unused", 0.3f},
    {"sfx11_coin_double", 0.6f},
    {"sfx12_potion", 0.6f},
    {"sfx13_boost_or_multiplier", 0.6f},
    {"sfx14_colour_unlocked", 0.7f},
    {"sfx15_colour_chosen", 0.25f},
    {"sfx16_menu", 0.3f},
    {"sfx17_restart", 0.4f},
    {"sfx18_unused", 0.3f},
    {"sfx19_unused", 0.3f},
    {"sfx20_ground", 0.6f},
}};

}  // namespace

std::vector<audio::ClipRef> gameplaySoundClips() {
  std::vector<audio::ClipRef> clips;
  clips.reserve(kClips.size());
  for (const ClipSpec& c : kClips) clips.push_back(audio::makeClip(std::string(c.name), c.seconds));
  return clips;
}

}  // namespace scene
