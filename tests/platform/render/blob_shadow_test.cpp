// A blob shadow lies on the surface under its thing, darkest and tightest when the thing touches
// it, spreading and fading as it climbs, and gone once it is out of reach or below the surface.

#include <gtest/gtest.h>

#include "platform/render/blob_shadow.h"
#include "platform/render/render_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

using engine::Vec3;

TEST(BlobShadow, LiesUnderItsThingAndFadesWithHeight) {
  engine::Runtime rt;
  auto* thing = rt.createObject("thing");
  auto* shadow = thing->addComponent<render::BlobShadow>();
  shadow->size = 4;
  shadow->fadeHeight = 40;
  shadow->darkness = 0.5f;
  shadow->planeY = 2;
  struct Case {
    float height;  // above the plane
    float radius, alpha;
  };
  const Case cases[] = {
      {0, 2, 0.5f},       // touching: the size across, fully dark
      {20, 2.8f, 0.25f},  // half way: wider and half as dark
      {40, 0, 0},         // at the fade height: nothing
      {80, 0, 0},
      {-1, 0, 0},         // sunk below the surface: nothing to shade
  };
  for (const Case& c : cases) {
    thing->transform().setPosition({3, 2 + c.height, 7});
    render::BlobShadow::Disc d = shadow->disc();
    EXPECT_NEAR(d.alpha, c.alpha, 1e-4f) << c.height;
    if (c.alpha > 0) {
      EXPECT_NEAR(d.radius, c.radius, 1e-4f) << c.height;
      EXPECT_NEAR(d.centre.x, 3, 1e-4f);
      EXPECT_NEAR(d.centre.z, 7, 1e-4f);
      EXPECT_NEAR(d.centre.y, 2, 0.1f) << "on the plane, just above it";
    }
  }
}

TEST(BlobShadow, WithACasterItLiesWhereItsObjectIsAndMeasuresTheCastersHeight) {
  engine::Runtime rt;
  auto* ball = rt.createObject("ball");
  auto* mark = rt.createObject("mark");  // moved by whoever finds the surface below the ball
  auto* shadow = mark->addComponent<render::BlobShadow>();
  shadow->caster = ball;
  shadow->fadeHeight = 10;
  shadow->darkness = 1;
  mark->transform().setPosition({1, 12, 50});  // the top of a pad
  ball->transform().setPosition({1.2f, 17, 50.3f});
  render::BlobShadow::Disc d = shadow->disc();
  EXPECT_NEAR(d.alpha, 0.5f, 1e-4f);
  EXPECT_NEAR(d.centre.x, 1, 1e-4f);
  EXPECT_NEAR(d.centre.y, 12, 0.1f);
  // The caster gone: the shadow falls back to its plane under the mark, like any other.
  rt.destroy(ball);
  rt.frame(1 / 60.0f);
  EXPECT_EQ(shadow->disc().alpha, 0) << "12 m above the plane at 0, past the fade height";
}

TEST(BlobShadow, IsListedToDrawOnlyWhileEnabledAndActive) {
  engine::Runtime rt;
  auto* thing = rt.createObject("thing");
  auto* shadow = thing->addComponent<render::BlobShadow>();
  auto& world = rt.service<render::RenderWorld>();
  EXPECT_EQ(world.shadows().size(), 1u);
  thing->setActive(false);
  EXPECT_TRUE(world.shadows().empty());
  thing->setActive(true);
  shadow->setEnabled(false);
  EXPECT_TRUE(world.shadows().empty());
}

}  // namespace
