/*
 * Checks what a renderer reads when it draws: colours from a shared material, the list of meshes
 * from the world, and the fog amount from the settings. Tests that need objects or services make
 * their own runtime, so no state passes between them. Colours are written under one property name
 * and read back through another route, while the mesh list is read again after every change to a
 * component or its object. Order matters in that list: a renderer that leaves and returns goes to
 * the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_world.h"
#include "platform/runtime/runtime.h"

using engine::Color;

TEST(Material, OneWriteChangesEveryRendererThatSharesIt) {
  engine::Runtime rt;
  auto trampoline = render::Material::create("trampoline", Color{1, 0, 0, 1});
  auto* a = rt.createObject("a")->addComponent<render::MeshRenderer>(render::MeshKind::Cylinder, trampoline);
  auto* b = rt.createObject("b")->addComponent<render::MeshRenderer>(render::MeshKind::Cylinder, trampoline);

  trampoline->setColor(render::kMainColor, Color{0, 0.5f, 1, 0.2f});

  // Both renderers hold the same material, and the write by constant, the plain getter and the
  // literal name all reach one colour. Its alpha of 0.2 is what makes the material transparent.
  EXPECT_EQ(a->material->color(), (Color{0, 0.5f, 1, 0.2f}));
  EXPECT_EQ(b->material->getColor("_Color"), (Color{0, 0.5f, 1, 0.2f}));
  EXPECT_TRUE(b->material->isTransparent());
}

TEST(Material, KnowsItsPropertiesAndReadsOthersAsTransparentBlack) {
  render::Material m("catapult");
  EXPECT_TRUE(m.hasProperty("_Color"));
  EXPECT_TRUE(m.hasProperty("_EmissionColor"));
  EXPECT_EQ(m.color(), Color::white());
  EXPECT_EQ(m.getColor(render::kEmissionColor), Color::black());
  // Asked before the first write below, because setting a colour is what adds the property.
  EXPECT_FALSE(m.hasProperty("_RimColor"));
  EXPECT_EQ(m.getColor("_RimColor"), (Color{0, 0, 0, 0}));

  m.setColor("_RimColor", Color{0.1f, 0.2f, 0.3f, 1});
  m.setColor(render::kEmissionColor, Color{0, 1, 0, 1});
  EXPECT_TRUE(m.hasProperty("_RimColor"));
  EXPECT_EQ(m.getColor("_RimColor"), (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(m.getColor("_EmissionColor"), (Color{0, 1, 0, 1}));
  // The writes above left the main colour at its opaque white, so the new properties do not make
  // the material transparent.
  EXPECT_FALSE(m.isTransparent());
}

TEST(RenderWorld, ListsOnlyEnabledRenderersOnActiveObjects) {
  engine::Runtime rt;
  auto* ball = rt.createObject("ball");
  auto* mesh = ball->addComponent<render::MeshRenderer>();
  auto& world = rt.service<render::RenderWorld>();
  ASSERT_EQ(world.meshes().size(), 1u);

  mesh->setEnabled(false);
  EXPECT_TRUE(world.meshes().empty());
  mesh->setEnabled(true);
  ball->setActive(false);
  EXPECT_TRUE(world.meshes().empty());
  ball->setActive(true);
  EXPECT_EQ(world.meshes().size(), 1u);

  rt.destroy(ball);
  // The list is read only after a frame has run, which gives the destroyed object time to go.
  rt.frame(1.0f / 60);
  EXPECT_TRUE(world.meshes().empty());
}

TEST(RenderWorld, KeepsTheOrderRenderersJoinedInAsOthersLeave) {
  engine::Runtime rt;
  std::vector<render::MeshRenderer*> m;
  for (const char* name : {"m0", "m1", "m2", "m3", "m4"})
    m.push_back(rt.createObject(name)->addComponent<render::MeshRenderer>());
  auto& world = rt.service<render::RenderWorld>();
  // Asks the world for its list on every call, so each step sees the order as it stands then.
  auto names = [&world] {
    std::vector<std::string> out;
    for (const render::MeshRenderer* r : world.meshes()) out.push_back(r->gameObject().name());
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> drawn;
  };
  // The steps build on one another: each expected list starts from the state the step before left,
  // so they cannot be reordered or run alone.
  const std::vector<Step> steps = {
      {"two leave", [&] {
         m[1]->setEnabled(false);
         m[3]->setEnabled(false);
       },
       {"m0", "m2", "m4"}},
      {"one comes back, last", [&] { m[1]->setEnabled(true); }, {"m0", "m2", "m4", "m1"}},
      {"one leaves and comes back before a read", [&] {
         // Though m0 is enabled both before and after, it loses its place at the front and rejoins
         // behind m1.
         m[0]->setEnabled(false);
         m[0]->setEnabled(true);
       },
       {"m2", "m4", "m1", "m0"}},
      {"an object removed", [&] {
         // m[2] must not be used after this step; the last one touches only 4, 1 and 0.
         rt.destroy(&m[2]->gameObject());
         rt.frame(1.0f / 60);
       },
       {"m4", "m1", "m0"}},
      {"the rest leave", [&] {
         for (int i : {4, 1, 0}) m[i]->setEnabled(false);
       },
       {}},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(names(), step.drawn) << step.what;
  }
}

TEST(RenderSettings, LinearFogCoversByDistance) {
  engine::Runtime rt;
  auto& settings = rt.service<render::RenderSettings>();
  settings.fogStart = 100;
  settings.fogEnd = 300;
  // With fog on, this distance would give (250 - 100) / 200 = 0.75, so the zero comes from the
  // switch alone.
  EXPECT_EQ(settings.fogAmount(250), 0.0f) << "fog is off until switched on";

  settings.fog = true;
  struct Case {
    float distance, amount;
  };
  // Halfway between start and end gives (200 - 100) / 200 = 0.5; nearer than the start stays at 0
  // and beyond the end at 1.
  for (Case c : {Case{0, 0}, Case{100, 0}, Case{200, 0.5f}, Case{300, 1}, Case{1000, 1}})
    EXPECT_FLOAT_EQ(settings.fogAmount(c.distance), c.amount) << "at " << c.distance;
}
