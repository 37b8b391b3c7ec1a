/*
 * Builds triangle meshes by appending to a caller's vertex and index vectors. The shape functions
 * work out positions and normals, then hand them to grid(), fan() or quad(), which store them
 * through vertex() and triangle(). Indices count from the start of the whole mesh, so grid(),
 * fan() and append() note the vertex count before adding to it. Winding is settled in triangle()
 * from the normals, so a shape must supply outward normals but may list its corners either way
 * round. buildShape() picks a unit shape and has finished() measure it last.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using engine::Quat;
using engine::Vec3;

constexpr float kPi = 3.14159265358979f;
constexpr float kTau = 2 * kPi;

// Measured from the mesh's own origin, not its middle, so a shape built off centre gets a larger
// sphere. An empty mesh gets 0.
float radiusOf(const MeshData& m) {
  float r = 0;
  for (const Vertex& v : m.vertices) r = std::max(r, v.position.length());
  return r;
}

}  // namespace

namespace mesh {

void triangle(MeshData& m, unsigned a, unsigned b, unsigned c) {
  const Vertex& va = m.vertices[a];
  const Vertex& vb = m.vertices[b];
  const Vertex& vc = m.vertices[c];
  Vec3 face = (vb.position - va.position).cross(vc.position - va.position);
  Vec3 outward = va.normal + vb.normal + vc.normal;
  // For the unit quad's first triangle, (1, 0, 0) × (1, 1, 0) gives (0, 0, 1) while the normals
  // sum to (0, 0, -3). The dot product is negative, so b and c trade places and the face turns to
  // -z.
  if (face.dot(outward) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

unsigned vertex(MeshData& m, Vec3 p, Vec3 n, float shade) {
  m.vertices.push_back({p, n.normalized(), shade});
  return static_cast<unsigned>(m.vertices.size() - 1);
}

void grid(MeshData& m, int columns, int rows, float shade,
          const std::function<void(float u, float v, Vec3& p, Vec3& n)>& at) {
  // Both counts must be at least 1, since u and v are divided by them.
  auto base = static_cast<unsigned>(m.vertices.size());
  for (int r = 0; r <= rows; ++r)
    for (int c = 0; c <= columns; ++c) {
      Vec3 p, n;
      at(static_cast<float>(c) / columns, static_cast<float>(r) / rows, p, n);
      vertex(m, p, n, shade);
    }
  // A row holds columns + 1 vertices: with 28 columns, column 2 of row 1 is base + 31.
  auto index = [&](int c, int r) { return base + static_cast<unsigned>(r * (columns + 1) + c); };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // Degenerate triangles at the poles are skipped: they would only cost time.
      unsigned a = index(c, r), b = index(c + 1, r), cc = index(c + 1, r + 1), d = index(c, r + 1);
      // The cross product's length is twice the triangle's area. It is compared with a small
      // tolerance because the float sine of kPi is not exactly 0, so a sphere's top row does not
      // quite meet in one point.
      auto degenerate = [&](unsigned x, unsigned y, unsigned z) {
        Vec3 px = m.vertices[x].position, py = m.vertices[y].position, pz = m.vertices[z].position;
        return (py - px).cross(pz - px).length() < 1e-9f;
      };
      if (!degenerate(a, b, cc)) triangle(m, a, b, cc);
      if (!degenerate(a, cc, d)) triangle(m, a, cc, d);
    }
}

void fan(MeshData& m, Vec3 centre, Vec3 normal, const std::vector<Vec3>& rim, float shade) {
  unsigned mid = vertex(m, centre, normal, shade);
  auto first = static_cast<unsigned>(m.vertices.size());
  for (Vec3 p : rim) vertex(m, p, normal, shade);
  auto count = static_cast<unsigned>(rim.size());
  // The modulo joins the last rim point back to the first, so callers must not repeat the first
  // point at the end.
  for (unsigned i = 0; i < count; ++i) triangle(m, mid, first + i, first + (i + 1) % count);
}

void quad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, float shade) {
  unsigned i = vertex(m, a, normal, shade), j = vertex(m, b, normal, shade);
  unsigned k = vertex(m, c, normal, shade), l = vertex(m, d, normal, shade);
  // The quad is split along a-c, so the corners must be given in order around its edge.
  triangle(m, i, j, k);
  triangle(m, i, k, l);
}

void box(MeshData& m, Vec3 half, float shade) {
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a)
    for (float sign : {1.0f, -1.0f}) {
      Vec3 n = axes[a] * sign;
      // The other two axes, taken in cyclic order. For a = 1, sign = -1 and half (1, 2, 3), c is
      // (0, -2, 0), du is (0, 0, 3) and dv is (1, 0, 0). They are not flipped with the sign;
      // triangle() turns the negative faces round.
      Vec3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vec3 c = n.scaled(half);
      Vec3 du = u.scaled(half), dv = v.scaled(half);
      quad(m, c - du - dv, c + du - dv, c + du + dv, c - du + dv, n, shade);
    }
}

void sphere(MeshData& m, float radius, int segments, int rings, float shade) {
  grid(m, segments, rings, shade, [radius](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau, phi = v * kPi;
    // phi runs from the bottom pole at v = 0 to the top pole at v = 1.
    n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
    p = n * radius;
  });
}

void cylinder(MeshData& m, float radius, float y0, float y1, int segments, bool caps, float shade) {
  grid(m, segments, 1, shade, [=](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau;
    n = {std::cos(theta), 0, std::sin(theta)};
    p = {n.x * radius, y0 + (y1 - y0) * v, n.z * radius};
  });
  if (!caps) return;
  // The caps get rim vertices of their own, because sharing the tube's would bend their flat
  // normals and blur the edge.
  std::vector<Vec3> top, bottom;
  for (int i = 0; i < segments; ++i) {
    float theta = kTau * static_cast<float>(i) / segments;
    top.push_back({std::cos(theta) * radius, y1, std::sin(theta) * radius});
    bottom.push_back({std::cos(theta) * radius, y0, std::sin(theta) * radius});
  }
  fan(m, {0, y1, 0}, {0, 1, 0}, top, shade);
  fan(m, {0, y0, 0}, {0, -1, 0}, bottom, shade);
}

void torus(MeshData& m, float major, float minor, int segments, int sides, float shade) {
  grid(m, segments, sides, shade, [=](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau, phi = v * kTau;
    Vec3 out{std::cos(theta), 0, std::sin(theta)};
    n = out * std::cos(phi) + Vec3{0, std::sin(phi), 0};
    // With major 1 and minor 0.25, at theta 0 the tube spans x from 1.25 (phi 0) to 0.75 (phi half
    // a turn).
    p = out * major + n * minor;
  });
}

void append(MeshData& into, const MeshData& part, Vec3 offset, Quat rotation, float shade) {
  // Read before any vertex is pushed, as the part's indices are shifted by it. `part` must be a
  // different mesh from `into`, whose vector grows during the loop. Only vertices and indices are
  // taken over, not the surface, twoSided or radius.
  auto base = static_cast<unsigned>(into.vertices.size());
  for (const Vertex& v : part.vertices)
    into.vertices.push_back({rotation * v.position + offset, rotation * v.normal, v.shade * shade});
  for (unsigned i : part.indices) into.indices.push_back(base + i);
}

void prism(MeshData& m, const std::vector<engine::Vec2>& outline, float depth, float shade) {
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
    // The perpendicular's side depends on the outline's direction, so it is turned away from the
    // centre. This works for either direction, but needs a convex outline.
    if (n.dot(Vec3{a.x - centre.x, a.y - centre.y, 0}) < 0) n = -n;
    quad(m, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}, n, shade);
  }
}

// Each face normal follows the existing winding, so the input must already be wound outward. The
// surface, twoSided and radius fields are left at their defaults; call finished() to measure the
// copy.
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

void cone(MeshData& m, int segments, float shade) {
  grid(m, segments, 1, shade, [](float u, float v, Vec3& p, Vec3& n) {
    float theta = u * kTau;
    Vec3 out{std::cos(theta), 0, std::sin(theta)};
    // The side goes in 0.5 while rising 1, so (1, 0.5) across and up is perpendicular to it: -0.5
    // × 1 + 1 × 0.5 = 0.
    n = (out + Vec3{0, 0.5f, 0}).normalized();
    p = out * (0.5f * (1 - v)) + Vec3{0, v - 0.5f, 0};
  });
  std::vector<Vec3> rim;
  for (int i = 0; i < segments; ++i) {
    float a = kTau * static_cast<float>(i) / static_cast<float>(segments);
    rim.push_back({std::cos(a) * 0.5f, -0.5f, std::sin(a) * 0.5f});
  }
  fan(m, {0, -0.5f, 0}, {0, -1, 0}, rim, shade);
}

void plane(MeshData& m, int cells) {
  grid(m, cells, cells, 1, [](float u, float v, Vec3& p, Vec3& n) {
    p = {(u - 0.5f) * 10, 0, (v - 0.5f) * 10};
    n = {0, 1, 0};
  });
}

}  // namespace mesh

MeshData finished(MeshData m) {
  m.radius = radiusOf(m);
  return m;
}

MeshData buildShape(MeshKind kind) {
  using namespace mesh;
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
        // Rounded rather than truncated, since v * 27 may land just below a whole number and pick
        // the row beneath. Rows 13 and 14 both get phi = kPi / 2, at y -0.5 and 0.5.
        int row = static_cast<int>(std::lround(v * 27));
        bool upper = row >= 14;
        float phi = (upper ? 1 + static_cast<float>(row - 14) / 13 : static_cast<float>(row) / 13) * kPi / 2;
        float theta = u * kTau;
        n = {std::sin(phi) * std::cos(theta), -std::cos(phi), std::sin(phi) * std::sin(theta)};
        p = n * 0.5f + Vec3{0, upper ? 0.5f : -0.5f, 0};
      });
      break;
    case MeshKind::Plane:
      plane(m, 10);
      break;
    case MeshKind::Quad:
      quad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}, 1);
      break;
    case MeshKind::Box:
    case MeshKind::Custom:
      box(m, {0.5f, 0.5f, 0.5f});
      break;
  }
  m.twoSided = kind == MeshKind::Plane || kind == MeshKind::Quad;
  return finished(std::move(m));
}

}  // namespace render
