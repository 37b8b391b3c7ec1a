// Built-in shapes and props: well formed, the sizes the mesh kinds promise, and wound so that
// the faces GL keeps are the ones the normals light.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/gl/meshes.h"

namespace {

using engine::Vec3;
using render::MeshKind;
using render::gl::MeshData;

// Checks what every mesh must satisfy, naming it by `what`. The fatal assertions leave only this
// helper, so the calling test goes on.
void expectWellFormed(const MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.vertices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  float farthest = 0;
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f) << what;
    EXPECT_GT(v.shade, 0.0f) << what;
    EXPECT_LE(v.shade, 1.0f) << what;
    farthest = std::max(farthest, v.position.length());
  }
  // The radius is measured from the mesh's own origin, not from the middle of its bounds.
  EXPECT_NEAR(m.radius, farthest, 1e-4f) << what;
  int against = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    // Fatal, because the three lookups below would read past the vertices if an index were too
    // large.
    ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size()) << what;
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    // The cross product gives the side the winding faces. A negative dot product with the summed
    // vertex normals means the two disagree; a triangle without area gives zero and is not
    // counted.
    Vec3 face = (b.position - a.position).cross(c.position - a.position);
    if (face.dot(a.normal + b.normal + c.normal) < 0) ++against;
  }
  EXPECT_EQ(against, 0) << what << ": triangles wound against their normals";
}

struct Bounds {
  // Starts inside out, so the first vertex replaces both corners. A mesh without vertices would
  // keep these values.
  Vec3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
};
Bounds boundsOf(const MeshData& m) {
  Bounds b;
  for (const auto& v : m.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y), std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y), std::max(b.max.z, v.position.z)};
  }
  return b;
}

TEST(Meshes, ShapesHaveTheSizesTheirKindPromises) {
  struct Case {
    MeshKind kind;
    const char* name;
    // Measured from the origin to each side, so the cylinder's {0.5, 1, 0.5} is 1 wide and 2 tall,
    // and the plane's {5, 0, 5} is a flat 10 by 10.
    Vec3 half;  // half extents
  } cases[] = {
      {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},   {MeshKind::Box, "box", {0.5f, 0.5f, 0.5f}},
      {MeshKind::Cylinder, "cylinder", {0.5f, 1, 0.5f}}, {MeshKind::Capsule, "capsule", {0.5f, 1, 0.5f}},
      {MeshKind::Plane, "plane", {5, 0, 5}},              {MeshKind::Quad, "quad", {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    MeshData m = render::gl::buildShape(c.kind);
    expectWellFormed(m, c.name);
    Bounds b = boundsOf(m);
    EXPECT_NEAR(b.max.x, c.half.x, 1e-3f) << c.name;
    EXPECT_NEAR(b.max.y, c.half.y, 1e-3f) << c.name;
    EXPECT_NEAR(b.max.z, c.half.z, 1e-3f) << c.name;
    EXPECT_NEAR(b.min.x, -c.half.x, 1e-3f) << c.name;
    EXPECT_NEAR(b.min.y, -c.half.y, 1e-3f) << c.name;
    EXPECT_NEAR(b.min.z, -c.half.z, 1e-3f) << c.name;
  }
}

TEST(Meshes, FlatShapesFaceTheirSide) {
  // The plane faces up and the quad toward negative z, on every vertex and without any tolerance.
  for (const auto& v : render::gl::buildShape(MeshKind::Plane).vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
  for (const auto& v : render::gl::buildShape(MeshKind::Quad).vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
}

TEST(Meshes, ClosedShapesFaceOutward) {
  for (MeshKind kind : {MeshKind::Sphere, MeshKind::Box, MeshKind::Cylinder, MeshKind::Capsule}) {
    MeshData m = render::gl::buildShape(kind);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
           c = m.vertices[m.indices[i + 2]].position;
      // These shapes are convex and centred on the origin, so the sum of a triangle's corners
      // points outward from the middle. Its winding must face the same way, and a triangle without
      // area fails, as the comparison is strict.
      EXPECT_GT((b - a).cross(c - a).dot(a + b + c), 0) << static_cast<int>(kind);
    }
  }
}

TEST(Meshes, EveryListedPropIsBuiltAndAboutAUnitAcross) {
  for (const char* name : {"trampoline", "coin", "rock", "ring", "arrow", "potion", "star", "gem", "cone", "torus",
                           "tree", "cloud", "water", "ground"}) {
    EXPECT_TRUE(render::gl::isKnownProp(name)) << name;
    MeshData m = render::gl::buildProp(name);
    expectWellFormed(m, name);
    // Water and ground are wide sheets beside the other props and get the larger limit; the lower
    // limit of 0.3 applies to all of them.
    float expected = std::string(name) == "water" || std::string(name) == "ground" ? 7.1f : 0.8f;
    EXPECT_LT(m.radius, expected) << name;
    EXPECT_GT(m.radius, 0.3f) << name;
  }
}

TEST(Meshes, AnUnknownPropIsABox) {
  // A misspelt name is reported as unknown, yet building it still gives a mesh, with the same
  // vertex count and indices as the box.
  EXPECT_FALSE(render::gl::isKnownProp("trampolin"));
  MeshData typo = render::gl::buildProp("trampolin");
  MeshData box = render::gl::buildShape(MeshKind::Box);
  EXPECT_EQ(typo.vertices.size(), box.vertices.size());
  EXPECT_EQ(typo.indices, box.indices);
}

TEST(Meshes, TheTrampolinePadIsInTheMaterialsColourAndItsFrameDarker) {
  MeshData m = render::gl::buildProp("trampoline");
  float top = -1, shadeAtTop = 0, darkest = 1;
  for (const auto& v : m.vertices) {
    bool central = std::hypot(v.position.x, v.position.z) < 0.3f;
    // Keeps the shade of the highest upward-facing vertex near the axis. The small margin lets
    // vertices of equal height through, so the last of them counts. If none is found, `shadeAtTop`
    // stays 0 and the check below fails.
    if (central && v.normal.y > 0.99f && v.position.y > top - 1e-4f) {
      top = v.position.y;
      shadeAtTop = v.shade;
    }
    darkest = std::min(darkest, v.shade);
  }
  EXPECT_FLOAT_EQ(shadeAtTop, 1.0f);
  EXPECT_LT(darkest, 0.5f);
}

}  // namespace
