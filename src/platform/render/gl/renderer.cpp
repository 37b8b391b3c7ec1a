/*
 * Draws a frame in a fixed order: the 3D scene, either straight onto the screen or by way of a
 * smaller offscreen picture, then the screen controls over it. Both passes add to one FrameStats,
 * which is cleared as a draw starts, so stats() describes the latest draw. A new scene scale is
 * only stored, and the next draw reads it. Reading pixels takes what is in the bound framebuffer
 * at that moment, so it belongs after a draw.
 */
#include "platform/render/gl/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>

#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/scene_target.h"
#include "platform/render/gl/ui_pass.h"

namespace render::gl {

struct Renderer::Impl {
  ScenePass scene;
  SceneTarget target;
  UiPass ui;
  FrameStats stats;
  float sceneScale = 1;
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->scene.init(error) || !impl->target.init(error) || !impl->ui.init(error)) return nullptr;
  // The constructor is private, out of std::make_unique's reach.
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::draw(engine::Runtime& rt, int width, int height, const services::AdScreen* ads,
                    std::string_view caption) {
  impl_->stats = {};
  if (width <= 0 || height <= 0) return;
  // The lower limit of 1 matters for tiny sizes: 20 pixels at scale 0.01 would round to 0.
  auto scaled = [this](int side) { return std::max(1, static_cast<int>(std::lround(side * impl_->sceneScale))); };
  int sceneWidth = scaled(width), sceneHeight = scaled(height);
  // bind() is tried last, so a full-size frame never touches the offscreen picture. If it fails,
  // the scene falls back to full size and the stats report that size.
  if ((sceneWidth < width || sceneHeight < height) && impl_->target.bind(sceneWidth, sceneHeight)) {
    impl_->scene.draw(rt, sceneWidth, sceneHeight, impl_->stats);
    impl_->target.stretchOnto(width, height);
  } else {
    sceneWidth = width;
    sceneHeight = height;
    impl_->scene.draw(rt, width, height, impl_->stats);
  }
  impl_->stats.sceneWidth = sceneWidth;
  impl_->stats.sceneHeight = sceneHeight;
  impl_->ui.draw(rt, width, height, ads, caption, impl_->stats);
}

const FrameStats& Renderer::stats() const { return impl_->stats; }

// std::clamp would pass a NaN through, hence the finite test first.
void Renderer::setSceneScale(float scale) { impl_->sceneScale = std::isfinite(scale) ? std::clamp(scale, 0.01f, 1.0f) : 1; }
float Renderer::sceneScale() const { return impl_->sceneScale; }

void Renderer::readPixels(int width, int height, std::vector<std::uint8_t>& rgba) const {
  auto rowBytes = static_cast<std::size_t>(width) * 4;
  rgba.resize(rowBytes * static_cast<std::size_t>(height));
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // GL counts rows from the bottom; images start at the top.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * rowBytes;
    std::uint8_t* b = rgba.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    std::swap_ranges(a, a + rowBytes, b);
  }
}

}  // namespace render::gl
