// The renderer on small fixture scenes in a real GL ES 3.0 context (a virtual display in CI):
// what it draws, hides, orders and lays out, read back from the framebuffer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/controls.h"
#include "platform/render/blob_shadow.h"
#include "platform/render/camera.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/sdl/window.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite_library.h"
#include "platform/render/trail_renderer.h"
#include "platform/runtime/runtime.h"
#include "platform/services/ad_screen.h"

#include "allocation_counter.h"

namespace {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

// Each test builds a small scene in a Runtime of its own, draws it with one renderer shared by the
// whole program, and judges the frame by the pixels read back and by the renderer's counts. The
// fixture sets up a camera and black fog, its helpers add meshes and controls, and draw() renders,
// copies the pixels and presents, so at() and stats() describe the latest draw. Whatever a test
// sets on the shared renderer, such as the scene scale, outlasts it and has to be put back.
// Without a window or a renderer the tests are skipped, not failed.
constexpr int kWidth = 270;
constexpr int kHeight = 480;

// The order of the members matters: they are destroyed last to first, so the renderer goes while
// the window it draws to still exists.
struct Gl {
  std::unique_ptr<render::sdl::Window> window;
  std::unique_ptr<render::gl::Renderer> renderer;
  std::string error;
};

// The static is filled in on the first call and kept for the whole run, a failure included: if the
// window or the renderer could not be made, renderer stays null, error says why, and later tests
// do not try again.
Gl& gl() {
  static Gl g = [] {
    Gl made;
    render::sdl::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    // With vsync off, present() does not hold each frame back to the display's refresh.
    options.vsync = false;
    made.window = render::sdl::Window::open(options, made.error);
    if (made.window) made.renderer = render::gl::Renderer::create(made.error);
    return made;
  }();
  return g;
}

// This has to be a macro: GTEST_SKIP returns from the function it is written in, so inside a
// helper it would leave only the helper and the caller would carry on with a null renderer.
#define NEED_GL()                                                                        \
  if (!gl().renderer) GTEST_SKIP() << "no GL ES 3.0 display here: " << gl().error

struct Pixel {
  int r, g, b;
};

class RendererTest : public ::testing::Test {
 protected:
  // A skip raised here also keeps the test's body from running, so no body meets the null camera_
  // that an early return leaves behind.
  void SetUp() override {
    NEED_GL();
    camera_ = rt_.createObject("Main Camera");
    camera_->setTag("MainCamera");
    cam_ = camera_->addComponent<render::Camera>();
    cam_->backgroundColor = {0, 0, 0, 1};
    // A black sky all the way down to the horizon, so whatever is drawn stands out.
    auto& looks = rt_.service<render::RenderSettings>();
    looks.fog = true;
    looks.fogColor = {0, 0, 0, 1};
    looks.fogStart = 500;
    looks.fogEnd = 1000;
  }

  // The material is made afresh for each mesh, so a test can recolour one shape without touching
  // the others.
  engine::GameObject* mesh(render::MeshKind kind, Vec3 at, Vec3 scale, Color color) {
    auto* o = rt_.createObject("mesh");
    o->transform().setPosition(at);
    o->transform().setLocalScale(scale);
    o->addComponent<render::MeshRenderer>(kind, render::Material::create("m", color));
    return o;
  }

  engine::GameObject* canvas(int order = 0) {
    auto* c = rt_.createObject("canvas");
    c->addComponent<controls::Canvas>(order);
    return c;
  }

  // Centre and size are in canvas units, 1080 by 1920 with y going up, so {540, 960} is the
  // middle. At the default 270 by 480 window one pixel is four units: an image 600 units wide
  // covers 150 pixels.
  controls::Image* image(engine::GameObject* parent, Vec2 centre, Vec2 size, Color color) {
    auto* o = rt_.createObject("image", parent);
    o->addComponent<controls::Rect>(centre, size);
    return o->addComponent<controls::Image>(color);
  }

