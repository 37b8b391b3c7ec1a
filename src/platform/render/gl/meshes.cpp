#include "platform/render/gl/meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace render::gl {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// Adds a triangle, turning it round when it faces inward: parametric surfaces are easier to
// write without minding their winding.
void triangle(MeshData& m, unsigned a, unsigned b, unsigned c) {
  const Vertex& va = m.vertices[a];
  const Vertex& vb = m.vertices[b];
  const Vertex& vc = m.vertices[c];
  Vec3 face = (vb.position - va.position).cross(vc.position - va.position);
  Vec3 outward = va.normal + vb.normal + vc.normal;
  if (face.dot(outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

unsigned vertex(MeshData& m, Vec3 p, Vec3 n, float shade = 1) {
  m.vertices.push_back({p, n.normalized(), shade});
  return static_cast<unsigned>(m.vertices.size() - 1);
}

// A surface over a (columns + 1) × (rows + 1) grid of (u, v) in 0..1; `at` gives position and
// normal. Columns that close a loop repeat their first vertex so normals stay smooth there.
void grid(MeshData& m, int columns, int rows, float shade,
          const std::function<void(float u, float v, Vec3& p, Vec3& n)>& at) {
  auto base = static_cast<unsigned>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      Vec3 p, n;
      at(static_cast<float>(c) / columns, static_cast<float>(r) / rows, p, n);
      vertex(m, p, n, shade);
    }
  auto index = [&](int c, int r) { return base + static_cast<unsigned>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Degenerate triangles at the poles are skipped: they would only cost time.
      unsigned a = index(c, r), b = index(c + 1, r), cc = index(c + 1, r + 1), d = index(c, r + 1);
      auto degenerate = [&](unsigned x, unsigned y, unsigned z) {
        Vec3 px = m.vertices[x].position, py = m.vertices[y].position, pz = m.vertices[z].position;
        return (py - px).cross(pz - px).length() < 1e-9f;
      };
      if (!degenerate(a, b, cc)) triangle(m, a, b, cc);
      if (!degenerate(a, cc, d)) triangle(m, a, cc, d);
    }
}

// A flat polygon fan (caps of cylinders and prisms).
void fan(MeshData& m, Vec3 centre, Vec3 normal, const std::vector<Vec3>& rim, float shade) {
  unsigned mid = vertex(m, centre, normal, shade);
  auto first = static_cast<unsigned>(m.vertices.size());
  for (Vec3 p : rim) vertex(m, p, normal, shade);
  auto count = static_cast<unsigned>(rim.size());
  for (unsigned i = 0; i < count; ++i) triangle(m, mid, first + i, first + (i + 1) % count);
}

void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, float shade) {
  unsigned i = vertex(m, a, normal, shade), j = vertex(m, b, normal, shade);
  unsigned k = vertex(m, c, normal, shade), l = vertex(m, d, normal, shade);
  triangle(m, i, j, k);
  triangle(m, i, k, l);
}

void box(MeshData& m, Vec3 half, float shade = 1) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[a] * sign;
      Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 c = n.scaled(half);
      Vec3 du = u.scaled(half), dv = v.scaled(half);
      quad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n, shade);
    }
}

void sphere(MeshData& m, float radius, int segments, int rings, float shade = 1) {
  grid(m, segments, rings, shade, [radius](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau, phi = v * kPi;
    n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
    p = n * radius;
  });
}

// A tube along y from y0 to y1, with caps when asked.
void cylinder(MeshData& m, float radius, float y0, float y1, int segments, bool caps, float shade = 1) {
  grid(m, segments, 1, shade, [=](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau;
    n = {std::cos(theta), 0, std::sin(theta)};
    p = {n.x * radius, y0 + (y1 - y0) * v, n.z * radius};
  });
  if (!caps) return;
  std::vector<Vec3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    float theta = kTau * static_cast<float>(i) / segments;
    top.push_back({std::cos(theta) * radius, y1, std::sin(theta) * radius});
    bottom.push_back({std::cos(theta) * radius, y0, std::sin(theta) * radius});
  }
  fan(m, {0, y1, 0}, {0, 1, 0}, top, shade);
  fan(m, {0, y0, 0}, {0, -1, 0}, bottom, shade);
}

// A torus around the y axis: `major` to the tube's centre, `minor` the tube's radius.
void torus(MeshData& m, float major, float minor, int segments, int sides, float shade = 1) {
  grid(m, segments, sides, shade, [=](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau, phi = v * kTau;
    Vec3 out{std::cos(theta), 0, std::sin(theta)};
    n = out * std::cos(phi) + Vec3{0, std::sin(phi), 0};
    p = out * major + n * minor;
  });
}

// Appends `part` placed by rotation, then offset, multiplying its shades.
void append(MeshData& into, const MeshData& part, Vec3 offset, Quat rotation = {}, float shade = 1) {
  auto base = static_cast<unsigned>(into.vertices.size());
  for (const Vertex& v : part.vertices)
    into.vertices.push_back({rotation * v.position + offset, rotation * v.normal, v.shade * shade});
  for (unsigned i : part.indices) into.indices.push_back(base + i);
}

