// The unit shapes and the mesh library: well formed, the sizes the mesh kinds promise, wound so
// that the faces a back end keeps are the ones the normals light; unknown props are boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/mesh_builder.h"
#include "platform/render/mesh_library.h"
#include "platform/runtime/runtime.h"

#include "mesh_checks.h"

namespace {

using engine::Vec3;
using render::MeshKind;
using render::MeshData;

// Starts inside out, so the first vertex sets both corners; a mesh without vertices would keep
// these values.
struct Bounds {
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
    // Measured from the origin, so the cylinder and the capsule are 2 tall and 1 wide, and the
    // plane is 10 by 10 with no height.
    Vec3 half;  // half extents
  } cases[] = {
      {MeshKind::Sphere, "sphere", {0.5f, 0.5f, 0.5f}},   {MeshKind::Box, "box", {0.5f, 0.5f, 0.5f}},
      {MeshKind::Cylinder, "cylinder", {0.5f, 1, 0.5f}}, {MeshKind::Capsule, "capsule", {0.5f, 1, 0.5f}},
      {MeshKind::Plane, "plane", {5, 0, 5}},              {MeshKind::Quad, "quad", {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    MeshData m = render::buildShape(c.kind);
    // A failed ASSERT in the helper leaves only the helper, so the bounds below are still
    // compared.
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

TEST(Meshes, FlatShapesFaceTheirSideAndAreSeenFromBoth) {
  for (const auto& v : render::buildShape(MeshKind::Plane).vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
  // The quad faces down the negative z axis, while the plane faces up.
  for (const auto& v : render::buildShape(MeshKind::Quad).vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
  EXPECT_TRUE(render::buildShape(MeshKind::Plane).twoSided);
  EXPECT_TRUE(render::buildShape(MeshKind::Quad).twoSided);
  EXPECT_FALSE(render::buildShape(MeshKind::Sphere).twoSided);
}

TEST(Meshes, ClosedShapesFaceOutward) {
  for (MeshKind kind : {MeshKind::Sphere, MeshKind::Box, MeshKind::Cylinder, MeshKind::Capsule}) {
    MeshData m = render::buildShape(kind);
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
      Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
           c = m.vertices[m.indices[i + 2]].position;
      // The cross product points to the side the winding faces, and a + b + c points from the
      // origin to the triangle's middle. These shapes are convex and centred on the origin, so
      // outward means a positive product. On the box's top, corners (-0.5, 0.5, 0.5), (0.5, 0.5,
      // 0.5) and (0.5, 0.5, -0.5) give (0, 1, 0) and a product of 1.5; the other winding gives
      // -1.5. A triangle without area gives 0 and fails too.
      EXPECT_GT((b - a).cross(c - a).dot(a + b + c), 0) << static_cast<int>(kind);
    }
  }
}

MeshData lamp() {
  MeshData m;
  render::mesh::cylinder(m, 0.05f, -0.5f, 0.3f, 10, true, 0.4f);
  MeshData bulb;
  render::mesh::sphere(bulb, 0.2f, 16, 8);
  // Lifts the bulb's centre to 0.4, so its top is at 0.4 + 0.2 = 0.6, the farthest point of the
  // lamp and the radius expected of it below.
  render::mesh::append(m, bulb, {0, 0.4f, 0});
  return m;
}

TEST(MeshLibrary, ANamedPropIsBuiltFinishedAndAnUnknownOneIsABox) {
  engine::Runtime rt;
  auto& library = rt.service<render::MeshLibrary>();
  // Hands over the function itself, not a finished mesh.
  library.define("lamp", lamp);
  EXPECT_TRUE(library.has("lamp"));
  MeshData m = library.build("lamp");
  expectWellFormed(m, "lamp");
  EXPECT_NEAR(m.radius, 0.6f, 1e-4f);

  // One letter off the defined name: a misspelt prop must still give something to draw.
  EXPECT_FALSE(library.has("lamb"));
  MeshData typo = library.build("lamb");
  MeshData box = render::buildShape(MeshKind::Box);
  // Equal vertex counts and identical indices stand for being the box; positions are not compared.
  EXPECT_EQ(typo.vertices.size(), box.vertices.size());
  EXPECT_EQ(typo.indices, box.indices);
}

}  // namespace
