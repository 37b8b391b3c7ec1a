#include "scene/prop_meshes.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"

namespace scene {
namespace {

using engine::Quat;
using engine::Vec3;
using render::MeshData;
using render::Vertex;
using namespace render::mesh;

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// A small fixed hash, so the boulder's lumps are the same on every run.
float lump(Vec3 p) {
  float h = std::sin(p.x * 12.9898f + p.y * 78.233f + p.z * 37.719f) * 43758.5453f;
  return h - std::floor(h);
}

MeshData rock() {
  MeshData m;
  sphere(m, 0.5f, 9, 6);
  for (Vertex& v : m.vertices) {
    Vec3 d = v.position.normalized();
    Vec3 key{std::round(d.x * 100), std::round(d.y * 100), std::round(d.z * 100)};
    v.position = d * (0.5f * (0.78f + 0.3f * lump(key)));
    v.position.y *= 0.8f;
  }
  return faceted(m);
}

MeshData trampoline() {
  MeshData m;
  cylinder(m, 0.46f, 0.08f, 0.12f, 32, true, 1.0f);  // the springy pad, in the material's colour
  MeshData rim;
  torus(rim, 0.46f, 0.05f, 32, 8, 0.35f);
  append(m, rim, {0, 0.12f, 0});
  for (int i = 0; i < 4; ++i) {
    float a = kTau * (static_cast<float>(i) + 0.5f) / 4;
    MeshData leg;
    cylinder(leg, 0.03f, -0.15f, 0.1f, 8, true, 0.3f);
    append(m, leg, {std::cos(a) * 0.38f, 0, std::sin(a) * 0.38f});
  }
  return m;
}

// A trampoline's board, the front slopes and the mat on the surface: a unit box, the springy
// mat in the material's colour between two rails in the frame's darker shade, as a pad's mat
// sits in its rim.
MeshData board() {
  MeshData m;
  MeshData mat;
  box(mat, {0.46f, 0.45f, 0.5f});
  append(m, mat, {0, -0.05f, 0});
  for (float side : {-0.48f, 0.48f}) {
    MeshData rail;
    box(rail, {0.02f, 0.5f, 0.5f}, 0.35f);
    append(m, rail, {side, 0, 0});
  }
  return m;
}

MeshData coin() {
  MeshData m;
  MeshData disc;
  cylinder(disc, 0.42f, -0.05f, 0.05f, 32, true, 1.0f);
  MeshData rim;
  torus(rim, 0.44f, 0.06f, 32, 8, 0.8f);
  append(disc, rim, {});
  // Faces along ±z: the disc built around y is stood up.
  append(m, disc, {}, Quat::euler(90, 0, 0));
  return m;
}

MeshData ring() {
  MeshData m;
  MeshData t;
  torus(t, 0.42f, 0.07f, 40, 10);
  append(m, t, {}, Quat::euler(90, 0, 0));
  return m;
}

MeshData arrow() {
  // A chevron seen from above, pointing +z, lifted into a slab.
  MeshData flat;
  // The chevron is not convex: its two halves are built as convex prisms.
  prism(flat, {{0, 0.5f}, {0.5f, 0.0f}, {0.5f, -0.25f}, {0, 0.2f}}, 0.15f);
  prism(flat, {{0, 0.5f}, {0, 0.2f}, {-0.5f, -0.25f}, {-0.5f, 0.0f}}, 0.15f);
  MeshData m;
  append(m, flat, {}, Quat::euler(90, 0, 0));
  return m;
}

MeshData potion() {
  MeshData m;
  sphere(m, 0.34f, 20, 12);
  MeshData neck;
  cylinder(neck, 0.1f, 0.25f, 0.45f, 12, true, 0.9f);
  append(m, neck, {});
  MeshData cork;
  cylinder(cork, 0.12f, 0.45f, 0.52f, 12, true, 0.4f);
  append(m, cork, {});
  for (Vertex& v : m.vertices) v.position.y -= 0.05f;
  return m;
}

MeshData star() {
  MeshData m;
  for (int i = 0; i < 5; ++i) {
    // Each point is a convex kite from the centre: outer tip between two inner corners.
    auto at = [](float k, float r) {
      float a = kPi / 2 + kTau * k / 10;
      return engine::Vec2{std::cos(a) * r, std::sin(a) * r};
    };
    float k = static_cast<float>(i * 2);
    prism(m, {{0, 0}, at(k - 1, 0.2f), at(k, 0.5f), at(k + 1, 0.2f)}, 0.16f);
  }
  return m;
}

MeshData gem() {
  MeshData m;
  const int sides = 8;
  unsigned top = vertex(m, {0, 0.5f, 0}, {0, 1, 0});
  unsigned bottom = vertex(m, {0, -0.5f, 0}, {0, -1, 0});
  auto first = static_cast<unsigned>(m.vertices.size());
  for (int i = 0; i < sides; ++i) {
    float a = kTau * static_cast<float>(i) / sides;
    Vec3 p{std::cos(a) * 0.42f, 0.12f, std::sin(a) * 0.42f};
    vertex(m, p, p);
  }
  for (unsigned i = 0; i < sides; ++i) {
    unsigned a = first + i, b = first + (i + 1) % sides;
    triangle(m, top, a, b);
    triangle(m, bottom, a, b);
  }
  return faceted(m);
}

MeshData coneProp() {
  MeshData m;
  cone(m, 24);
  return m;
}

MeshData tree() {
  MeshData m;
  cylinder(m, 0.08f, -0.5f, -0.1f, 10, true, 0.45f);  // trunk, brown-grey in a white material
  MeshData leaves;
  cone(leaves, 24);
  for (Vertex& v : leaves.vertices) v.shade = 0.8f;
  append(m, leaves, {0, 0.15f, 0}, {}, 1);
  // The shade only darkens; a tree in a white material reads as a pale silhouette, which suits fog.
  return m;
}

MeshData cloud() {
  MeshData m;
  const std::array<std::pair<Vec3, float>, 5> puffs{{
      {{0, 0, 0}, 0.3f}, {{0.28f, -0.05f, 0}, 0.22f}, {{-0.3f, -0.06f, 0.02f}, 0.2f},
      {{0.1f, 0.12f, 0.05f}, 0.22f}, {{-0.1f, 0.08f, -0.08f}, 0.2f},
  }};
  for (auto [at, r] : puffs) {
    MeshData ball;
    sphere(ball, r, 14, 8);
    append(m, ball, at);
  }
  return m;
}

// The catapult's cup, opening up +y: a base, a low wall and a rolled rim, 1 across.
MeshData cup() {
  MeshData m;
  cylinder(m, 0.5f, -0.5f, -0.3f, 24, true, 0.85f);
  MeshData wall;
  cylinder(wall, 0.5f, -0.3f, 0.1f, 24, false, 1.0f);
  append(m, wall, {});
  MeshData rim;
  torus(rim, 0.5f, 0.07f, 24, 8, 0.9f);
  append(m, rim, {0, 0.1f, 0});
  m.twoSided = true;  // the wall is seen from inside too
  return m;
}

// A wheel standing up, turning about z: tyre and hub, 1 across.
MeshData wheel() {
  MeshData m;
  MeshData tyre;
  torus(tyre, 0.38f, 0.12f, 24, 8, 0.5f);
  cylinder(tyre, 0.3f, -0.06f, 0.06f, 16, true, 0.8f);
  cylinder(tyre, 0.1f, -0.1f, 0.1f, 10, true, 0.4f);
  append(m, tyre, {}, Quat::euler(90, 0, 0));
  return m;
}

// The sea and the ground: the renderer gives them their surface looks (waves, grain).
MeshData surfacePlane(render::Surface surface) {
  MeshData m;
  plane(m, 4);
  m.surface = surface;
  m.twoSided = true;
  return m;
}

}  // namespace

void defineProps(render::MeshLibrary& library) {
  constexpr std::array<std::pair<const char*, render::PropBuilder>, 17> kProps{{
      {"trampoline", trampoline}, {"board", board},   {"coin", coin},   {"rock", rock},   {"ring", ring},
      {"arrow", arrow},           {"potion", potion}, {"star", star},   {"gem", gem},
      {"cone", coneProp},         {"tree", tree},     {"cloud", cloud}, {"cup", cup}, {"wheel", wheel},
      {"torus", [] { MeshData m; torus(m, 0.4f, 0.1f, 32, 10); return m; }},
      {"water", [] { return surfacePlane(render::Surface::Water); }},
      {"ground", [] { return surfacePlane(render::Surface::Ground); }},
  }};
  for (auto [name, build] : kProps) library.define(name, build);
}

}  // namespace scene
