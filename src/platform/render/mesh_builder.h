#pragma once
// Shapes built in code, on the CPU, ready for a back end to upload: the unit shapes of MeshKind,
// and the pieces a game builds its own props from (grids, fans, boxes, spheres, tubes, tori,
// prisms), placed and joined with append(). Every vertex carries a shade that multiplies the
// material's colour, so one material gives a prop its darker frame or its lighter face without a
// second draw.
//
//   render::MeshData lamp() {
//     render::MeshData m;
//     render::mesh::cylinder(m, 0.05f, -0.5f, 0.3f, 10, true, 0.4f);   // a dark post
//     render::MeshData bulb;
//     render::mesh::sphere(bulb, 0.2f, 16, 8);
//     render::mesh::append(m, bulb, {0, 0.4f, 0});
//     return m;
//   }
//
// Builders add to the mesh they are given and may be called in any order; a prop is finished
// (its bounding radius measured) by whoever draws it.

#include <functional>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/runtime/math.h"

namespace render {

struct Vertex {
  engine::Vec3 position;
  engine::Vec3 normal;  // unit length
  float shade = 1;      // multiplies the material's colour
};

// How the back end shades a mesh: plainly lit, or with the surface looks it gives water (waves)
// and ground (grain).
enum class Surface { Plain = 0, Water = 1, Ground = 2 };

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;  // triangles wound so that (b - a) × (c - a) points outward
  float radius = 0;               // bounding sphere about the origin, for culling
  Surface surface = Surface::Plain;
  bool twoSided = false;          // flat shapes are seen from both sides
};

// The unit shape of a kind, finished (Custom builds a box: props come from the MeshLibrary).
MeshData buildShape(MeshKind kind);

// Measures the bounding radius; a back end calls it on every mesh it uploads.
MeshData finished(MeshData m);

namespace mesh {

// Adds a vertex; its normal is normalised. Returns its index.
unsigned vertex(MeshData& m, engine::Vec3 p, engine::Vec3 n, float shade = 1);
// Adds a triangle, turning it round when it faces against its vertices' normals: parametric
// surfaces are easier to write without minding their winding.
void triangle(MeshData& m, unsigned a, unsigned b, unsigned c);
// A surface over a (columns + 1) × (rows + 1) grid of (u, v) in 0..1; `at` gives position and
// normal. Columns that close a loop repeat their first vertex so normals stay smooth there.
void grid(MeshData& m, int columns, int rows, float shade,
          const std::function<void(float u, float v, engine::Vec3& p, engine::Vec3& n)>& at);
// A flat polygon fan from `centre` to a closed rim (caps of cylinders and prisms).
void fan(MeshData& m, engine::Vec3 centre, engine::Vec3 normal, const std::vector<engine::Vec3>& rim, float shade);
// A flat quad a-b-c-d.
void quad(MeshData& m, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec3 normal, float shade);
// A box of half extents `half` about the origin.
void box(MeshData& m, engine::Vec3 half, float shade = 1);
void sphere(MeshData& m, float radius, int segments, int rings, float shade = 1);
// A tube along y from y0 to y1, with caps when asked.
void cylinder(MeshData& m, float radius, float y0, float y1, int segments, bool caps, float shade = 1);
// A torus around the y axis: `major` to the tube's centre, `minor` the tube's radius.
void torus(MeshData& m, float major, float minor, int segments, int sides, float shade = 1);
// A cone along +y, 1 across and 1 high, centred on the origin.
void cone(MeshData& m, int segments, float shade = 1);
// A prism of a closed convex outline in the xy plane, `depth` thick along z, faceted.
void prism(MeshData& m, const std::vector<engine::Vec2>& outline, float depth, float shade = 1);
// A flat 10 × 10 plane facing up, of cells × cells squares.
void plane(MeshData& m, int cells);
// Appends `part` turned by `rotation`, then moved by `offset`, its shades multiplied by `shade`.
void append(MeshData& into, const MeshData& part, engine::Vec3 offset, engine::Quat rotation = {}, float shade = 1);
// A flat-shaded copy: every triangle gets its own vertices and its face normal (rocks, gems).
MeshData faceted(const MeshData& smooth);

}  // namespace mesh
}  // namespace render
