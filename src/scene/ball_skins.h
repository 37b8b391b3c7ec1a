#pragma once
// The ball skins: each one's name (its store button's name; its skin key is "ball_" + name,
// which is also the name of its material and of its trail "trails/ball_<name>"), its tier and
// its colour. The starter, bronze, comes first and is always owned.

#include <array>
#include <string>
#include <string_view>

#include "platform/runtime/math.h"

namespace scene {

enum class SkinTier { Common, Rare, Legendary };

struct BallSkin {
  std::string_view name;
  SkinTier tier;
  engine::Color colour;  // the material's and the trail's colour
};

inline constexpr std::array<BallSkin, 11> ballSkins{{
    {"bronze", SkinTier::Common, {0.80f, 0.50f, 0.20f}},
    {"silver", SkinTier::Common, {0.75f, 0.75f, 0.78f}},
    {"gold", SkinTier::Common, {1.00f, 0.84f, 0.00f}},
    {"jade", SkinTier::Common, {0.00f, 0.66f, 0.42f}},
    {"ruby", SkinTier::Rare, {0.88f, 0.07f, 0.37f}},
    {"emerald", SkinTier::Rare, {0.31f, 0.78f, 0.47f}},
    {"sapphire", SkinTier::Rare, {0.06f, 0.32f, 0.73f}},
    {"amethyst", SkinTier::Rare, {0.60f, 0.40f, 0.80f}},
    // Its trail comes with its own music (the sound manager's source plays it).
    {"christmas", SkinTier::Legendary, {0.80f, 0.10f, 0.10f}},
    {"obsidian", SkinTier::Legendary, {0.10f, 0.08f, 0.12f}},
    {"galaxy", SkinTier::Legendary, {0.25f, 0.10f, 0.55f}},
}};

// The skin key of a skin: "ball_" + its name.
inline std::string skinKey(const BallSkin& skin) { return "ball_" + std::string(skin.name); }

}  // namespace scene
