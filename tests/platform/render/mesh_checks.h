#pragma once
// A check for built meshes, shared by the platform's shapes and the scene's props.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/mesh_builder.h"

// Normals of unit length, shades in 0..1, the radius the farthest vertex, indices in range, and
// every triangle wound so that its face agrees with its vertices' normals.
inline void expectWellFormed(const render::MeshData& m, const std::string& what) {
  ASSERT_FALSE(m.vertices.empty()) << what;
  ASSERT_EQ(m.indices.size() % 3, 0u) << what;
  float farthest = 0;
  for (const auto& v : m.vertices) {
    EXPECT_NEAR(v.normal.length(), 1.0f, 1e-3f) << what;
    EXPECT_GT(v.shade, 0.0f) << what;
    EXPECT_LE(v.shade, 1.0f) << what;
    farthest = std::max(farthest, v.position.length());
  }
  EXPECT_NEAR(m.radius, farthest, 1e-4f) << what;
  int against = 0;
  for (std::size_t i = 0; i < m.indices.size(); i += 3) {
    ASSERT_LT(std::max({m.indices[i], m.indices[i + 1], m.indices[i + 2]}), m.vertices.size()) << what;
    const auto& a = m.vertices[m.indices[i]];
    const auto& b = m.vertices[m.indices[i + 1]];
    const auto& c = m.vertices[m.indices[i + 2]];
    engine::Vec3 face = (b.position - a.position).cross(c.position - a.position);
    if (face.dot(a.normal + b.normal + c.normal) < 0) ++against;
  }
  EXPECT_EQ(against, 0) << what << ": triangles wound against their normals";
}
