/*
 * Samples the object's position into a ring buffer in LateUpdate and keeps the trail registered
 * with RenderWorld while enabled. Expired points leave at tail_ before a new one is pushed at the
 * other end, so the ring stays in time order and dropExpired can stop at the first point still
 * alive.
 */
#include "platform/render/trail_renderer.h"

#include <algorithm>

#include "platform/render/render_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace render {

TrailRenderer::TrailRenderer(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 2)) {}

void TrailRenderer::clear() {
  tail_ = 0;
  count_ = 0;
}

void TrailRenderer::OnEnable() {
  // A trail switched back on starts where the object is now, not with a streak from where it was.
  clear();
  runtime().service<RenderWorld>().add(this);
}

void TrailRenderer::OnDisable() {
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

void TrailRenderer::LateUpdate() {
  float now = runtime().time().time;
  dropExpired(now);
  engine::Vec3 here = transform().position();
  if (count_ == 0 || engine::distance(point(count_ - 1).position, here) >= minVertexDistance)
    push({here, now});
}

void TrailRenderer::push(TrailPoint p) {
  if (count_ == ring_.size()) {
    // Moving tail_ on drops the oldest point, and the write below reuses the slot it freed.
    tail_ = (tail_ + 1) % ring_.size();
    --count_;
  }
  ring_[(tail_ + count_) % ring_.size()] = p;
  ++count_;
}

void TrailRenderer::dropExpired(float now) {
  while (count_ > 0 && now - ring_[tail_].time > time) {
    tail_ = (tail_ + 1) % ring_.size();
    --count_;
  }
}

}  // namespace render
