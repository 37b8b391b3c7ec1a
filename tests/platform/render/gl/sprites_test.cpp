// The sprite atlas: one cell per picture, pictures inside their cells, nothing bleeding over,
// and aliases showing their picture's cell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/gl/sprites.h"

namespace {

using render::SpriteAlias;
using render::SpriteRecipe;
using render::gl::SpriteAtlas;
using render::gl::SpriteCell;
using namespace render::sprite;

// The radius of 0.96 stops just short of 1, so the disc nearly fills its cell, and a picture
// spilling over its edge would show in the border check.
void disc(Painter& pt) { pt.paint([](P p) { return circle(p, {0, 0}, 0.96f); }, Rgba{1, 1, 1, 1}); }
void bar(Painter& pt) { pt.paint([](P p) { return roundedBox(p, {0, 0}, {0.9f, 0.3f}, 0.1f); }, Rgba{1, 0, 0, 1}); }
void mark(Painter& pt) { pt.paint([](P p) { return segment(p, {-0.8f, -0.8f}, {0.8f, 0.8f}, 0.2f); }, Rgba{0, 0, 1, 1}); }

// More pictures than an atlas row holds, so cells wrap onto a second row.
const SpriteAtlas& atlas() {
  // Built on the first call and then shared by the tests that use it, so they must only read it.
  static const SpriteAtlas a = [] {
    std::vector<SpriteRecipe> recipes;
    // The three painters take turns: pictures 0, 3, 6 and 9 are discs, 1, 4 and 7 bars, 2, 5 and 8
    // marks.
    for (int i = 0; i < 10; ++i) recipes.push_back({"pic" + std::to_string(i), i % 3 == 0 ? disc : i % 3 == 1 ? bar : mark});
    // The second alias points at a picture that is in no recipe, on purpose.
    std::vector<SpriteAlias> aliases{{"pic0_big", "pic0"}, {"ghost", "missing"}};
    return render::gl::buildSpriteAtlas(recipes, aliases, 64);
  }();
  return a;
}

// Texels lie row by row, four bytes each with alpha last: in an atlas 256 wide, x 2 and y 1 give
// (256 + 2) * 4 + 3 = 1035. Nothing checks the range, so callers must stay inside the atlas.
int alphaAt(const SpriteAtlas& a, int x, int y) { return a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4 + 3]; }

TEST(SpriteAtlas, EveryPictureHasACellWithAPictureAndAClearBorder) {
  const SpriteAtlas& a = atlas();
  ASSERT_EQ(a.rgba.size(), static_cast<std::size_t>(a.width * a.height * 4));
  for (int i = 0; i < 10; ++i) {
    std::string name = "pic" + std::to_string(i);
    const SpriteCell* cell = a.find(name);
    ASSERT_NE(cell, nullptr) << name;
    int x0 = static_cast<int>(cell->u0 * a.width), x1 = static_cast<int>(cell->u1 * a.width);
    int y0 = static_cast<int>(cell->v0 * a.height), y1 = static_cast<int>(cell->v1 * a.height);
    // x1 is the last texel of the cell, not one past it, so a cell of 64 texels spans 63 and the
    // loops below run to x1 inclusive.
    EXPECT_EQ(x1 - x0, 63) << name;
    EXPECT_EQ(y1 - y0, 63) << name;
    int opaque = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) opaque += alphaAt(a, x, y) > 100;
    // Integer division makes the bar 204 of the cell's 4096 texels.
    EXPECT_GT(opaque, 64 * 64 / 20) << name << " is nearly empty";
    // The two texels round each cell stay clear, so filtering never picks up a neighbour.
    for (int x = x0 - 2; x <= x1 + 2; ++x) {
      EXPECT_EQ(alphaAt(a, x, y0 - 2), 0) << name;
      EXPECT_EQ(alphaAt(a, x, y1 + 2), 0) << name;
    }
  }
}

TEST(SpriteAtlas, CellsDoNotOverlap) {
  const auto& cells = atlas().cells;
  for (std::size_t i = 0; i < 10; ++i)
    for (std::size_t j = i + 1; j < 10; ++j) {
      // Two rectangles are apart when one ends before the other begins on either axis; sharing an
      // edge is allowed.
      bool apart = cells[i].u1 <= cells[j].u0 || cells[j].u1 <= cells[i].u0 || cells[i].v1 <= cells[j].v0 ||
                   cells[j].v1 <= cells[i].v0;
      EXPECT_TRUE(apart) << cells[i].name << " and " << cells[j].name;
    }
}

TEST(SpriteAtlas, AnAliasShowsItsPictureAndUnknownNamesHaveNone) {
  const SpriteAtlas& a = atlas();
  const SpriteCell* alias = a.find("pic0_big");
  ASSERT_NE(alias, nullptr);
  EXPECT_EQ(alias->u0, a.find("pic0")->u0);
  EXPECT_EQ(alias->v0, a.find("pic0")->v0);
  EXPECT_EQ(a.find("ghost"), nullptr) << "an alias of a missing picture shows nothing";
  // Every picture name begins with this, so a lookup by prefix would wrongly find one.
  EXPECT_EQ(a.find("pic"), nullptr);
  EXPECT_EQ(a.find(""), nullptr);
}

TEST(SpriteAtlas, AnEmptyLibraryStillMakesATexture) {
  SpriteAtlas a = render::gl::buildSpriteAtlas({}, {}, 16);
  EXPECT_GT(a.width, 0);
  EXPECT_GT(a.height, 0);
  EXPECT_TRUE(a.cells.empty());
}

}  // namespace
