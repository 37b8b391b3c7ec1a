#pragma once
// A ribbon behind a moving object: points sampled from the object's world position after every
// frame while enabled, each fading out `time` seconds (scaled game time) after it was laid.
// The points sit in a ring allocated once, so a long flight never allocates per frame; when the
// ring is full the oldest point gives way. The ribbon runs from the oldest point through the
// newest one to the object's current position, coloured from endColor (tail) to startColor (head).

#include <cstddef>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace render {

struct TrailPoint {
  engine::Vec3 position;
  float time = 0;  // game time when it was laid
};

class TrailRenderer : public engine::Behaviour, public DrawListMember {
 public:
  // Room for `capacity` points (at least 2): at one point per frame, 128 holds two seconds at 60 Hz.
  explicit TrailRenderer(std::size_t capacity = 128);

  float time = 0.5f;                             // seconds a point lives
  float width = 0.5f;                            // ribbon width at the head, in meters
  float minVertexDistance = 0.1f;                // a new point only once the object moved this far
  engine::Color startColor = engine::Color::white();  // at the object
  engine::Color endColor{1, 1, 1, 0};                 // at the tail

  std::size_t capacity() const { return ring_.size(); }
  std::size_t pointCount() const { return count_; }
  // Point i counted from the oldest (0) to the newest (pointCount() - 1).
  const TrailPoint& point(std::size_t i) const { return ring_[(tail_ + i) % ring_.size()]; }
  // Forgets every point, so the next sample starts a fresh ribbon (a teleported ball).
  void clear();

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void push(TrailPoint p);
  void dropExpired(float now);

  std::vector<TrailPoint> ring_;
  std::size_t tail_ = 0;  // index of the oldest point
  std::size_t count_ = 0;
};

}  // namespace render
