/*
 * Steps a runtime by hand in frames of 0.1 s and checks when effects end: objects that remove
 * themselves after a set life, particle bursts and loops that run out, and a line that keeps two
 * points. Time enters through `frame()`, scaled by the runtime's time scale, so each check follows
 * a known sum of frame times. An `engine::Ref` turns false once its object is gone, which is how
 * removal is seen. Particle fields are set between `beginBuild()` and `endBuild()`, and the first
 * check of what plays comes after the build has ended.
 */
#include <gtest/gtest.h>

#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/self_destruct.h"
#include "platform/runtime/runtime.h"

using engine::Color;
using engine::Vec3;

TEST(SelfDestruct, RemovesAnEffectCopyAfterItsLife) {
  engine::Runtime rt;
  rt.registerTemplate("waterSplash", [](engine::Runtime& r) {
    auto* splash = r.createObject("waterSplash");
    splash->addComponent<render::SelfDestruct>()->lifetime = 0.5f;
    return splash;
  });
  engine::Ref<engine::GameObject> copy = rt.instantiate("waterSplash", {0, 0, 30});
  ASSERT_TRUE(copy);

  for (int i = 0; i < 4; ++i) rt.frame(0.1f);
  EXPECT_TRUE(copy) << "still there after 0.4 s";
  // Two frames bring the sum to 0.6 s. Stopping at 0.5 s would let float rounding in five steps of
  // 0.1f decide the result.
  for (int i = 0; i < 2; ++i) rt.frame(0.1f);
  EXPECT_FALSE(copy) << "gone once 0.5 s have passed";
}

TEST(SelfDestruct, CountsGameTimeSoAPauseHoldsIt) {
  engine::Runtime rt;
  engine::Ref<engine::GameObject> dust = rt.createObject("SplashesDust");
  dust->addComponent<render::SelfDestruct>(0.2f);
  rt.setTimeScale(0);
  // Ten frames make 1 s of real time, five times the 0.2 s life, yet at time scale 0 none of it
  // counts.
  for (int i = 0; i < 10; ++i) rt.frame(0.1f);
  EXPECT_TRUE(dust);
  rt.setTimeScale(1);
  for (int i = 0; i < 3; ++i) rt.frame(0.1f);
  EXPECT_FALSE(dust);
}

TEST(ParticleSystem, ABurstPlaysForItsLifetimeAndTakesItsMaterialsColour) {
  engine::Runtime rt;
  auto* dust = rt.createObject("SplashesDust");
  rt.beginBuild();
  auto* burst = dust->addComponent<render::ParticleSystem>();
  burst->lifetime = 0.5f;
  burst->color = Color{1, 1, 0, 1};
  rt.endBuild();

  EXPECT_TRUE(burst->isPlaying()) << "plays on awake";
  EXPECT_EQ(burst->drawColor(), (Color{1, 1, 0, 1}));
  auto skin = render::Material::create("ball_bronze", Color{0.8f, 0.5f, 0.2f, 1});
  // Without a renderer material the burst's own colour is drawn; once one is set, the material's
  // colour wins.
  burst->rendererMaterial = skin;
  EXPECT_EQ(burst->drawColor(), skin->color());

  for (int i = 0; i < 4; ++i) rt.frame(0.1f);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_FLOAT_EQ(burst->age(), 0.4f);
  rt.frame(0.1f);
  rt.frame(0.1f);
  EXPECT_FALSE(burst->isPlaying());

  burst->play();
  EXPECT_TRUE(burst->isPlaying()) << "play() starts a new burst";
  EXPECT_FLOAT_EQ(burst->age(), 0);
}

TEST(ParticleSystem, ALoopingEmitterRunsUntilStoppedThenItsLastParticlesDie) {
  engine::Runtime rt;
  auto* downForce = rt.createObject("downForce");
  rt.beginBuild();
  auto* fx = downForce->addComponent<render::ParticleSystem>();
  fx->loop = true;
  fx->emissionRate = 30;
  fx->lifetime = 0.3f;
  rt.endBuild();

  for (int i = 0; i < 20; ++i) rt.frame(0.1f);
  EXPECT_TRUE(fx->isEmitting());
  fx->stop();
  EXPECT_FALSE(fx->isEmitting());
  EXPECT_FLOAT_EQ(fx->emissionEnd(), fx->age());
  rt.frame(0.1f);
  EXPECT_TRUE(fx->isPlaying()) << "particles already out live on";
  // With the frame above this makes 0.4 s since `stop()`, longer than the 0.3 s a last particle
  // can live.
  for (int i = 0; i < 3; ++i) rt.frame(0.1f);
  EXPECT_FALSE(fx->isPlaying());

  downForce->setActive(false);
  fx->playOnAwake = false;
  downForce->setActive(true);
  EXPECT_FALSE(fx->isPlaying()) << "hidden and shown again, it stays quiet without playOnAwake";
}

TEST(LineRenderer, HoldsTwoPointsAndIgnoresOthers) {
  engine::Runtime rt;
  auto* line = rt.createObject("ball")->addComponent<render::LineRenderer>();
  line->setPosition(0, {0, 10, 5});
  line->setPosition(1, {0, 0, 5});
  // Indices outside 0 and 1 are dropped without growing the line, and reading one gives a default
  // `Vec3`.
  line->setPosition(2, {9, 9, 9});
  line->setPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->getPosition(0), (Vec3{0, 10, 5}));
  EXPECT_EQ(line->getPosition(1), (Vec3{0, 0, 5}));
  EXPECT_EQ(line->getPosition(2), Vec3{});
}
