// The scene's pictures: every listed one paints something, the white icons are white so an
// Image's colour tints them, and every store ball shows the one ball picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/render/sprite_library.h"
#include "platform/runtime/runtime.h"
#include "scene/ball_skins.h"
#include "scene/screen_sprites.h"

namespace {

constexpr int kSize = 64;

class ScreenSprites : public testing::Test {
 protected:
  ScreenSprites() { scene::defineSprites(library); }

  // The picture's RGBA bytes, painted at kSize × kSize.
  std::vector<std::uint8_t> painted(const std::string& name) const {
    // Starts fully transparent, so a name without a recipe gives a picture with no opaque pixel
    // instead of an error.
    std::vector<std::uint8_t> rgba(kSize * kSize * 4, 0);
    for (const render::SpriteRecipe& r : library.recipes())
      if (r.name == name) {
        render::sprite::Painter pt(kSize);
        r.paint(pt);
        pt.copyInto(rgba, kSize, 0, 0);
      }
    return rgba;
  }

  engine::Runtime rt;
  render::SpriteLibrary& library = rt.service<render::SpriteLibrary>();
};

TEST_F(ScreenSprites, EveryListedPictureIsDefinedAndPaintsSomething) {
  std::set<std::string> defined;
  for (const render::SpriteRecipe& r : library.recipes()) defined.insert(r.name);
  for (const char* name : {"coin", "gem", "lock", "ball", "star", "check", "close", "arrow_left", "arrow_right", "arrow_down", "speaker", "play",
                           "restart", "home", "video", "gift", "heart", "trophy", "hand", "bolt", "potion", "circle",
                           "ring", "glow"}) {
    // Stops the test at the first undefined name, because painted() would only hand back an empty
    // picture for it and blur the cause.
    ASSERT_TRUE(defined.count(name)) << name;
    std::vector<std::uint8_t> rgba = painted(name);
    int opaque = 0;
    // Byte 3 of each pixel is its alpha, hence the start at 3 and the step of 4. Pixels with an
    // alpha of 100 or less, such as faint edges, are not counted.
    for (std::size_t i = 3; i < rgba.size(); i += 4) opaque += rgba[i] > 100;
    // Integer division makes the limit 4096 / 20 = 204, so at least 205 of the 4096 pixels have to
    // be opaque.
    EXPECT_GT(opaque, kSize * kSize / 20) << name << " is nearly empty";
  }
}

TEST_F(ScreenSprites, WhiteIconsAreWhiteSoTheImageColourTintsThem) {
  std::vector<std::uint8_t> circle = painted("circle");
  // Row 32, column 32: (32 * 64 + 32) * 4 = 8320 is where that pixel's four bytes begin. The loop
  // checks alpha along with the colours, so a transparent centre fails too.
  const std::uint8_t* centre = &circle[(kSize / 2 * kSize + kSize / 2) * 4];
  for (int channel = 0; channel < 4; ++channel) EXPECT_EQ(centre[channel], 255) << channel;
}

TEST_F(ScreenSprites, EveryStoreBallShowsTheBallPicture) {
  std::set<std::string> balls;
  // Keeps only the aliases that point at the ball picture, so a skin whose alias is missing or
  // points elsewhere fails below.
  for (const render::SpriteAlias& a : library.aliases())
    if (a.picture == "ball") balls.insert(a.name);
  for (const scene::BallSkin& skin : scene::ballSkins) EXPECT_TRUE(balls.count(scene::skinKey(skin))) << skin.name;
}

}  // namespace
