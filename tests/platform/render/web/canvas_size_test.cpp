// The page's canvas size: the CSS size times the screen's pixel ratio, capped at 2 pixels per
// point and at a million pixels in all, at least one pixel each way.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/web/canvas.h"

namespace {

TEST(CanvasSize, FollowsTheScreenWithinItsCaps) {
  struct Case {
    const char* screen;
    double width, height, ratio;
    int pixelWidth, pixelHeight;
  };
  const Case cases[] = {
      {"a small phone", 360, 640, 1, 360, 640},
      {"a phone at 1.5", 360, 640, 1.5, 540, 960},
      {"a tall 3x phone, kept to a million pixels", 390, 844, 3, 680, 1471},
      {"a big phone at 2.625", 412, 915, 2.625, 671, 1490},
      {"a tablet at 2", 768, 1024, 2, 866, 1155},
      {"a phone turned sideways", 844, 390, 3, 1471, 680},
      {"a ratio the browser cannot tell", 360, 640, NAN, 360, 640},
      {"a canvas not laid out yet", 0, 0, 2, 1, 1},
  };
  for (const Case& c : cases) {
    render::web::PixelSize size = render::web::drawnSize(c.width, c.height, c.ratio);
    EXPECT_EQ(size.width, c.pixelWidth) << c.screen;
    EXPECT_EQ(size.height, c.pixelHeight) << c.screen;
    EXPECT_LE(static_cast<double>(size.width) * size.height, render::web::kMaxCanvasPixels * 1.001) << c.screen;
  }
}

}  // namespace
