/*
 * Turns the render world into GL draw calls for one camera. draw builds a View from the camera and
 * settings, paints the sky, and has collect cull the meshes and split them into opaque and
 * transparent lists. Opaque items go first with depth writes on; blob shadows, transparent items
 * and finally trails, lines and particles are blended over them with depth writes off. The flat
 * effects share one CPU vertex list, which is cleared, filled and sent by drawUnlit twice a frame.
 * init must succeed before draw, and a GL context must be current throughout, the destructor
 * included.
 */
#include "platform/render/gl/scene_pass.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/gl/shaders.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace render::gl {
namespace {

using engine::Color;
using engine::Vec3;

constexpr float kDeg = 3.14159265358979f / 180.0f;

// The sun: high, behind the usual view down the course and a little to the left, so the faces
// the camera sees are lit and shapes keep their relief. Warm white, a touch below full so that
// the ambient light still counts.
const Vec3 kSunDirection = Vec3{-0.35f, 0.85f, -0.4f}.normalized();
constexpr Vec3 kSunColor{0.95f, 0.91f, 0.83f};
// What a renderer without a material looks like: a neutral light grey.
constexpr Color kDefaultColor{0.8f, 0.8f, 0.8f, 1};
// A frame draws at most this many particles; beyond it, effects thin out instead of stalling.
constexpr int kParticleBudget = 4000;

// These values index both the name table below and the array of locations, so the two orders must
// match: LColor is 3 and kLitNames[3] is "uColor". The sky and unlit pairs follow the same rule.
enum Lit { LViewProjection, LModel, LNormalMatrix, LColor, LEmission, LLightDirection, LLightColor, LAmbient,
           LCameraPosition, LFogColor, LFog, LSurface, LTime, LCount };
constexpr const char* kLitNames[] = {"uViewProjection", "uModel", "uNormalMatrix", "uColor", "uEmission",
                                     "uLightDirection", "uLightColor", "uAmbient", "uCameraPosition", "uFogColor",
                                     "uFog", "uSurface", "uTime"};
enum Sky { SRight, SUp, SForward, STanHalf, SHorizon, SZenith, SLightDirection, SCount };
constexpr const char* kSkyNames[] = {"uRight", "uUp", "uForward", "uTanHalf", "uHorizon", "uZenith", "uLightDirection"};
enum Unlit { UViewProjection, UCameraPosition, UFogColor, UFog, UCount };
constexpr const char* kUnlitNames[] = {"uViewProjection", "uCameraPosition", "uFogColor", "uFog"};

// N comes from the name table, so out needs room for at least that many entries. A uniform the
// linked program does not use gets -1, which GL ignores when it is set.
template <std::size_t N>
void locate(unsigned program, const char* const (&names)[N], int* out) {
  for (std::size_t i = 0; i < N; ++i) out[i] = glGetUniformLocation(program, names[i]);
}

void uniform(int at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }
Vec3 rgb(Color c) { return {c.r, c.g, c.b}; }

float maxAbs(Vec3 v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A direction per (seed, particle) that always comes out the same: an upward-leaning spray, the
// way splashes, dust and sparks leave a surface.
Vec3 sprayDirection(std::uint32_t seed, int k) {
  // Mixes both inputs in unsigned arithmetic, where overflow wraps by definition. No state is
  // kept, so a particle can be recomputed in each frame from its index alone.
  std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(k) * 0x85EBCA6Bu;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  // The low and high halves of the hash serve as two separate numbers in 0..1, one for the height
  // and one for the angle.
  float u = static_cast<float>(h & 0xFFFF) / 65535.0f;
  float v = static_cast<float>(h >> 16) / 65535.0f;
  float y = 0.2f + 0.8f * u;
  // Chosen so that the result has unit length: u = 0.5 gives y = 0.6 and r = 0.8. The max keeps a
  // rounding error near y = 1 from reaching the square root as a negative number.
  float r = std::sqrt(std::max(0.0f, 1 - y * y));
  float phi = v * 6.2831853f;
  return {r * std::cos(phi), y, r * std::sin(phi)};
}

}  // namespace

// A handle of zero stands for an object that was not created and is skipped, so a pass whose init
// stopped halfway can still be destroyed.
ScenePass::~ScenePass() {
  auto release = [](GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ebo) glDeleteBuffers(1, &m.ebo);
  };
  for (GpuMesh& m : shapes_) release(m);
  for (auto& [name, m] : props_) release(m);
  if (unlitVao_) glDeleteVertexArrays(1, &unlitVao_);
  if (unlitVbo_) glDeleteBuffers(1, &unlitVbo_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
  for (unsigned p : {lit_, sky_, unlit_})
    if (p) glDeleteProgram(p);
}

// Stops at the first program that fails to build, leaving the message from buildProgram in error;
// what was made before that is released by the destructor.
bool ScenePass::init(std::string& error) {
  lit_ = buildProgram(kLitVertex, kLitFragment, error);
  if (!lit_) return false;
  sky_ = buildProgram(kSkyVertex, kSkyFragment, error);
  if (!sky_) return false;
  unlit_ = buildProgram(kUnlitVertex, kUnlitFragment, error);
  if (!unlit_) return false;
  locate(lit_, kLitNames, litAt_);
  locate(sky_, kSkyNames, skyAt_);
  locate(unlit_, kUnlitNames, unlitAt_);

  // meshFor indexes shapes_ by kind without checking, so a new MeshKind has to be added to this
  // list too.
  for (MeshKind kind : {MeshKind::Sphere, MeshKind::Box, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Plane,
                        MeshKind::Quad, MeshKind::Custom})
    shapes_[static_cast<int>(kind)] = upload(buildShape(kind));

  // The sky's vertex array gets no attributes; it exists so that something valid is bound when the
  // sky's three vertices are drawn.
  glGenVertexArrays(1, &skyVao_);
  glGenVertexArrays(1, &unlitVao_);
  glGenBuffers(1, &unlitVbo_);
  glBindVertexArray(unlitVao_);
  glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
  // Matches pushVertex: three floats of position, four of colour and two edge coordinates, so the
  // attributes start at floats 0, 3 and 7. The attribute calls record the buffer bound at that
  // moment, which is why unlitVbo_ is bound first.
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(7 * sizeof(float)));
  glBindVertexArray(0);
  // Room for a few long trails and a busy burst from the start.
  unlitVertices_.reserve(9 * 16384);
  opaque_.reserve(1024);
  transparent_.reserve(256);
  return true;
}

