#pragma once
// The coin prices of the ball store, by tier and by a ball's place in its tier (the order of
// ball_skins.h). Gems buy Rare and Legendary balls at a 25th of the coin price.

#include <array>
#include <cstddef>
#include <span>

#include "scene/ball_skins.h"

namespace scene::store_prices {

// The first Common ball is the free starter; the other three are exactly what opens Rare.
inline constexpr std::array<int, 4> kCommon{0, 500, 1000, 1500};
// Four Rare balls bought with coins open Legendary.
inline constexpr std::array<int, 4> kRare{3000, 3500, 4000, 4500};
// The long-term goals: several good runs of coins each, or a few hundred gems.
inline constexpr std::array<int, 3> kLegendary{10000, 15000, 20000};

// The price of the n-th ball of a tier; a ball beyond the table costs the tier's last price.
inline int priceOf(SkinTier tier, std::size_t placeInTier) {
  std::span<const int> table = tier == SkinTier::Common ? std::span<const int>(kCommon)
                               : tier == SkinTier::Rare ? std::span<const int>(kRare)
                                                        : std::span<const int>(kLegendary);
  return table[placeInTier < table.size() ? placeInTier : table.size() - 1];
}

}  // namespace scene::store_prices
