#pragma once
// Internal to the GL back end: the world as the main camera sees it. Inputs each frame: the
// render world's lists, the render settings and the time; output: colour and depth drawn into
// the current framebuffer. Kept across frames: the uploaded shapes and the reused buffers.

#include <map>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/mat4.h"
#include "platform/runtime/math.h"

namespace render {
class MeshLibrary;
class MeshRenderer;
struct MeshData;
class TrailRenderer;
class LineRenderer;
class ParticleSystem;
}  // namespace render

namespace render::gl {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ebo = 0;
  int indexCount = 0;
  float radius = 0;
  int surface = 0;         // 0 plain, 1 water, 2 ground
  bool twoSided = false;   // flat shapes are seen from both sides
};

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool init(std::string& error);
  void draw(engine::Runtime& rt, int width, int height, FrameStats& stats);

 private:
  struct Item {
    const GpuMesh* mesh;
    Mat4 model;
    float normalMatrix[9];
    engine::Color color;
    engine::Color emission;
    float depth;  // along the camera's view, for back-to-front order
  };
  struct View {
    engine::Vec3 eye, right, up, forward;
    float tanX = 1, tanY = 1, farClip = 1000;
    Camera::Fades fades;
    bool fog = false;
    float fogStart = 0, fogEnd = 0;
    engine::Vec3 fogColor;
    Mat4 viewProjection;
  };

  GpuMesh upload(const MeshData& data);
  const GpuMesh& meshFor(const MeshRenderer& renderer, const MeshLibrary* library);
  bool visible(const View& view, engine::Vec3 centre, float radius) const;
  void collect(engine::Runtime& rt, const View& view, FrameStats& stats);
  void drawSky(const View& view, engine::Color zenith);
  void drawItems(const View& view, const std::vector<Item>& items, engine::Vec3 ambient, float time);
  void addTrail(const View& view, const TrailRenderer& trail, float now);
  void addLine(const View& view, const LineRenderer& line);
  int addParticles(const View& view, const ParticleSystem& effect);
  int addShadows(engine::Runtime& rt, const View& view);
  void pushVertex(engine::Vec3 p, engine::Color c, float edgeX, float edgeY);
  void drawUnlit(const View& view);

  unsigned lit_ = 0, sky_ = 0, unlit_ = 0;
  // Uniform locations, looked up once (the order is the .cpp's lists of names).
  int litAt_[15]{}, skyAt_[8]{}, unlitAt_[4]{};
  unsigned skyVao_ = 0;
  unsigned unlitVao_ = 0, unlitVbo_ = 0;
  std::size_t unlitCapacity_ = 0;  // bytes the GPU buffer holds
  GpuMesh shapes_[7];
  std::map<std::string, GpuMesh, std::less<>> props_;
  std::vector<Item> opaque_, transparent_;
  std::vector<float> unlitVertices_;
};

}  // namespace render::gl
