// The main camera: the intro glide, the flight cameras the throw and the contacts switch, the
// source the sound effects play through, and the two things shown in front of the lens.

#include "game/ball/player_controller.h"
#include "game/cameras/camera_controller.h"
#include "game/cameras/camera_follow.h"
#include "game/cameras/menu_near_fade.h"
#include "game/state/run_context.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/follow_camera_controller.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/virtual_camera_rig.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/camera_settings.h"
#include "scene/looks_settings.h"
#include "scene/segment_layout.h"
#include "scene/world_parts.h"

namespace scene::world {

using namespace camera_settings;

namespace {

// From the shooting position to the first coin row's last coin.
float launchRowReach() {
  const segment_layout::CoinRow& row = segment_layout::coinRows.front();
  float last = static_cast<float>(row.count - 1);
  engine::Vec3 lastCoin = row.first + engine::Vec3{0, row.rise * last, row.spacing * last};
  return (lastCoin - cameraController::shootingPosition).length();
}

}  // namespace

engine::GameObject* buildMainCamera(engine::Runtime& rt, RunContext& run, engine::GameObject* ball) {
  engine::GameObject* cam = rt.createObject("Main Camera");
  cam->setTag("MainCamera");
  cam->transform().setPosition(introStart);
  cam->transform().lookAt(ball->transform().position());
  auto* lens = cam->addComponent<render::Camera>();
  lens->fieldOfView = fieldOfView;
  lens->farClip = farClip;
  lens->nearFadeFrom = nearFadeFrom;
  lens->nearFadeTo = nearFadeTo;
  lens->topFadeFrom = topFadeFrom;
  lens->topFadeTo = topFadeTo;
  lens->topFadeReach = topFadeReach;
  auto* menuFade = cam->addComponent<MenuNearFade>(run);
  menuFade->menuFrom = launchRowReach() + menuNearFadeMargin;
  menuFade->menuTo = menuFade->menuFrom + menuNearFadeWidth;
  menuFade->flightFrom = nearFadeFrom;
  menuFade->flightTo = nearFadeTo;
  menuFade->easeSeconds = menuNearFadeEase;
  cam->addComponent<audio::AudioSource>()->playOnAwake = false;

  // The throw switches the rig on; from then on it keeps the camera behind the ball.
  auto* rig = cam->addComponent<render::VirtualCameraRig>();
  rig->follow = ball;
  rig->offset = flightOffset;
  rig->setEnabled(false);
  // Switched on by a revive, off by a ground contact; a smoother chase for the second throw.
  auto* chase = cam->addComponent<render::FollowCameraController>();
  chase->target = ball;
  chase->offset = flightOffset;
  chase->smoothSpeed = followSmoothing;
  chase->setEnabled(false);
  // Kept off: the rig already follows the flight, and this physics-step follow would pull the
  // camera away from the intro glide. A "miss" switches it off all the same.
  auto* follow = cam->addComponent<CameraFollow>();
  follow->target = ball;
  follow->offset = flightOffset;
  follow->setEnabled(false);
  cam->addComponent<cameraController>(run)->target = ball;

  // First child: the speed-boost streaks, shown during speed-boost flight and turned to the ball.
  engine::GameObject* streaks = rt.createObject("SpeedBoostView", cam);
  streaks->transform().setLocalPosition(effectOffset);
  auto* lines = streaks->addComponent<render::ParticleSystem>();
  lines->loop = true;
  lines->emissionRate = 60;
  lines->speed = 30;
  lines->lifetime = 0.3f;
  lines->color = {1, 1, 1, 0.6f};
  streaks->setActive(false);
  // Second child: the sign shown while the ball is above the height ceiling.
  engine::GameObject* maxSign = shape(rt, "max", cam, maxSignOffset, {1.2f, 0.4f, 1}, render::MeshKind::Quad,
                                         render::Material::create("max", looks::danger));
  maxSign->setActive(false);
  if (auto* player = ball->getComponent<PlayerController>()) player->max = maxSign;
  return cam;
}

}  // namespace scene::world
