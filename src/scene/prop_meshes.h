#pragma once
// The props the scene's MeshRenderers name in `customMesh`, each about one unit across like the
// built-in shapes, centred on the origin:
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
//   "tree"        a trunk and a cone of leaves (own shades: use a white material)
//   "cloud"       a cluster of soft balls
//   "water", "ground"  the plane (10 × 10), with the renderer's surface looks (waves, grain)

namespace render {
class MeshLibrary;
}

namespace scene {

// Puts every prop above into the library.
void defineProps(render::MeshLibrary& library);

}  // namespace scene
