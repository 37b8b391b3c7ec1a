#include "platform/render/gl/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "platform/render/gl/scene_pass.h"
#include "platform/render/gl/ui_pass.h"

namespace render::gl {

struct Renderer::Impl {
  ScenePass scene;
  UiPass ui;
  FrameStats stats;
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(std::string& error) {
  auto impl = std::make_unique<Impl>();
  if (!impl->scene.init(error) || !impl->ui.init(error)) return nullptr;
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

void Renderer::draw(engine::Runtime& rt, int width, int height, const services::AdScreen* ads) {
  impl_->stats = {};
  if (width <= 0 || height <= 0) return;
  impl_->scene.draw(rt, width, height, impl_->stats);
  impl_->ui.draw(rt, width, height, ads, impl_->stats);
}

const FrameStats& Renderer::stats() const { return impl_->stats; }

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
