#pragma once
// Shapes built in code, on the CPU, ready to upload: the unit shapes of MeshKind and the
// compound props a MeshRenderer names with MeshKind::Custom. Every vertex carries a shade that
// multiplies the material's colour, so one material gives a prop its darker frame or its
// lighter face without a second draw.
//
// Props (the names the scene may give `customMesh`), each about one unit across like the
// primitives, centred on the origin:
//   "trampoline"  a round pad on a dark rim with four legs; the pad is up (+y)
//   "coin"        a thick disc with a raised rim, its faces along ±z
//   "rock"        a lumpy boulder
//   "ring"        a torus in the xy plane, to fly through along z
//   "arrow"       a chevron pointing +z (speed boosts)
//   "potion"      a round flask with a neck along +y
//   "star"        a five-pointed star prism facing ±z
//   "gem"         a cut diamond along y
//   "cone"        a cone along +y, 1 across and 1 high
//   "torus"       the ring lying flat (in xz)
//   "tree"        a trunk and a cone of leaves (own colours: use a white material)
//   "cloud"       a cluster of soft balls
//   "water", "ground"  the plane (10 × 10); the renderer gives them their
//                 surface looks (waves, grain)
// An unknown name builds a box, so a typo shows up as a box instead of nothing.

#include <string_view>
#include <vector>

#include "platform/render/mesh_renderer.h"
#include "platform/runtime/math.h"

namespace render::gl {

struct Vertex {
  engine::Vec3 position;
  engine::Vec3 normal;  // unit length
  float shade = 1;      // multiplies the material's colour
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;  // triangles wound so that (b - a) × (c - a) points outward
  float radius = 0;               // bounding sphere about the origin, for culling
};

// The unit shape of a kind (Custom builds a box; use buildProp for props).
MeshData buildShape(MeshKind kind);
// A compound prop by name, as listed above; an unknown name builds a box.
MeshData buildProp(std::string_view name);
// True for the prop names listed above.
bool isKnownProp(std::string_view name);

}  // namespace render::gl
