// The scene's props: every one built, well formed and about a unit across; the trampoline's pad
// in its material's colour with a darker frame; the sea and the ground with their surface looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/render/mesh_library.h"
#include "platform/runtime/runtime.h"
#include "scene/prop_meshes.h"

#include "mesh_checks.h"

namespace {

using render::MeshData;

class PropMeshes : public testing::Test {
 protected:
  // The body runs after the member initialisers, so library is already bound to the runtime's
  // service here although both are declared below. Keep rt above library, since the reference is
  // taken from it.
  PropMeshes() { scene::defineProps(library); }
  engine::Runtime rt;
  render::MeshLibrary& library = rt.service<render::MeshLibrary>();
};

TEST_F(PropMeshes, EveryListedPropIsBuiltWellFormedAndAboutAUnitAcross) {
  for (const char* name : {"trampoline", "board", "coin", "rock", "ring", "arrow", "potion", "star", "gem", "cone", "torus",
                           "tree", "cloud", "cup", "wheel", "water", "ground"}) {
    EXPECT_TRUE(library.has(name)) << name;
    MeshData m = library.build(name);
    expectWellFormed(m, name);
    // The sea and the ground are planes of many cells; the board is a unit box, corners and all.
    float expected = std::string(name) == "water" || std::string(name) == "ground" ? 7.1f
                     : std::string(name) == "board"                                 ? 0.9f
                                                                                    : 0.8f;
    EXPECT_LT(m.radius, expected) << name;
    EXPECT_GT(m.radius, 0.3f) << name;
  }
}

TEST_F(PropMeshes, TheSeaAndTheGroundHaveTheirSurfaceLooksFromBothSides) {
  EXPECT_EQ(library.build("water").surface, render::Surface::Water);
  EXPECT_EQ(library.build("ground").surface, render::Surface::Ground);
  EXPECT_TRUE(library.build("water").twoSided);
  EXPECT_EQ(library.build("trampoline").surface, render::Surface::Plain);
}

TEST_F(PropMeshes, TheTrampolinePadIsInTheMaterialsColourAndItsFrameDarker) {
  MeshData m = library.build("trampoline");
  // These start values make the checks at the end fail if no vertex qualifies: a shade of 0 is not
  // 1, and a darkest of 1 is not below 0.5.
  float top = -1, shadeAtTop = 0, darkest = 1;
  for (const auto& v : m.vertices) {
    bool central = std::hypot(v.position.x, v.position.z) < 0.3f;
    // The 1e-4 slack lets in vertices level with the highest one so far, whatever their order:
    // with top at 0.1, a height of 0.09995 still counts and 0.0998 does not.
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
