/*
 * Converts between world space and screen pixels for a perspective camera, and works out how much
 * of a nearby renderer shows. Both conversions derive the view's half extents at depth one from
 * the vertical field of view and the screen's aspect, so a change to one must be matched in the
 * other. fades() copies the pose and settings into a value whose shown() needs no camera. Enabling
 * adds the camera to the RenderWorld that main() searches.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/render_world.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace render {
namespace {
constexpr float kDeg = 3.14159265358979323846f / 180.0f;

float aspectOf(engine::Vec2 screenSize) { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }
}  // namespace

Camera* Camera::main(engine::Runtime& rt) {
  auto* world = rt.findService<RenderWorld>();
  if (!world) return nullptr;
  for (Camera* c : world->cameras())
    if (c->isMain || c->gameObject().compareTag("MainCamera")) return c;
  return nullptr;
}

Ray Camera::screenPointToRay(engine::Vec2 screen, engine::Vec2 screenSize) const {
  float halfHeight = std::tan(fieldOfView * kDeg * 0.5f);
  float halfWidth = halfHeight * aspectOf(screenSize);
  // Maps pixels to -1..1 across the view: x = 480 on a 1920 wide screen gives -0.5. A zero-sized
  // screen aims through the centre.
  float nx = screenSize.x > 0 ? 2 * screen.x / screenSize.x - 1 : 0;
  float ny = screenSize.y > 0 ? 2 * screen.y / screenSize.y - 1 : 0;
  // The point on the plane one meter ahead, in the camera's own axes.
  engine::Vec3 local{nx * halfWidth, ny * halfHeight, 1};
  engine::Quat rotation = transform().rotation();
  // local still has depth 1 here, so scaling it by nearClip lands exactly on the near plane, even
  // off centre.
  return {transform().position() + rotation * (local * nearClip), (rotation * local).normalized()};
}

engine::Vec3 Camera::worldToScreenPoint(engine::Vec3 world, engine::Vec2 screenSize) const {
  engine::Vec3 v = viewMatrix().transformPoint(world);
  float halfHeight = std::tan(fieldOfView * kDeg * 0.5f);
  float halfWidth = halfHeight * aspectOf(screenSize);
  // A point level with the eye has no projection, so the screen's centre stands in and the
  // division is avoided.
  if (std::abs(v.z) < 1e-9f) return {screenSize.x * 0.5f, screenSize.y * 0.5f, 0};
  float nx = v.x / (v.z * halfWidth);
  float ny = v.y / (v.z * halfHeight);
  return {(nx + 1) * 0.5f * screenSize.x, (ny + 1) * 0.5f * screenSize.y, v.z};
}

Camera::Fades Camera::fades() const {
  engine::Quat rotation = transform().rotation();
  return {transform().position(), rotation * engine::Vec3::up(), rotation * engine::Vec3::forward(),
          std::tan(fieldOfView * kDeg * 0.5f), nearFadeFrom, nearFadeTo, topFadeFrom, topFadeTo, topFadeReach};
}

float Camera::Fades::shown(engine::Vec3 world) const {
  // An empty or reversed range yields 1, fully shown.
  auto ramp = [](float at, float from, float to) { return to > from ? std::clamp((at - from) / (to - from), 0.0f, 1.0f) : 1.0f; };
  engine::Vec3 d = world - eye;
  float distance = d.length();
  float share = ramp(distance, nearFrom, nearTo);
  float depth = d.dot(forward);
  if (topReach > 0 && depth > 0 && tanHalfFov > 0) {
    // From the top of the view (0) to its bottom (1); the vertical field of view fixes it
    // whatever the screen's shape.
    float fromTop = (1 - d.dot(up) / (depth * tanHalfFov)) * 0.5f;
    // With a reach of 10, a centre at distance 15 gives a band of 0.5, so the top fade can hide at
    // most half.
    float band = 1 - ramp(distance, topReach, 2 * topReach);
    share *= 1 - band * (1 - ramp(fromTop, topFrom, topTo));
  }
  return share;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

Mat4 Camera::projectionMatrix(float aspect) const {
  return Mat4::perspective(fieldOfView, aspect, nearClip, farClip);
}

void Camera::OnEnable() { runtime().service<RenderWorld>().add(this); }

void Camera::OnDisable() {
  if (auto* world = runtime().findService<RenderWorld>()) world->remove(this);
}

}  // namespace render
