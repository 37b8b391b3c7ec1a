// The painted sprites: one cell per name, pictures inside their cells, nothing bleeding over.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/gl/sprites.h"

namespace {

using render::gl::SpriteAtlas;
using render::gl::SpriteCell;

const SpriteAtlas& atlas() {
  static const SpriteAtlas a = render::gl::buildSpriteAtlas(64);
  return a;
}

int alphaAt(const SpriteAtlas& a, int x, int y) { return a.rgba[(static_cast<std::size_t>(y) * a.width + x) * 4 + 3]; }

TEST(Sprites, EveryNameHasACellWithAPictureAndAClearBorder) {
  const SpriteAtlas& a = atlas();
  ASSERT_EQ(a.rgba.size(), static_cast<std::size_t>(a.width * a.height * 4));
  for (std::string_view name : render::gl::spriteNames()) {
    const SpriteCell* cell = a.find(name);
    ASSERT_NE(cell, nullptr) << name;
    int x0 = static_cast<int>(cell->u0 * a.width), x1 = static_cast<int>(cell->u1 * a.width);
    int y0 = static_cast<int>(cell->v0 * a.height), y1 = static_cast<int>(cell->v1 * a.height);
    EXPECT_EQ(x1 - x0, 63) << name;
    EXPECT_EQ(y1 - y0, 63) << name;
    int opaque = 0;
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) opaque += alphaAt(a, x, y) > 100;
    EXPECT_GT(opaque, 64 * 64 / 20) << name << " is nearly empty";
    // The two texels round each cell stay clear, so filtering never picks up a neighbour.
    for (int x = x0 - 2; x <= x1 + 2; ++x) {
      EXPECT_EQ(alphaAt(a, x, y0 - 2), 0) << name;
      EXPECT_EQ(alphaAt(a, x, y1 + 2), 0) << name;
    }
  }
}

TEST(Sprites, CellsDoNotOverlap) {
  const auto& cells = atlas().cells;
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      bool apart = cells[i].u1 <= cells[j].u0 || cells[j].u1 <= cells[i].u0 || cells[i].v1 <= cells[j].v0 ||
                   cells[j].v1 <= cells[i].v0;
      EXPECT_TRUE(apart) << cells[i].name << " and " << cells[j].name;
    }
}

TEST(Sprites, StoreBallsShareTheBallPictureAndUnknownNamesHaveNone) {
  const SpriteAtlas& a = atlas();
  EXPECT_EQ(a.find("ball_bronze"), a.find("ball"));
  EXPECT_EQ(a.find("ball_christmas"), a.find("ball"));
  EXPECT_EQ(a.find("coin_icon"), nullptr);
  EXPECT_EQ(a.find(""), nullptr);
}

TEST(Sprites, WhiteIconsAreWhiteSoTheImageColourTintsThem) {
  const SpriteAtlas& a = atlas();
  const SpriteCell* circle = a.find("circle");
  int cx = static_cast<int>((circle->u0 + circle->u1) * 0.5f * a.width);
  int cy = static_cast<int>((circle->v0 + circle->v1) * 0.5f * a.height);
  const std::uint8_t* px = &a.rgba[(static_cast<std::size_t>(cy) * a.width + cx) * 4];
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(px[2], 255);
  EXPECT_EQ(px[3], 255);
}

}  // namespace
