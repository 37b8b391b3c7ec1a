/*
 * Guards a line's two end points with an index check and keeps the line listed in the RenderWorld
 * while enabled.
 */
#include "platform/render/line_renderer.h"

#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"

namespace render {

void LineRenderer::setPosition(int index, engine::Vec3 world) {
  if (index >= 0 && index < kPositionCount) points_[index] = world;
}

engine::Vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < kPositionCount ? points_[index] : engine::Vec3{};
}

void LineRenderer::OnEnable() { runtime().service<RenderWorld>().add(this); }

void LineRenderer::OnDisable() {
  // Looked up as optional, so disabling also works once the RenderWorld is gone.
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

}  // namespace render
