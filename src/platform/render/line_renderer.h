#pragma once
// A straight two-point line in world space (the ball's drop line to its landing mark).

#include "platform/render/draw_list.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace render {

class LineRenderer : public engine::Behaviour, public DrawListMember {
 public:
  static constexpr int kPositionCount = 2;

  float width = 0.1f;
  engine::Color color = engine::Color::white();

  int positionCount() const { return kPositionCount; }
  // Sets point 0 or 1; any other index is ignored.
  void setPosition(int index, engine::Vec3 world);
  // Point 0 or 1; any other index reads as zero.
  engine::Vec3 getPosition(int index) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec3 points_[kPositionCount]{};
};

}  // namespace render