// Copies the mesh into new GL buffers and returns their handles; the CPU data is not needed
// afterwards. The caller has to store the result in shapes_ or props_, where the destructor finds
// it.
GpuMesh ScenePass::upload(const MeshData& data) {
  GpuMesh m;
  m.indexCount = static_cast<int>(data.indices.size());
  m.radius = data.radius;
  m.surface = static_cast<int>(data.surface);
  m.twoSided = data.twoSided;
  std::vector<float> packed;
  packed.reserve(data.vertices.size() * 7);
  // Seven floats per vertex: position at 0, normal at 3 and shade at 6. The stride and offsets
  // below must change together with this list.
  for (const Vertex& v : data.vertices)
    packed.insert(packed.end(), {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.shade});
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ebo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(float)), packed.data(), GL_STATIC_DRAW);
  // The element buffer binding belongs to the bound vertex array, so it has to be made after the
  // array is bound and must not be undone before the array is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)),
               data.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = 7 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glBindVertexArray(0);
  return m;
}

// The items made by collect hold pointers to the returned meshes until the frame is drawn, so the
// container behind props_ must not move its elements when another prop is added.
const GpuMesh& ScenePass::meshFor(const MeshRenderer& renderer, const MeshLibrary* library) {
  if (renderer.mesh != MeshKind::Custom) return shapes_[static_cast<int>(renderer.mesh)];
  auto found = props_.find(renderer.customMesh);
  if (found != props_.end()) return found->second;
  // First sight of a prop: built once, kept for the rest of the run.
  const std::string& name = renderer.customMesh;
  return props_.emplace(name, upload(library ? library->build(name) : buildShape(MeshKind::Box))).first->second;
}