// A prism of a closed outline in the xy plane, `depth` thick along z, faceted.
void prism(MeshData& m, const std::vector<engine::Vec2>& outline, float depth, float shade = 1) {
  float h = depth * 0.5f;
  std::vector<Vec3> front, back;
  engine::Vec2 centre;
  for (auto p : outline) centre = centre + p * (1.0f / static_cast<float>(outline.size()));
  for (auto p : outline) {
    front.push_back({p.x, p.y, -h});
    back.push_back({p.x, p.y, h});
  }
  fan(m, {centre.x, centre.y, -h}, {0, 0, -1}, front, shade);
  fan(m, {centre.x, centre.y, h}, {0, 0, 1}, back, shade);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    auto a = outline[i], b = outline[(i + 1) % outline.size()];
    engine::Vec2 edge = b - a;
    Vec3 n = Vec3{edge.y, -edge.x, 0}.normalized();
    if (n.dot(Vec3{a.x - centre.x, a.y - centre.y, 0}) < 0) n = -n;
    quad(m, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}, n, shade);
  }
}

// Flat-shaded copy: every triangle gets its own vertices and face normal (rocks, gems).
MeshData faceted(const MeshData& smooth) {
  MeshData out;
  for (std::size_t i = 0; i + 2 < smooth.indices.size(); i += 3) {
    const Vertex& a = smooth.vertices[smooth.indices[i]];
    const Vertex& b = smooth.vertices[smooth.indices[i + 1]];
    const Vertex& c = smooth.vertices[smooth.indices[i + 2]];
    Vec3 n = (b.position - a.position).cross(c.position - a.position).normalized();
    auto base = static_cast<unsigned>(out.vertices.size());
    out.vertices.push_back({a.position, n, a.shade});
    out.vertices.push_back({b.position, n, b.shade});
    out.vertices.push_back({c.position, n, c.shade});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2});
  }
  return out;
}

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

MeshData cone() {
  MeshData m;
  grid(m, 24, 1, 1, [](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau;
    Vec3 out{std::cos(theta), 0, std::sin(theta)};
    n = (out + Vec3{0, 0.5f, 0}).normalized();
    p = out * (0.5f * (1 - v)) + Vec3{0, v - 0.5f, 0};
  });
  std::vector<Vec3> rim;
  for (int i = 0; i < 24; ++i) {
    float a = kTau * static_cast<float>(i) / 24;
    rim.push_back({std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f});
  }
  fan(m, {0, -0.5f, 0}, {0, -1, 0}, rim, 1);
  return m;
}

MeshData tree() {
  MeshData m;
  cylinder(m, 0.08f, -0.5f, -0.1f, 10, true, 0.45f);  // trunk, brown-grey in a white material
  MeshData leaves = cone();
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

MeshData plane(int cells) {
  MeshData m;
  grid(m, cells, cells, 1, [](float u, float v, Vec3& p, Vec3& n) {
    p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
    n = {0, 1, 0};
  });
  return m;
}

float radiusOf(const MeshData& m) {
  float r = 0;
  for (const Vertex& v : m.vertices) r = std::max(r, v.position.length());
  return r;
}

MeshData finished(MeshData m) {
  m.radius = radiusOf(m);
  return m;
}

using Builder = MeshData (*)();
constexpr std::array<std::pair<std::string_view, Builder>, 14> kProps{{
    {"trampoline", trampoline}, {"coin", coin},     {"rock", rock},   {"ring", ring},
    {"arrow", arrow},           {"potion", potion}, {"star", star},   {"gem", gem},
    {"cone", cone},             {"tree", tree},     {"cloud", cloud},
    {"torus", [] { MeshData m; torus(m, 0.4f, 0.1f, 32, 10); return m; }},
    {"water", [] { return plane(4); }},
    {"ground", [] { return plane(4); }},
}};

}  // namespace

MeshData buildShape(MeshKind kind) {
  MeshData m;
  switch (kind) {
    case MeshKind::Sphere:
      sphere(m, 0.5f, 32, 18);
      break;
    case MeshKind::Cylinder:
      cylinder(m, 0.5f, -1, 1, 28, true);
      break;
    case MeshKind::Capsule:
      // Two half spheres 1 apart: rows 0..13 make the lower one, rows 14..27 the upper one, and
      // the band between rows 13 and 14 is the tube, with level normals.
      grid(m, 28, 27, 1, [](float u, float v, Vec3& p, Vec3& n) {
        int row = static_cast<int>(std::lround(v * 27));
        bool upper = row >= 14;
        float phi = (upper ? 1 + static_cast<float>(row - 14) / 13 : static_cast<float>(row) / 13) * kPi / 2;
        float theta = u * kTau;
        n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * 0.5f + Vec3{0, upper ? 0.5f : -0.5f, 0};
      });
      break;
    case MeshKind::Plane:
      m = plane(10);
      break;
    case MeshKind::Quad:
      quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}, 1);
      break;
    case MeshKind::Box:
    case MeshKind::Custom:
      box(m, {0.5f, 0.5f, 0.5f});
      break;
  }
  return finished(std::move(m));
}

MeshData buildProp(std::string_view name) {
  for (auto [propName, build] : kProps)
    if (propName == name) return finished(build());
  return buildShape(MeshKind::Box);
}

bool isKnownProp(std::string_view name) {
  return std::any_of(kProps.begin(), kProps.end(), [name](const auto& p) { return p.first == name; });
}

}  // namespace render::gl
