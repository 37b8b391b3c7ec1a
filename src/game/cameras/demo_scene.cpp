/*
 * Wires two buttons to set the main camera's tilt, using the camera found at start.
 */
#include "game/cameras/demo_scene.h"

#include "platform/controls/button.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"

namespace {
// The two tilts the demo offers.
constexpr float kTilt45 = 45;
constexpr float kTilt90 = 90;
}  // namespace

void DemoScene::Start() {
  if (render::Camera* main = render::Camera::main(runtime())) mainCamera_ = &main->gameObject();
  auto tiltTo = [this](float angle) {
    return [this, angle] {
      // Checked at each click, so without a main camera the buttons do nothing.
      if (mainCamera_) SetXRotation(mainCamera_->transform(), angle);
    };
  };
  if (btn45) btn45->onClick.addListener(tiltTo(kTilt45));
  if (btn90) btn90->onClick.addListener(tiltTo(kTilt90));
}

// Sets an absolute angle, so pressing the same button twice changes nothing more.
void DemoScene::SetXRotation(engine::Transform& t, float angle) {
  engine::Vec3 euler = t.localEulerAngles();
  t.setLocalEulerAngles({angle, euler.y, euler.z});
}