// Tests a bounding sphere against the view and errs towards keeping it: a sphere that touches the
// edge, or one near a corner of the view, may pass without being seen.
bool ScenePass::visible(const View& view, Vec3 centre, float radius) const {
  Vec3 d = centre - view.eye;
  float z = d.dot(view.forward);
  if (z < -radius) return false;                 // behind the camera
  if (z - radius > view.farClip) return false;   // beyond the far plane
  if (view.fog && d.length() - radius > view.fogEnd) return false;  // lost in the fog
  float x = d.dot(view.right), y = d.dot(view.up);
  // The side planes lean outwards, so the sideways excess is divided by sx to get the true
  // distance to the plane. With tanX = 1, z = 10 and x = 12 the excess is 2 and the distance about
  // 1.41: radius 1 is culled, radius 2 is kept.
  float sx = std::sqrt(1 + view.tanX * view.tanX), sy = std::sqrt(1 + view.tanY * view.tanY);
  if ((std::abs(x) - z * view.tanX) / sx > radius) return false;
  if ((std::abs(y) - z * view.tanY) / sy > radius) return false;
  return true;
}

// Rebuilds both lists for this view. Without a RenderWorld they stay empty, and drawItems then
// does nothing.
void ScenePass::collect(engine::Runtime& rt, const View& view, FrameStats& stats) {
  opaque_.clear();
  transparent_.clear();
  auto* world = rt.findService<RenderWorld>();
  if (!world) return;
  const auto* library = rt.findService<MeshLibrary>();
  for (const MeshRenderer* renderer : world->meshes()) {
    const engine::Transform& t = renderer->transform();
    Vec3 position = t.position();
    Vec3 scale = t.lossyScale();
    // Looked up before culling because the test needs the mesh's radius; a prop is therefore built
    // even when its first renderer is out of view.
    const GpuMesh& mesh = meshFor(*renderer, library);
    // The largest scale is used for the whole sphere, so an object stretched to (1, 3, 1) is
    // tested with three times its mesh radius. Objects shrunk to almost nothing are counted as
    // culled.
    if (maxAbs(scale) < 1e-6f || !visible(view, position, mesh.radius * maxAbs(scale))) {
      ++stats.meshesCulled;
      continue;
    }
    engine::Quat rotation = t.rotation();
    // The last value is the depth along the view direction, not the straight distance to the eye;
    // the transparent list is sorted by it.
    Item item{&mesh, Mat4::trs(position, rotation, scale), {}, kDefaultColor, Color{0, 0, 0, 0},
              (position - view.eye).dot(view.forward)};
    // The inverse transpose of rotation × scale: the axes divided by their scales.
    Vec3 axes[3] = {rotation * Vec3::right(), rotation * Vec3::up(), rotation * Vec3::forward()};
    float scales[3] = {scale.x, scale.y, scale.z};
    for (int c = 0; c < 3; ++c) {
      // A scale of 2 halves its axis, which keeps normals perpendicular to stretched surfaces. A
      // flattened axis gets a zero column instead of a division by zero.
      float inv = std::abs(scales[c]) > 1e-6f ? 1 / scales[c] : 0;
      item.normalMatrix[c * 3 + 0] = axes[c].x * inv;
      item.normalMatrix[c * 3 + 1] = axes[c].y * inv;
      item.normalMatrix[c * 3 + 2] = axes[c].z * inv;
    }
    if (const Material* m = renderer->material.get()) {
      item.color = m->color();
      item.emission = m->getColor(kEmissionColor);
    }
    // Fading acts through alpha, so an opaque object that starts to fade moves to the transparent
    // list by itself: alpha 1 times 0.5 is below 1 and gets sorted and blended.
    if (renderer->fadesNearCamera) item.color.a *= view.fades.shown(position);
    if (item.color.a <= 0) {
      ++stats.meshesCulled;  // fully faded: nothing to see
      continue;
    }
    (item.color.a < 1 ? transparent_ : opaque_).push_back(item);
  }
  // Farthest first, so nearer glass is blended over what lies behind it.
  std::sort(transparent_.begin(), transparent_.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  stats.meshesDrawn = static_cast<int>(opaque_.size() + transparent_.size());
  stats.transparentDrawn = static_cast<int>(transparent_.size());
}

// Paints the background without testing or writing depth, so whatever is drawn later covers it
// however far away it is. This also stands in for clearing the colour buffer.
void ScenePass::drawSky(const View& view, Color zenith) {
  glUseProgram(sky_);
  uniform(skyAt_[SRight], view.right);
  uniform(skyAt_[SUp], view.up);
  uniform(skyAt_[SForward], view.forward);
  glUniform2f(skyAt_[STanHalf], view.tanX, view.tanY);
  Vec3 top = rgb(zenith);
  // Without fog the horizon is a paler version of the sky, as haze would make it.
  Vec3 horizon = view.fog ? view.fogColor : lerp(top, Vec3{1, 1, 1}, 0.45f);
  uniform(skyAt_[SHorizon], horizon);
  uniform(skyAt_[SZenith], top);
  uniform(skyAt_[SLightDirection], kSunDirection);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Sets the uniforms shared by the whole list once, then those of each item. Blending and depth
// writes are left to the caller, which is how one method serves both lists.
void ScenePass::drawItems(const View& view, const std::vector<Item>& items, Vec3 ambient, float time) {
  if (items.empty()) return;
  glUseProgram(lit_);
  glUniformMatrix4fv(litAt_[LViewProjection], 1, GL_FALSE, view.viewProjection.m);
  uniform(litAt_[LLightDirection], kSunDirection);
  uniform(litAt_[LLightColor], kSunColor);
  uniform(litAt_[LAmbient], ambient);
  uniform(litAt_[LCameraPosition], view.eye);
  uniform(litAt_[LFogColor], view.fogColor);
  glUniform3f(litAt_[LFog], view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
  glUniform1f(litAt_[LTime], time);
  for (const Item& item : items) {
    glUniformMatrix4fv(litAt_[LModel], 1, GL_FALSE, item.model.m);
    glUniformMatrix3fv(litAt_[LNormalMatrix], 1, GL_FALSE, item.normalMatrix);
    glUniform4f(litAt_[LColor], item.color.r, item.color.g, item.color.b, item.color.a);
    glUniform3f(litAt_[LEmission], item.emission.r, item.emission.g, item.emission.b);
    glUniform1i(litAt_[LSurface], item.mesh->surface);
    // Set for each item because the previous one, or drawUnlit, may have left culling in the other
    // state.
    if (item.mesh->twoSided)
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glBindVertexArray(item.mesh->vao);
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
  }
}

void ScenePass::pushVertex(Vec3 p, Color c, float edgeX, float edgeY) {
  unlitVertices_.insert(unlitVertices_.end(), {p.x, p.y, p.z, c.r, c.g, c.b, c.a, edgeX, edgeY});
}

// Builds a ribbon that turns to face the camera, with two triangles between neighbouring points.
// The current position of the object closes it, so the ribbon stays attached between laid points.
void ScenePass::addTrail(const View& view, const TrailRenderer& trail, float now) {
  std::size_t laid = trail.pointCount();
  if (laid == 0 || trail.time <= 0) return;
  Vec3 head = trail.transform().position();
  std::size_t count = laid + 1;  // the laid points, then the object where it is now
  auto pointAt = [&](std::size_t i) { return i < laid ? trail.point(i).position : head; };
  auto ageAt = [&](std::size_t i) { return i < laid ? now - trail.point(i).time : 0.0f; };
  Vec3 lastSide{0, 0, 0};
  Vec3 prevLeft, prevRight;
  Color prevColor;
  for (std::size_t i = 0; i < count; ++i) {
    Vec3 p = pointAt(i);
    // Inner points take their direction from both neighbours, which smooths corners; the two ends
    // use the single neighbour they have.
    Vec3 tangent = pointAt(std::min(i + 1, count - 1)) - pointAt(i == 0 ? 0 : i - 1);
    Vec3 side = tangent.cross(view.eye - p).normalized();
    // A usable side has length 1. When the points coincide or the ribbon runs straight at the eye
    // there is none, and the previous side is reused so the ribbon does not pinch or twist there.
    if (side.length() < 0.5f) side = lastSide;
    lastSide = side;
    float age = std::clamp(ageAt(i) / trail.time, 0.0f, 1.0f);
    // The ribbon thins towards its tail as it fades, so it reads as motion rather than a pipe.
    Vec3 half = side * (trail.width * 0.5f * (1 - 0.7f * age));
    Color color = lerp(trail.startColor, trail.endColor, age);
    Vec3 left = p - half, right = p + half;
    if (i > 0) {
      pushVertex(prevLeft, prevColor, -1, 0);
      pushVertex(prevRight, prevColor, 1, 0);
      pushVertex(right, color, 1, 0);
      pushVertex(prevLeft, prevColor, -1, 0);
      pushVertex(right, color, 1, 0);
      pushVertex(left, color, -1, 0);
    }
    prevLeft = left;
    prevRight = right;
    prevColor = color;
  }
}

void ScenePass::addLine(const View& view, const LineRenderer& line) {
  Vec3 a = line.getPosition(0), b = line.getPosition(1);
  // The quad is turned towards the eye as seen from the line's midpoint. A line of no length or no
  // width gives no side and is left out.
  Vec3 side = (b - a).cross(view.eye - (a + b) * 0.5f).normalized() * (line.width * 0.5f);
  if (side.length() <= 0) return;
  pushVertex(a - side, line.color, -1, 0);
  pushVertex(a + side, line.color, 1, 0);
  pushVertex(b + side, line.color, 1, 0);
  pushVertex(a - side, line.color, -1, 0);
  pushVertex(b + side, line.color, 1, 0);
  pushVertex(b - side, line.color, -1, 0);
}

// Works out particles from the effect's age instead of storing them, and returns how many were
// added. Indices below burstCount belong to the burst and emitted ones follow, so the two groups
// get different directions.
int ScenePass::addParticles(const View& view, const ParticleSystem& effect) {
  if (!effect.isPlaying() || effect.lifetime <= 0) return 0;
  float age = effect.age();
  Vec3 origin = effect.transform().position();
  Color base = effect.drawColor();
  int drawn = 0;
  // Places particle k, born at the given effect age, by plain ballistics: a straight path from the
  // origin less half of gravity times t squared. One not yet born or past its lifetime adds
  // nothing and is not counted.
  auto one = [&](int k, float born) {
    float t = age - born;
    if (t < 0 || t >= effect.lifetime) return;
    float life = t / effect.lifetime;
    Vec3 p = origin + sprayDirection(effect.seed, k) * (effect.speed * t) + Vec3{0, -0.5f * effect.gravity * t * t, 0};
    float half = effect.size * 0.5f * (1 - 0.4f * life);
    Color c = base;
    c.a *= 1 - life;
    Vec3 r = view.right * half, u = view.up * half;
    pushVertex(p - r - u, c, -1, -1);
    pushVertex(p + r - u, c, 1, -1);
    pushVertex(p + r + u, c, 1, 1);
    pushVertex(p - r - u, c, -1, -1);
    pushVertex(p + r + u, c, 1, 1);
    pushVertex(p - r + u, c, -1, 1);
    ++drawn;
  };
  for (int k = 0; k < effect.burstCount && drawn < kParticleBudget; ++k) one(k, 0);
  if (effect.emissionRate > 0) {
    // Only the particles still alive: born within the last lifetime, before emission ended.
    float until = std::min(age, effect.emissionEnd());
    // At age 5 with lifetime 2 and rate 10, the range runs from 30 to 50. Particle 30, born at
    // 3.0, is just expiring and is rejected inside one, leaving 20. The max keeps the index from
    // going negative while the effect is younger than one lifetime.
    int first = std::max(0, static_cast<int>(std::ceil((age - effect.lifetime) * effect.emissionRate)));
    int last = static_cast<int>(std::floor(until * effect.emissionRate));
    for (int j = first; j <= last && drawn < kParticleBudget; ++j)
      one(effect.burstCount + j, static_cast<float>(j) / effect.emissionRate);
  }
  return drawn;
}

// Adds a square for each visible shadow to unlitVertices_ and returns the count; nothing reaches
// the screen until drawUnlit runs.
int ScenePass::addShadows(engine::Runtime& rt, const View& view) {
  auto* world = rt.findService<RenderWorld>();
  if (!world) return 0;
  int drawn = 0;
  for (const BlobShadow* shadow : world->shadows()) {
    BlobShadow::Disc d = shadow->disc();
    if (d.alpha <= 0 || !visible(view, d.centre, d.radius)) continue;
    // A flat square on the surface; the edge coordinates round it off into a soft disc.
    Vec3 x{d.radius, 0, 0}, z{0, 0, d.radius};
    Color c{0, 0, 0, d.alpha};
    pushVertex(d.centre - x - z, c, -1, -1);
    pushVertex(d.centre + x - z, c, 1, -1);
    pushVertex(d.centre + x + z, c, 1, 1);
    pushVertex(d.centre - x - z, c, -1, -1);
    pushVertex(d.centre + x + z, c, 1, 1);
    pushVertex(d.centre - x + z, c, -1, 1);
    ++drawn;
  }
  return drawn;
}

// Uploads and draws the vertices gathered so far, but leaves the list as it is, so the caller must
// clear it before the next batch. Culling is turned off because ribbons and squares may show
// either side.
void ScenePass::drawUnlit(const View& view) {
  if (unlitVertices_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, unlitVbo_);
  std::size_t bytes = unlitVertices_.size() * sizeof(float);
  if (bytes > unlitCapacity_) {
    // Grows to at least double, so a slowly growing scene does not reallocate each frame: with
    // 1000 bytes held, a need of 1200 allocates 2000. The buffer keeps its name, so the vertex
    // array set up in init remains valid.
    unlitCapacity_ = std::max(bytes, unlitCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unlitCapacity_), nullptr, GL_STREAM_DRAW);
  }
  // GL executes commands in order, so refilling the buffer for the second batch does not disturb
  // the shadows already drawn from it in this frame.
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), unlitVertices_.data());
  glUseProgram(unlit_);
  glUniformMatrix4fv(unlitAt_[UViewProjection], 1, GL_FALSE, view.viewProjection.m);
  uniform(unlitAt_[UCameraPosition], view.eye);
  uniform(unlitAt_[UFogColor], view.fogColor);
  glUniform3f(unlitAt_[UFog], view.fogStart, view.fogEnd, view.fog ? 1.0f : 0.0f);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(unlitVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(unlitVertices_.size() / 9));
}

