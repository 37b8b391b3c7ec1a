#pragma once
// Internal to the GL back end: the screen controls, the ad card and the program's caption, drawn
// over the world in one batch. Inputs each frame: the controls in draw order, the runtime's
// sprite library, the ad screen, the caption; output: blended quads in the current framebuffer. Kept across frames: the atlases (the
// sprites repainted only when the library changes), the reused vertex buffer and the reused list
// of controls.

#include <string>
#include <string_view>
#include <vector>

#include "platform/controls/canvas.h"
#include "platform/controls/text.h"
#include "platform/render/font/font_atlas.h"
#include "platform/render/gl/builtin_font.h"
#include "platform/render/gl/renderer.h"
#include "platform/render/gl/sprites.h"
#include "platform/runtime/math.h"

namespace engine {
class GameObject;
}
namespace controls {
class Image;
}

namespace render::gl {

class UiPass {
 public:
  UiPass() = default;
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  bool init(std::string& error);
  void draw(engine::Runtime& rt, int width, int height, const services::AdScreen* ads, std::string_view caption,
            FrameStats& stats);

 private:
  enum class Shape { Fill = 0, Sprite = 1, Text = 2, Rounded = 3 };
  struct Style {
    float scale = 1;      // press feedback shrinks a held button a little
    float brightness = 1; // and darkens it
    engine::Vec2 pivot;   // the centre it shrinks towards
  };

  // (u0, v0) goes to the bottom-left corner, (u1, v1) to the top-right one.
  void quad(controls::ScreenRect r, float u0, float v0, float u1, float v1, engine::Color c, Shape shape,
            float s0 = 0, float s1 = 0, float s2 = 0);
  // The part `cut` of a rounded rectangle `whole` (a partly filled bar keeps its round ends).
  void rounded(controls::ScreenRect cut, controls::ScreenRect whole, engine::Color c, float radius);
  void image(const controls::Image& image, controls::ScreenRect r, const Style& style);
  void text(std::string_view text, controls::ScreenRect r, float pixelSize, engine::Color c,
            controls::TextAlignment alignment, font::FontFace face);
  Style styleOf(const engine::GameObject& control) const;
  // Paints the library's pictures when they are not yet in the atlas.
  void paintSprites(const engine::Runtime& rt);
  void adCard(const services::AdScreen& ads, const controls::CanvasMapping& map, int width, int height);
  void captionPill(std::string_view caption, const controls::CanvasMapping& map);
  void flush(int width, int height);

  unsigned program_ = 0;
  int screenAt_ = -1, spritesAt_ = -1, fontAt_ = -1;
  unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
  unsigned spriteTexture_ = 0, fontTexture_ = 0;
  std::size_t quadCapacity_ = 0;  // quads the GPU buffers hold
  SpriteAtlas sprites_;
  unsigned paintedRevision_ = 0;
  font::FontAtlas font_{builtInFont()};
  std::vector<float> vertices_;
  std::vector<engine::GameObject*> controls_;
  float mappingScale_ = 1;
  int glyphs_ = 0;
};

}  // namespace render::gl
