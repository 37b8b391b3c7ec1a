// The atlas the build baked into the game is the one the font files bake into now, texel for
// texel and number for number: baking at build time changed nothing on the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/render/font/font_baker.h"
#include "platform/render/gl/builtin_font.h"

namespace {

using render::font::AtlasData;

TEST(BuiltInFont, IsWhatTheFontFilesBakeInto) {
  std::string error;
  auto baked = render::font::bakeAtlas(SKYFLING_FONT_REGULAR, SKYFLING_FONT_BOLD, error);
  ASSERT_NE(baked, nullptr) << error;
  const AtlasData& want = baked->atlas;
  const AtlasData& built = render::gl::builtInFont();
  EXPECT_EQ(built.width, want.width);
  EXPECT_EQ(built.height, want.height);
  EXPECT_EQ(built.distanceRange, want.distanceRange);
  ASSERT_EQ(built.pixels.size(), want.pixels.size());
  auto texel = std::mismatch(built.pixels.begin(), built.pixels.end(), want.pixels.begin());
  EXPECT_EQ(texel.first, built.pixels.end()) << "texels differ from " << texel.first - built.pixels.begin() << " on";
  for (std::size_t f = 0; f < want.faces.size(); ++f) {
    EXPECT_EQ(built.faces[f].lineHeight, want.faces[f].lineHeight) << "face " << f;
    EXPECT_EQ(built.faces[f].ascent, want.faces[f].ascent) << "face " << f;
    ASSERT_EQ(built.faces[f].glyphs.size(), want.faces[f].glyphs.size()) << "face " << f;
    for (std::size_t i = 0; i < want.faces[f].glyphs.size(); ++i)
      EXPECT_TRUE(built.faces[f].glyphs[i] == want.faces[f].glyphs[i])
          << "face " << f << ", code point " << static_cast<unsigned>(want.faces[f].glyphs[i].codePoint);
  }
}

}  // namespace
