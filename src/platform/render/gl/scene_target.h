#pragma once
// Internal to the GL back end: the offscreen picture the 3D scene is drawn into when it is drawn
// at less than the screen's resolution, and the stretch that lays it over the whole screen,
// smoothed, before the screen controls are drawn on top at the full resolution. Kept across
// frames: the framebuffer, its colour texture and depth buffer, resized only when the size
// changes.

#include <string>

namespace render::gl {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  bool init(std::string& error);
  // Makes the offscreen picture of width × height pixels the one drawn into; false (and the
  // screen's own framebuffer still bound) when the driver cannot make one of that size.
  bool bind(int width, int height);
  // Draws the offscreen picture over the screen's framebuffer of width × height pixels, which
  // stays bound afterwards.
  void stretchOnto(int width, int height);

 private:
  unsigned program_ = 0, vao_ = 0, framebuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
};

}  // namespace render::gl
