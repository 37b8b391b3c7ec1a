#pragma once
// A perspective camera on a scene object; it looks along its transform's forward axis.
// Screen points are pixels with the origin at the bottom left and y growing upward, as the
// game's touch positions are.

#include "platform/render/draw_list.h"
#include "platform/render/mat4.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace engine {
class Runtime;
}

namespace render {

struct Ray {
  engine::Vec3 origin;
  engine::Vec3 direction;  // unit length
};

class Camera : public engine::Behaviour, public DrawListMember {
 public:
  float fieldOfView = 60;   // vertical, degrees
  float nearClip = 0.3f;    // meters
  float farClip = 1000;     // meters
  bool isMain = false;      // counts as the main camera even without the "MainCamera" tag
  engine::Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  // Renderers that fade near the camera are hidden closer than nearFadeFrom (meters from the
  // eye to their centre) and fully shown from nearFadeTo on; 0 and 0 switch the fade off.
  float nearFadeFrom = 0;
  float nearFadeTo = 0;
  // Those nearer than topFadeReach meters are also hidden while their centre lies in the top
  // topFadeFrom share of the view's height, and fully shown from topFadeTo down: a band kept
  // clear for what the screens show along the top. Farther out the band hides less and less,
  // nothing from twice the reach on: there they are small, the course far ahead. A reach of 0
  // switches the band off.
  float topFadeFrom = 0;
  float topFadeTo = 0;
  float topFadeReach = 0;

  // The camera's fades as of now, taken once for a frame's many renderers.
  struct Fades {
    engine::Vec3 eye, up, forward;
    float tanHalfFov = 1;
    float nearFrom = 0, nearTo = 0, topFrom = 0, topTo = 0, topReach = 0;
    // How much of a renderer that fades near the camera shows, its centre at `world`: 0 to 1.
    float shown(engine::Vec3 world) const;
  };
  Fades fades() const;

  // The first enabled camera on an active object that is tagged "MainCamera" or flagged isMain;
  // null when there is none.
  static Camera* main(engine::Runtime& rt);

  // The ray from the near plane through a screen point.
  Ray screenPointToRay(engine::Vec2 screen, engine::Vec2 screenSize) const;
  // The screen pixel a world point lands on, with z = its depth in meters in front of the
  // camera (negative behind it, where x and y are mirrored and mean nothing).
  engine::Vec3 worldToScreenPoint(engine::Vec3 world, engine::Vec2 screenSize) const;

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace render