  void draw(int w = kWidth, int h = kHeight, const services::AdScreen* ads = nullptr, std::string_view caption = {}) {
    gl().renderer->draw(rt_, w, h, ads, caption);
    // The pixels are read before present(), because a swap may leave the back buffer's contents
    // undefined.
    gl().renderer->readPixels(w, h, pixels_);
    width_ = w;
    height_ = h;
    gl().window->present();
  }

  // The pixel at (x, y) counted from the bottom left, as screen positions are.
  Pixel at(int x, int y) const {
    // Rows are stored top first, four bytes to a pixel, so y is flipped. In a 270 by 480 frame,
    // at(0, 0) is the first pixel of row 479, at byte 479 * 270 * 4 = 517320.
    std::size_t i = (static_cast<std::size_t>(height_ - 1 - y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
  }

  const render::gl::FrameStats& stats() const { return gl().renderer->stats(); }

  engine::Runtime rt_;
  engine::GameObject* camera_ = nullptr;
  render::Camera* cam_ = nullptr;
  std::vector<std::uint8_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(RendererTest, DrawsWhatIsInViewAndCullsWhatIsBehindOrLostInTheFog) {
  auto& looks = rt_.service<render::RenderSettings>();
  looks.fog = true;
  looks.fogStart = 10;
  looks.fogEnd = 100;
  mesh(render::MeshKind::Sphere, {0, 0, 10}, {2, 2, 2}, {1, 0, 0, 1});
  mesh(render::MeshKind::Box, {0, 0, -20}, {2, 2, 2}, {0, 1, 0, 1});    // behind the camera
  mesh(render::MeshKind::Box, {0, 0, 300}, {2, 2, 2}, {0, 1, 0, 1});    // past the fog's end
  mesh(render::MeshKind::Box, {200, 0, 20}, {2, 2, 2}, {0, 1, 0, 1});   // far off to the side
  mesh(render::MeshKind::Box, {0, 0, 10.5f}, {0, 0, 0}, {0, 1, 0, 1});  // scaled to nothing
  draw();
  EXPECT_EQ(stats().meshesDrawn, 1);
  // The box scaled to nothing counts as culled too, along with the one behind, the one past the
  // fog and the one to the side.
  EXPECT_EQ(stats().meshesCulled, 4);
  Pixel centre = at(kWidth / 2, kHeight / 2);
  EXPECT_GT(centre.r, 100) << "the red ball is in the middle of the view";
  EXPECT_LT(centre.g, 30);
}

TEST_F(RendererTest, FogTurnsDistantShapesIntoTheFogColour) {
  auto& looks = rt_.service<render::RenderSettings>();
  looks.fog = true;
  looks.fogColor = {0.2f, 0.4f, 0.8f, 1};
  looks.fogStart = 0;
  looks.fogEnd = 100;
  looks.ambientLight = {1, 1, 1, 1};
  // The wall's near face is at 97.5, just short of the fog's end at 100, so it is still drawn but
  // almost wholly fog: about 51, 102, 204, with a slack of 20 for the white that is left.
  mesh(render::MeshKind::Box, {0, 0, 98}, {60, 60, 1}, {1, 1, 1, 1});
  draw();
  Pixel p = at(kWidth / 2, kHeight / 2);
  EXPECT_NEAR(p.r, 0.2 * 255, 20);
  EXPECT_NEAR(p.g, 0.4 * 255, 20);
  EXPECT_NEAR(p.b, 0.8 * 255, 20);
}

TEST_F(RendererTest, SeeThroughShapesAreBlendedFarthestFirst) {
  rt_.service<render::RenderSettings>().ambientLight = {1, 1, 1, 1};
  // Made nearest first, so only sorting puts the far one under the near one.
  mesh(render::MeshKind::Box, {0, 0, 10}, {40, 40, 0.1f}, {0, 0, 1, 0.5f});
  mesh(render::MeshKind::Box, {0, 0, 20}, {80, 80, 0.1f}, {1, 0, 0, 0.5f});
  draw();
  EXPECT_EQ(stats().transparentDrawn, 2);
  Pixel p = at(kWidth / 2, kHeight / 2);
  // Over black, the half-clear red gives about 128 red; the half-clear blue on top halves that to
  // 64 and adds 128 blue. Blended the other way round, the two numbers would swap and this check
  // would fail.
  EXPECT_GT(p.b, p.r + 40) << "the near blue lies over the far red";
  EXPECT_GT(p.r, 30) << "the far red shows through";
}

TEST_F(RendererTest, ANearlyFadedCatapultStillShowsAndAFullyFadedOneIsSkipped) {
  auto* faded = mesh(render::MeshKind::Box, {0, 0, 10}, {2, 2, 2}, {1, 1, 1, 0.2f});
  draw();
  EXPECT_EQ(stats().transparentDrawn, 1);
  // The colour is changed on the material the mesh already has, so the second draw must pick up
  // the new alpha without the mesh being made again.
  faded->getComponent<render::MeshRenderer>()->material->setColor({1, 1, 1, 0});
  draw();
  EXPECT_EQ(stats().meshesDrawn, 0);
}

TEST_F(RendererTest, ThingsThatFadeNearTheCameraThinOutAndVanishInFrontOfIt) {
  cam_->nearFadeFrom = 5;
  cam_->nearFadeTo = 10;
  struct Case {
    float distance;
    bool fades;
    // A see-through mesh is counted in both numbers, which is why the half-faded case expects 1
    // and 1.
    int drawn, transparent;
  };
  const Case cases[] = {
      {20, true, 1, 0},   // beyond the range: whole
      {7.5f, true, 1, 1},  // inside it: see-through
      {4, true, 0, 0},    // nearer than its start: gone
      {4, false, 1, 0},   // the rest of the world never fades
  };
  for (const Case& c : cases) {
    auto* coin = mesh(render::MeshKind::Box, {0, 0, c.distance}, {0.5f, 0.5f, 0.5f}, {1, 1, 0, 1});
    coin->getComponent<render::MeshRenderer>()->fadesNearCamera = c.fades;
    draw();
    EXPECT_EQ(stats().meshesDrawn, c.drawn) << c.distance << (c.fades ? " fading" : "");
    EXPECT_EQ(stats().transparentDrawn, c.transparent) << c.distance;
    rt_.destroy(coin);
    // The frame lets the destroyed coin leave the world; left in, it would add to the counts of
    // the next case.
    rt_.frame(1 / 60.0f);
  }
}

TEST_F(RendererTest, ABlobShadowDarkensTheSurfaceUnderAFloatingThing) {
  rt_.service<render::RenderSettings>().ambientLight = {1, 1, 1, 1};
  camera_->transform().setPosition({0, 20, -10});
  camera_->transform().lookAt({0, 0, 10});
  mesh(render::MeshKind::Box, {0, -0.5f, 10}, {60, 1, 60}, {0.9f, 0.9f, 0.9f, 1});  // the surface, top at 0
  auto* floating = rt_.createObject("floating");
  floating->transform().setPosition({0, 5, 10});
  auto* shadow = floating->addComponent<render::BlobShadow>();
  shadow->size = 6;
  shadow->fadeHeight = 50;
  draw();
  EXPECT_EQ(stats().shadowsDrawn, 1);
  // The surface point under the thing, and one well away from its shadow.
  Vec3 under = cam_->worldToScreenPoint({0, 0, 10}, {kWidth, kHeight});
  // At x = 12 the point is far outside a shadow 6 across, yet still on the surface, which reaches
  // 30 to each side.
  Vec3 away = cam_->worldToScreenPoint({12, 0, 10}, {kWidth, kHeight});
  Pixel dark = at(static_cast<int>(under.x), static_cast<int>(under.y));
  Pixel lit = at(static_cast<int>(away.x), static_cast<int>(away.y));
  EXPECT_LT(dark.r + 40, lit.r) << "the shadow is darker than the open surface";
  // Above its fade height it is gone.
  floating->transform().setPosition({0, 60, 10});
  // At 60 the thing is past the fade height of 50, so the shadow must be left out of the count,
  // not drawn fully clear.
  draw();
  EXPECT_EQ(stats().shadowsDrawn, 0);
}

TEST_F(RendererTest, TrailsLinesAndBurstsAreDrawn) {
  auto* ball = rt_.createObject("ball");
  ball->transform().setPosition({0, 0, 10});
  auto* trail = ball->addComponent<render::TrailRenderer>();
  // Ten seconds far outlast the ten frames below, so no point of the trail expires before the
  // draw. Each step of 0.3 is also well over the minimum distance of 0.01.
  trail->time = 10;
  trail->minVertexDistance = 0.01f;
  for (int i = 0; i < 10; ++i) {
    ball->transform().setPosition({static_cast<float>(i) * 0.3f - 1.5f, 0, 10});
    rt_.frame(1 / 60.0f);
  }
  auto* line = rt_.createObject("line")->addComponent<render::LineRenderer>();
  line->setPosition(0, {0, -2, 10});
  line->setPosition(1, {0, 2, 10});
  auto* burst = rt_.createObject("burst")->addComponent<render::ParticleSystem>();
  burst->burstCount = 30;
  burst->lifetime = 5;
  // The burst and the line were added after the loop, so they need a frame of their own before the
  // draw; the burst's particles live 5 seconds and all 30 are still there.
  rt_.frame(1 / 60.0f);
  draw();
  EXPECT_EQ(stats().trailsDrawn, 1);
  EXPECT_EQ(stats().particlesDrawn, 30);
}

TEST_F(RendererTest, ControlsAreLetterboxedInTheReferenceCanvas) {
  auto* c = canvas();
  image(c, {540, 960}, {1080, 1920}, {1, 0, 0, 1});
  // A window twice as wide as tall: the canvas is a centred column 9/16 of the height wide.
  draw(480, 240);
  // At a height of 240 the column is 240 * 9 / 16 = 135 pixels wide, from about 172 to 308, so x =
  // 240 is inside it while 20 and 460 are in the bars.
  EXPECT_GT(at(240, 120).r, 200) << "inside the canvas";
  EXPECT_LT(at(20, 120).r, 30) << "in the bar beside it";
  EXPECT_LT(at(460, 120).r, 30) << "in the bar beside it";
  EXPECT_EQ(stats().controlsDrawn, 1);
}

TEST_F(RendererTest, ABarShowsItsFillAmount) {
  auto* c = canvas();
  controls::Image* bar = image(c, {540, 960}, {1080, 1920}, {0, 1, 0, 1});
  bar->fillMethod = controls::FillMethod::Horizontal;
  bar->setFillAmount(0.5f);
  draw();
  // Half of 270 ends the fill at x = 135, between the samples at 67 and 202, so this also pins
  // that it grows from the left.
  EXPECT_GT(at(kWidth / 4, kHeight / 2).g, 200);
  EXPECT_LT(at(kWidth * 3 / 4, kHeight / 2).g, 30);
  bar->fillMethod = controls::FillMethod::Vertical;
  bar->setFillAmount(0.25f);
  draw();
  // A quarter of 480 fills the lowest 120 rows: y = 60 is inside and y = 240 is not, so a vertical
  // bar grows from the bottom.
  EXPECT_GT(at(kWidth / 2, kHeight / 8).g, 200);
  EXPECT_LT(at(kWidth / 2, kHeight / 2).g, 30);
}

TEST_F(RendererTest, TextIsDrawnInsideItsRectangle) {
  auto* c = canvas();
  auto* o = rt_.createObject("label", c);
  o->addComponent<controls::Rect>(Vec2{540, 960}, Vec2{1000, 300});
  o->addComponent<controls::Text>("SKYFLING")->fontSize = 160;
  draw();
  // SKYFLING has eight letters, so more than seven means that none was dropped.
  EXPECT_GT(stats().glyphsDrawn, 7);
  int bright = 0, outside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      bool lit = at(x, y).r > 128;
      // The rectangle's 300 units are 75 pixels, so a row is inside when it is less than 37 + 2 =
      // 39 from the middle; the 2 allows for soft edges. Only the height is checked, not the
      // width.
      bool inBox = std::abs(y - kHeight / 2) < 300 * kHeight / 1920 / 2 + 2;
      (inBox ? bright : outside) += lit;
    }
  EXPECT_GT(bright, 200);
  EXPECT_EQ(outside, 0);
}

TEST_F(RendererTest, AHeldButtonLooksPressed) {
  auto* c = canvas();
  controls::Image* face = image(c, {540, 960}, {600, 600}, {1, 1, 1, 1});
  face->gameObject().addComponent<controls::Button>();
  auto& ui = rt_.service<controls::Ui>();
  // The Ui must know the screen's size before pointerDown(), which is given a position in pixels
  // while the button is laid out in canvas units.
  ui.setScreenSize(kWidth, kHeight);
  draw();
  Pixel up = at(kWidth / 2, kHeight / 2);
  // The face is 150 pixels wide, so this is x = 135 + 75 - 2 = 208, two pixels inside its right
  // edge. Once the held face shrinks, the black behind it shows here.
  Pixel edge = at(kWidth / 2 + 600 * kWidth / 1080 / 2 - 2, kHeight / 2);
  ASSERT_NE(ui.pointerDown({kWidth / 2.0f, kHeight / 2.0f}), nullptr);
  draw();
  Pixel down = at(kWidth / 2, kHeight / 2);
  EXPECT_LT(down.r, up.r - 20) << "darker while held";
  EXPECT_LT(at(kWidth / 2 + 600 * kWidth / 1080 / 2 - 2, kHeight / 2).r, edge.r - 100) << "and a little smaller";
}

TEST_F(RendererTest, AnAdCoversTheGameWithItsCard) {
  auto* c = canvas();
  image(c, {540, 960}, {1080, 1920}, {1, 1, 1, 1});
  services::AdScreen ads;
  // An AdScreen that is passed in but holds no ad must leave the frame as it was.
  draw(kWidth, kHeight, &ads);
  EXPECT_FALSE(stats().adCardShown);
  int owner = 0;
  services::ShownAd shown;
  shown.name = "rewardedVideo";
  shown.lengthSeconds = 30;
  // The address of owner merely says who holds the screen; its value is never used here.
  ASSERT_TRUE(ads.take(&owner, shown, [](services::AdResult) {}));
  draw(kWidth, kHeight, &ads);
  EXPECT_TRUE(stats().adCardShown);
  EXPECT_GT(stats().glyphsDrawn, 20);
  EXPECT_LT(at(3, 3).r, 60) << "the game is dimmed behind the card";
}

TEST_F(RendererTest, ACaptionIsDrawnAtTheFootOfTheScreenOverTheGamesScreensButNotOverAnAd) {
  auto* c = canvas();
  image(c, {540, 960}, {1080, 1920}, {0, 0, 1, 1});
  services::AdScreen ads;
  // Counts bright red in the lowest 60 rows. The image behind is pure blue, so only the caption's
  // white letters can pass 128.
  auto litAtTheFoot = [&] {
    int lit = 0;
    for (int y = 0; y < kHeight / 8; ++y)
      for (int x = 0; x < kWidth; ++x) lit += at(x, y).r > 128;
    return lit;
  };
  draw(kWidth, kHeight, &ads);
  EXPECT_FALSE(stats().captionShown);
  EXPECT_EQ(litAtTheFoot(), 0);
  draw(kWidth, kHeight, &ads, "Replay");
  EXPECT_TRUE(stats().captionShown);
  // The scene has no other text, so the count is exactly the six letters of "Replay".
  EXPECT_EQ(stats().glyphsDrawn, 6);
  EXPECT_GT(litAtTheFoot(), 20) << "its words, in white";
  EXPECT_GT(at(kWidth / 2, kHeight / 2).b, 200) << "the game's screens keep the rest of the screen";

  int owner = 0;
  services::ShownAd shown;
  shown.name = "rewardedVideo";
  ASSERT_TRUE(ads.take(&owner, shown, [](services::AdResult) {}));
  draw(kWidth, kHeight, &ads, "Replay");
  EXPECT_TRUE(stats().adCardShown);
  EXPECT_FALSE(stats().captionShown) << "an ad covers the screen whole";
}

// The counter sees every operator new in the program, so the measured loop holds nothing but the
// frame and the draw. Memory taken straight from malloc, as a C library may do, is not counted.
TEST_F(RendererTest, AFrameOfTheWorldAndTheScreenInFlightAllocatesNothingOnceWarm) {
  mesh(render::MeshKind::Sphere, {0, 0, 10}, {1, 1, 1}, {1, 0, 0, 1});
  mesh(render::MeshKind::Box, {1, 0, 12}, {1, 1, 1}, {0, 1, 0, 0.5f});
  auto* prop = mesh(render::MeshKind::Custom, {-1, 0, 12}, {1, 1, 1}, {1, 1, 0, 1});
  prop->getComponent<render::MeshRenderer>()->customMesh = "trampoline";
  auto* ball = rt_.createObject("ball");
  auto* trail = ball->addComponent<render::TrailRenderer>();
  trail->time = 0.5f;  // old points leave as new ones come: the ribbon keeps its length
  trail->minVertexDistance = 0.01f;
  rt_.createObject("burst")->addComponent<render::ParticleSystem>()->burstCount = 50;
  ball->addComponent<render::BlobShadow>();
  auto* coin = mesh(render::MeshKind::Box, {0, 0, 14}, {1, 1, 1}, {1, 1, 0, 1});
  coin->getComponent<render::MeshRenderer>()->fadesNearCamera = true;
  cam_->nearFadeFrom = 2;
  cam_->nearFadeTo = 8;
  // The screen in flight: a HUD canvas with a bar, a label and a held button, another on top.
  auto& ui = rt_.service<controls::Ui>();
  ui.setScreenSize(kWidth, kHeight);
  auto* hud = canvas(0);
  controls::Image* bar = image(hud, {540, 1800}, {900, 60}, {0, 1, 0, 1});
  bar->fillMethod = controls::FillMethod::Horizontal;
  auto* label = rt_.createObject("distance", hud);
  label->addComponent<controls::Rect>(Vec2{540, 1600}, Vec2{800, 200});
  label->addComponent<controls::Text>("123 m")->fontSize = 120;
  image(hud, {540, 300}, {400, 160}, {1, 1, 1, 1})->gameObject().addComponent<controls::Button>();
  image(canvas(5), {900, 1700}, {200, 200}, {0, 0, 1, 1});
  // The press lands at y = 300 * 480 / 1920 = 75 pixels, the centre of the button, and is never
  // released, so the held look is part of each measured frame.
  ASSERT_NE(ui.pointerDown({kWidth / 2.0f, 300.0f * kHeight / 1920}), nullptr);

  float z = 8;
  auto flightFrame = [&](int i) {
    // The ball moves 0.05 a frame, over the trail's minimum of 0.01, so the trail keeps gaining
    // points while it is measured.
    z += 0.05f;
    ball->transform().setPosition({0, 0, z});
    bar->setFillAmount(static_cast<float>(i % 60) / 60);
    rt_.frame(1 / 60.0f);
    gl().renderer->draw(rt_, kWidth, kHeight);
  };
  // These 120 frames are two seconds, four times the trail's half second, so its points have begun
  // to expire and its buffers have reached their full size before anything is counted.
  for (int i = 0; i < 120; ++i) {
    flightFrame(i);
    gl().window->present();
  }
  // At the full resolution, and with the world drawn into a smaller picture once that is made.
  for (float scale : {1.0f, 0.5f}) {
    gl().renderer->setSceneScale(scale);
    // One frame at the new scale is drawn before the count starts, so that making the smaller
    // picture is not charged to the steady frames.
    flightFrame(0);
    long before = allocation_counter::now();
    for (int i = 0; i < 60; ++i) flightFrame(i);
    EXPECT_EQ(allocation_counter::now() - before, 0) << scale;
    EXPECT_GT(stats().trailsDrawn, 0);
    // The four are the bar, the label, the button's face and the image on the upper canvas.
    EXPECT_EQ(stats().controlsDrawn, 4);
    EXPECT_GT(stats().glyphsDrawn, 3);
    gl().window->present();
  }
  // The renderer is shared, so a scale left at 0.5 would carry over into the tests that follow.
  gl().renderer->setSceneScale(1);
}

TEST_F(RendererTest, AtAReducedScaleTheWorldIsDrawnSmallerAndTheScreensStaySharp) {
  rt_.service<render::RenderSettings>().ambientLight = {1, 1, 1, 1};
  // A white wall over the left half of the view, a red square on the right whose edges fall on
  // whole pixels (the canvas maps at a quarter: 700..900 across, 860..1060 up).
  mesh(render::MeshKind::Box, {-10, 0, 20}, {20, 80, 1}, {1, 1, 1, 1});
  image(canvas(), {800, 960}, {200, 200}, {1, 0, 0, 1});
  struct Case {
    float scale;
    int sceneWidth, sceneHeight;
  };
  // At 0.75 the width is 270 * 0.75 = 202.5, which is expected to round up to 203; the height is
  // exactly 360.
  for (Case c : {Case{1, kWidth, kHeight}, Case{0.5f, kWidth / 2, kHeight / 2}, Case{0.75f, 203, 360}}) {
    gl().renderer->setSceneScale(c.scale);
    draw();
    EXPECT_EQ(stats().sceneWidth, c.sceneWidth) << c.scale;
    EXPECT_EQ(stats().sceneHeight, c.sceneHeight) << c.scale;
    EXPECT_GT(at(60, 240).g, 200) << "the wall is drawn at " << c.scale;
    // The square covers pixels 175 to 224 across and 215 to 264 up. The samples sit on both sides
    // of an edge, one pixel apart, so a square drawn into the smaller picture and stretched would
    // blur and fail.
    EXPECT_LT(at(174, 240).r, 30) << "left of the square's edge at " << c.scale;
    EXPECT_GT(at(175, 240).r, 240) << "right of the square's edge at " << c.scale;
    EXPECT_GT(at(200, 264).r, 240) << "below the square's top at " << c.scale;
    EXPECT_LT(at(200, 265).r, 30) << "above the square's top at " << c.scale;
  }
  gl().renderer->setSceneScale(1);
}

void smallDot(render::sprite::Painter& pt) {
  pt.paint([](render::sprite::P p) { return render::sprite::circle(p, {0, 0}, 0.3f); }, {1, 1, 1, 1});
}
void wholeSquare(render::sprite::Painter& pt) {
  pt.paint([](render::sprite::P p) { return render::sprite::roundedBox(p, {0, 0}, {1, 1}, 0); }, {1, 1, 1, 1});
}

TEST_F(RendererTest, AnImageShowsTheLibrarysPictureRepaintedWhenTheLibraryChanges) {
  image(canvas(), {540, 960}, {1080, 1080}, {0, 1, 0, 1})->sprite = "dot";
  // The image is 270 pixels square, so this point is 100 of the 135 pixels from the middle to the
  // edge on both axes: beyond the reach of the dot but inside the full square.
  auto corner = [&] { return at(kWidth / 2 - 100, kHeight / 2 - 100); };
  draw();
  EXPECT_GT(corner().g, 200) << "a name the library lacks is a plain rectangle";
  auto& library = rt_.service<render::SpriteLibrary>();
  // The name was already drawn once as a plain rectangle, so the renderer must not hold on to the
  // earlier miss.
  library.define("dot", smallDot);
  draw();
  EXPECT_GT(at(kWidth / 2, kHeight / 2).g, 200) << "the dot in the middle";
  EXPECT_LT(corner().g, 30) << "and nothing round it";
  // The image and its sprite name stay the same, so only the library's change can tell the
  // renderer that the picture it painted is out of date.
  library.define("dot", wholeSquare);
  draw();
  EXPECT_GT(corner().g, 200) << "the new picture, painted over the old one";
}

}  // namespace
