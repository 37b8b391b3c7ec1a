#pragma once
// What there is to draw: every camera and renderer whose object is active and which is enabled,
// in the order they became so (rt.service<render::RenderWorld>()). Renderers join and leave
// through their enable and disable hooks, so the back end walks short lists each frame instead of
// searching the scene, and nothing allocates once the lists have grown to the scene's size.

#include <vector>

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/runtime.h"

namespace render {

class RenderWorld : public engine::Service {
 public:
  explicit RenderWorld(engine::Runtime&) {}

  const std::vector<Camera*>& cameras() const { return cameras_.items(); }
  const std::vector<MeshRenderer*>& meshes() const { return meshes_.items(); }
  const std::vector<TrailRenderer*>& trails() const { return trails_.items(); }
  const std::vector<LineRenderer*>& lines() const { return lines_.items(); }
  const std::vector<ParticleSystem*>& particles() const { return particles_.items(); }
  const std::vector<BlobShadow*>& shadows() const { return shadows_.items(); }

  // Called by the components' enable and disable hooks.
  void add(Camera* c) { cameras_.add(c); }
  void remove(Camera* c) { cameras_.remove(c); }
  void add(MeshRenderer* m) { meshes_.add(m); }
  void remove(MeshRenderer* m) { meshes_.remove(m); }
  void add(TrailRenderer* t) { trails_.add(t); }
  void remove(TrailRenderer* t) { trails_.remove(t); }
  void add(LineRenderer* l) { lines_.add(l); }
  void remove(LineRenderer* l) { lines_.remove(l); }
  void add(ParticleSystem* p) { particles_.add(p); }
  void remove(ParticleSystem* p) { particles_.remove(p); }
  void add(BlobShadow* s) { shadows_.add(s); }
  void remove(BlobShadow* s) { shadows_.remove(s); }

 private:
  DrawList<Camera> cameras_;
  DrawList<MeshRenderer> meshes_;
  DrawList<TrailRenderer> trails_;
  DrawList<LineRenderer> lines_;
  DrawList<ParticleSystem> particles_;
  DrawList<BlobShadow> shadows_;
};

}  // namespace render
