#pragma once
// Every preference key the game reads or writes, in one place. Keys are case-sensitive and
// are stored exactly as written here. A key added here joins kFixedKeys too: a run's record keeps
// the value of every key the game reads, and replays on those alone.

#include <array>
#include <string>
#include <string_view>

namespace prefs_keys {

inline constexpr std::string_view coins = "coins";                  // coin balance
inline constexpr std::string_view gems = "gems";                    // gem balance
inline constexpr std::string_view myhigh = "myhigh";                // best distance, whole meters
inline constexpr std::string_view Demo = "Demo";                    // 1 once the tutorial is done
inline constexpr std::string_view worldno = "worldno";              // current world, 0 or 1
inline constexpr std::string_view video_ad = "video_ad";            // failed-screen ad alternation
inline constexpr std::string_view speedBoost = "speedBoost";        // first-pickup hints seen
inline constexpr std::string_view coinDouble = "coinDouble";
inline constexpr std::string_view potion = "potion";
inline constexpr std::string_view multiplyScore = "multiplyScore";
inline constexpr std::string_view MY_REWARD_KEY = "MY_REWARD_KEY";  // daily rewards claimed, total
inline constexpr std::string_view ball_bronze = "ball_bronze";      // the starter ball, always owned
inline constexpr std::string_view SelectedBall = "SelectedBall";    // "ball_" key of the chosen ball
inline constexpr std::string_view commoncounter = "commoncounter";  // Common balls bought with coins
inline constexpr std::string_view rarecounter = "rarecounter";      // Rare (and gem) purchases
inline constexpr std::string_view textureSelected = "textureSelected";  // chosen colour slot
inline constexpr std::string_view catapulSkin = "catapulSkin";      // catapult colour pair
inline constexpr std::string_view LastReward = "LastReward";        // calendar day claimed last
inline constexpr std::string_view LastRewardTime = "LastRewardTime";  // moment of the last claim
inline constexpr std::string_view DebugTime = "DebugTime";          // calendar test offset, hours
inline constexpr std::string_view soundOn = "soundOn";              // 0 silences music and effects
inline constexpr std::string_view soundVolume = "soundVolume";      // 0 to 100 % (the desktop's setting)

// The keys above, for what must keep every one of them (a run's record).
inline constexpr std::array kFixedKeys{coins,      gems,        myhigh,         Demo,          worldno,
                                       video_ad,   speedBoost,  coinDouble,     potion,        multiplyScore,
                                       MY_REWARD_KEY, ball_bronze, SelectedBall, commoncounter, rarecounter,
                                       textureSelected, catapulSkin, LastReward, LastRewardTime, DebugTime,
                                       soundOn,    soundVolume};

// Store ownership of the ball of a store button: "ball_" + the button's object name.
inline std::string ballSkinKey(std::string_view buttonName) { return "ball_" + std::string(buttonName); }
// Colour slot ownership: "ball" + the slot index in decimal ("ball0").
inline std::string colourSlotKey(int slot) { return "ball" + std::to_string(slot); }

}  // namespace prefs_keys
