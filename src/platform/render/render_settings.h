#pragma once
// Scene-wide looks: linear fog and the ambient light (rt.service<render::RenderSettings>()).
// Plain data; the scene sets it when built and the skin manager writes it in play.

#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

namespace render {

class RenderSettings : public engine::Service {
 public:
  explicit RenderSettings(engine::Runtime&) {}

  bool fog = false;
  engine::Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 0;    // meters from the camera where fog begins
  float fogEnd = 300;    // meters where fog hides everything
  engine::Color ambientLight{0.2f, 0.2f, 0.2f, 1};

  // How much fog covers a point `distance` meters away: 0 before fogStart, 1 at fogEnd and beyond,
  // linear between; always 0 with fog off.
  float fogAmount(float distance) const;
};

}  // namespace render
