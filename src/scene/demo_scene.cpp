/*
 * Builds a small stage for trying out camera moves, and the button in the game's pre-menu that
 * leads to it. The build first drops the last game's run, then makes the floor and tagged props,
 * the camera, and the canvas with its buttons. The tag is what links props and camera: the
 * selector is given the same tag the props carry. Both ways back go through one shared callback
 * that asks for the game scene, while the pre-menu button asks for this one.
 */
#include "scene/demo_scene.h"

#include <array>

#include "game/cameras/demo.h"
#include "game/cameras/demo_scene.h"
#include "game/cameras/target_selector.h"
#include "game/ui/ui_manager.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/overhead_camera_controller.h"
#include "scene/control_kit.h"
#include "scene/current_run.h"
#include "scene/game_scene.h"
#include "scene/screen_colors.h"
#include "scene/screens.h"
#include "scene/world_parts.h"

namespace scene {
namespace {

using layout::Place;

// ---- the stage: a floor and a few props the overhead camera can be sent to ----
constexpr const char* kPropTag = "demoTarget";  // what TargetSelector may pick
constexpr engine::Vec3 kFloorSize{60, 1, 60};
// Half the floor's thickness below zero, so its top lies at y 0; along z it runs from -10 to 50,
// under the camera and past the last prop.
constexpr engine::Vec3 kFloorCentre{0, -0.5f, 20};
struct Prop {
  const char* name;
  engine::Vec3 position;
  engine::Vec3 size;
  engine::Color color;
};
// Each y is half the prop's height, so the prop stands on the floor: the green one is 4 high and
// centred at 2. Change both together.
constexpr std::array<Prop, 3> kProps{{
    {"propRed", {-6, 1, 15}, {2, 2, 2}, {0.90f, 0.20f, 0.20f, 1}},
    {"propGreen", {0, 2, 25}, {3, 4, 3}, {0.20f, 0.80f, 0.30f, 1}},
    {"propBlue", {7, 1.5f, 32}, {4, 3, 2}, {0.20f, 0.45f, 0.95f, 1}},
}};
constexpr engine::Color kFloorColor{0.55f, 0.58f, 0.52f, 1};

// The camera starts behind the props, looking down the stage: the tilts then show a change.
constexpr engine::Vec3 kCameraPosition{0, 12, -8};
// Looking 20° down from height 12 meets the floor about 33 units ahead, near z 25, where the green
// prop stands.
constexpr engine::Vec3 kCameraEuler{20, 0, 0};
constexpr float kOverheadHeight = 25;  // high enough to see a prop's neighbours

// ---- the controls ----
constexpr int kOrderDemo = 1;
constexpr Place kButton45{{300, 260}, {360, 140}, layout::kBottom};
constexpr Place kButton90{{780, 260}, {360, 140}, layout::kBottom};
constexpr Place kNext{{540, 1760}, {520, 130}, layout::kTop};  // shown only while a rewarded video is ready
constexpr Place kHome{{140, 1800}, {200, 120}, layout::kTop};  // always there: the player is never stuck here
constexpr Place kEntry{{900, 200}, {240, 110}, layout::kBottom};  // pre-menu corner, clear of start and the store

controls::Button* textButton(engine::Runtime& rt, engine::GameObject* parent, const char* name, const Place& place,
                             const char* caption, std::function<void()> onClick, engine::Color color) {
  return kit::textButton(rt, parent, name, place, caption, std::move(onClick), color, 44);
}

void buildStage(engine::Runtime& rt) {
  solidBox(rt, "floor", nullptr, kFloorCentre, kFloorSize, render::Material::create("floor", kFloorColor),
                       "Untagged");
  for (const Prop& p : kProps)
    solidBox(rt, p.name, nullptr, p.position, p.size, render::Material::create(p.name, p.color), kPropTag);
}

void buildCamera(engine::Runtime& rt) {
  engine::GameObject* cam = rt.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition(kCameraPosition);
  cam->transform().setEulerAngles(kCameraEuler);
  cam->addComponent<render::Camera>()->isMain = true;
  cam->addComponent<render::OverheadCameraController>()->height = kOverheadHeight;
  cam->addComponent<TargetSelector>()->targetsTag = kPropTag;
}

void buildControls(engine::Runtime& rt) {
  engine::GameObject* canvas = kit::screen(rt, "DemoCanvas", kOrderDemo);
  auto* tilts = rt.createObject("DemoScene")->addComponent<DemoScene>();
  // The empty handler adds no click listener; the tilt buttons are handed to the component
  // instead.
  tilts->btn45 = textButton(rt, canvas, "btn45", kButton45, "45", {}, colors::kPrimary);
  tilts->btn90 = textButton(rt, canvas, "btn90", kButton90, "90", {}, colors::kPrimary);
  auto* switcher = rt.createObject("demo")->addComponent<demo>();
  // Holds the switcher by reference, so a click after it is gone does nothing.
  auto back = kit::bind(switcher, [](demo& d) { d.next(kGameScene); });
  switcher->but = &textButton(rt, canvas, "but", kNext, "Back to the game", back, colors::kReward)->gameObject();
  textButton(rt, canvas, "btn_Home", kHome, "Home", back, colors::kGo);
}

}  // namespace

void buildDemoScene(engine::Runtime& rt) {
  // From here currentRun gives null and buildingRun throws, so nothing built below may need a run.
  endRun(rt);
  buildStage(rt);
  buildCamera(rt);
  buildControls(rt);
}

void addDemoSceneEntry(engine::Runtime& rt) {
  engine::GameObject* preMenu = rt.find("ui_preMainMenu", true);
  engine::GameObject* menu = preMenu ? preMenu->find(kPreMenuExtras) : nullptr;
  Ui_Manager* ui = rt.findObjectOfType<Ui_Manager>(true);
  // Without the pre-menu's group or the manager the entry is left out quietly, and the game scene
  // still builds.
  if (!menu || !ui) return;
  textButton(rt, menu, "btn_DemoScene", kEntry, "Demo", kit::bind(ui, [](Ui_Manager& u) { u.DemoScenes(kDemoScene); }),
             colors::kPrimary);
}

}  // namespace scene
