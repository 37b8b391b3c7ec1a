#pragma once
// What there is to draw: every camera and renderer whose object is active and which is enabled,
// in the order they became so (rt.service<render::RenderWorld>()). Renderers join and leave
// through their enable and disable hooks, so the back end walks short lists each frame instead of
// searching the scene, and nothing allocates once the lists have grown to the scene's size.

#include <vector>

#include "platform/runtime/runtime.h"

namespace render {

class Camera;
class MeshRenderer;
class TrailRenderer;
class LineRenderer;
class ParticleSystem;
class BlobShadow;

class RenderWorld : public engine::Service {
 public:
  explicit RenderWorld(engine::Runtime&) {}

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<MeshRenderer*>& meshes() const { return meshes_; }
  const std::vector<TrailRenderer*>& trails() const { return trails_; }
  const std::vector<LineRenderer*>& lines() const { return lines_; }
  const std::vector<ParticleSystem*>& particles() const { return particles_; }
  const std::vector<BlobShadow*>& shadows() const { return shadows_; }

  // Called by the components' enable and disable hooks.
  void add(Camera* c) { cameras_.push_back(c); }
  void remove(Camera* c) { erase(cameras_, c); }
  void add(MeshRenderer* m) { meshes_.push_back(m); }
  void remove(MeshRenderer* m) { erase(meshes_, m); }
  void add(TrailRenderer* t) { trails_.push_back(t); }
  void remove(TrailRenderer* t) { erase(trails_, t); }
  void add(LineRenderer* l) { lines_.push_back(l); }
  void remove(LineRenderer* l) { erase(lines_, l); }
  void add(ParticleSystem* p) { particles_.push_back(p); }
  void remove(ParticleSystem* p) { erase(particles_, p); }
  void add(BlobShadow* s) { shadows_.push_back(s); }
  void remove(BlobShadow* s) { erase(shadows_, s); }

 private:
  // Keeps the order of the others: draw order stays stable from frame to frame.
  template <class T>
  static void erase(std::vector<T*>& list, T* item) {
    std::erase(list, item);
  }

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshes_;
  std::vector<TrailRenderer*> trails_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particles_;
  std::vector<BlobShadow*> shadows_;
};

}  // namespace render
