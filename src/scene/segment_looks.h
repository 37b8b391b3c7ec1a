#pragma once
// The colours of the course and the materials every segment copy shares. The materials live in
// one service per runtime, so all copies hold the same ones: the skin manager's trampoline
// colour reaches every pad, and building a segment creates no new material.

#include <memory>

#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

namespace render {
class Material;
}
namespace physics {
struct PhysicMaterial;
}

namespace scene::segment_looks {

using engine::Color;

// Water world: deep blue sea, sand islands, red buoys, a white lighthouse.
inline constexpr Color water{0.10f, 0.35f, 0.65f};
inline constexpr Color sand{0.90f, 0.82f, 0.55f};
inline constexpr Color buoy{0.90f, 0.15f, 0.10f};
inline constexpr Color lighthouse{0.95f, 0.95f, 0.95f};
// Ground world: grass, green hills, trees in their own colours, a brown windmill.
inline constexpr Color grass{0.35f, 0.60f, 0.25f};
inline constexpr Color hill{0.30f, 0.50f, 0.22f};
inline constexpr Color windmill{0.55f, 0.40f, 0.25f};
inline constexpr Color white{1, 1, 1};
// Trampolines: the pad takes the world's colour (skin manager); rim, post and cloud stay.
inline constexpr Color post{0.25f, 0.25f, 0.28f};
inline constexpr Color padCloud{0.97f, 0.97f, 1.0f, 0.85f};
// Danger reads red, slowing parts striped white, rocks grey.
inline constexpr Color hurdle{0.92f, 0.92f, 0.92f};
inline constexpr Color danger{0.85f, 0.10f, 0.10f};
inline constexpr Color cannon{0.18f, 0.18f, 0.20f};
inline constexpr Color rock{0.45f, 0.42f, 0.38f};
inline constexpr Color watcher{0.45f, 0.15f, 0.55f};
inline constexpr Color stormCloud{0.30f, 0.30f, 0.35f, 0.9f};
// Rewards shine: gold coins and rings, one clear colour per power-up.
inline constexpr Color coin{1.0f, 0.80f, 0.10f};
inline constexpr Color ring{1.0f, 0.85f, 0.20f};
inline constexpr Color speedBoost{0.10f, 0.85f, 1.0f};
inline constexpr Color coinDouble{1.0f, 0.55f, 0.05f};
inline constexpr Color potion{0.25f, 0.95f, 0.35f};
inline constexpr Color multiplyScore{0.85f, 0.25f, 0.95f};
// Tunnels are tinted glass so the ball stays visible inside; their chevrons glow.
inline constexpr Color tube{0.55f, 0.85f, 1.0f, 0.35f};
inline constexpr Color tubeArrow{0.20f, 1.0f, 0.90f};
inline constexpr Color glow{0.6f, 0.5f, 0.1f};

// The shared materials, created on first use for the runtime's whole life.
class Materials : public engine::Service {
 public:
  explicit Materials(engine::Runtime&);

  std::shared_ptr<render::Material> trampoline;  // the one the skin manager colours
  std::shared_ptr<render::Material> water, sand, buoy, lighthouse, grass, hill, windmill, tree;
  std::shared_ptr<render::Material> post, padCloud;
  std::shared_ptr<render::Material> hurdle, danger, cannon, rock, watcher, stormCloud;
  std::shared_ptr<render::Material> coin, ring, speedBoost, coinDouble, potion, multiplyScore;
  std::shared_ptr<render::Material> tube, tubeArrow;
  std::shared_ptr<physics::PhysicMaterial> trampolineSurface;  // gives back the whole fall
  std::shared_ptr<physics::PhysicMaterial> rockSurface;
};

// The runtime's course materials.
Materials& materials(engine::Runtime& rt);

}  // namespace scene::segment_looks