void ScenePass::draw(engine::Runtime& rt, int width, int height, FrameStats& stats) {
  glViewport(0, 0, width, height);
  // With no main camera the frame is a plain dark blue, and the scene counts stay as the caller
  // passed them.
  Camera* camera = Camera::main(rt);
  if (!camera) {
    glClearColor(0.08f, 0.1f, 0.16f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const auto* settings = rt.findService<RenderSettings>();
  const RenderSettings defaults(rt);
  const RenderSettings& looks = settings ? *settings : defaults;

  float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1;
  const engine::Transform& eye = camera->transform();
  engine::Quat rotation = eye.rotation();
  View view;
  view.eye = eye.position();
  view.right = rotation * Vec3::right();
  view.up = rotation * Vec3::up();
  view.forward = rotation * Vec3::forward();
  // The field of view is vertical and the width follows from the aspect: 60 degrees gives tanY of
  // about 0.577, and at 16:9 tanX is about 1.026. Both visible and the sky depend on these
  // matching the projection matrix.
  view.tanY = std::tan(camera->fieldOfView * kDeg * 0.5f);
  view.tanX = view.tanY * aspect;
  view.farClip = camera->farClip;
  view.fades = camera->fades();
  view.fog = looks.fog;
  view.fogStart = looks.fogStart;
  view.fogEnd = looks.fogEnd;
  view.fogColor = rgb(looks.fogColor);
  // Matrices apply from right to left: world to camera first, then camera to clip space.
  view.viewProjection = camera->projectionMatrix(aspect) * camera->viewMatrix();

  glClearDepthf(1);
  glClear(GL_DEPTH_BUFFER_BIT);
  drawSky(view, camera->backgroundColor);

  collect(rt, view, stats);
  // Shapes are wound the other way round from GL's default, as the world's axes are left-handed.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  Vec3 ambient = rgb(looks.ambientLight);
  float time = rt.time().unscaledTime;
  drawItems(view, opaque_, ambient, time);

  glEnable(GL_BLEND);
  // Alpha has its own factors so that an opaque target stays opaque: alpha 0.5 over 1 gives 0.5 +
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Depth is still tested, so solid objects hide these layers, but blended surfaces do not block
  // one another.
  glDepthMask(GL_FALSE);
  // Shadows lie on what is solid, under anything see-through.
  unlitVertices_.clear();
  stats.shadowsDrawn = addShadows(rt, view);
  drawUnlit(view);
  drawItems(view, transparent_, ambient, time);

  unlitVertices_.clear();
  // Trail ages are this clock minus the time stored with each point, so both must come from the
  // same clock.
  float now = rt.time().time;
  if (auto* world = rt.findService<RenderWorld>()) {
    for (const TrailRenderer* trail : world->trails()) {
      addTrail(view, *trail, now);
      ++stats.trailsDrawn;
    }
    for (const LineRenderer* line : world->lines()) addLine(view, *line);
    for (const ParticleSystem* effect : world->particles()) stats.particlesDrawn += addParticles(view, *effect);
  }
  drawUnlit(view);

  // glClear obeys the depth mask, so leaving writes off here would stop the next frame from
  // clearing its depth. The other resets hand the UI pass a state without depth testing or
  // culling.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

}  // namespace render::gl
