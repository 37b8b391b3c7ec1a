#pragma once
// The numbers of the sound effects, as indices into SoundManager::gameplaySounds. Numbers 2, 10,
// 18 and 19 have clips in the list but no moment plays them.

namespace sound_numbers {

inline constexpr int ballKilled = 0;
inline constexpr int hurdleHit = 1;          // also a "kill" trigger entered
inline constexpr int ringOrCoinsDoubled = 3;  // a ring point passed; the doubled-coins reward paid
inline constexpr int addForce = 4;
inline constexpr int trampoline = 5;
inline constexpr int groundWorld0 = 6;
inline constexpr int downForce = 7;
inline constexpr int coin = 8;
inline constexpr int booster = 9;
inline constexpr int coinDoublePickup = 11;
inline constexpr int potionPickup = 12;
inline constexpr int boostOrMultiplierPickup = 13;
inline constexpr int colourUnlocked = 14;
inline constexpr int colourChosen = 15;
inline constexpr int menuOpened = 16;        // main menu up, or pre-menu closed
inline constexpr int restartOrUnlockTry = 17;
inline constexpr int groundWorld1 = 20;

// The list holds at least this many clips.
inline constexpr int count = 21;

}  // namespace sound_numbers
