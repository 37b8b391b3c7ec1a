/*
 * Registers this renderer with RenderWorld while enabled; OnDisable does nothing if findService()
 * returns null.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"

namespace render {

void MeshRenderer::OnEnable() { runtime().service<RenderWorld>().add(this); }

void MeshRenderer::OnDisable() {
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

}  // namespace render
