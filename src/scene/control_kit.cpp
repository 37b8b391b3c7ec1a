#include "scene/control_kit.h"

#include <algorithm>
#include <cmath>

namespace scene::kit {
namespace {

// A picture on a button takes this share of the button's height: big enough to read, with a
// margin that keeps it off the rounded edge.
constexpr float kIconShare = 0.6f;
// Space between a button's picture and its caption, in reference pixels.
constexpr float kIconGap = 18;
// A bold glyph is about this share of the font size wide, on average over a caption (0.45 to
// 0.6 for the captions with spaces, which are the ones that could break); captions are measured
// with it, on the wide side, so they never break into two lines.
constexpr float kGlyphWidth = 0.62f;

// The share of light a colour gives, 0 (black) to 1 (white), weighted as the eye sees it.
float luminance(engine::Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

engine::GameObject* placed(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                           const layout::Place& place) {
  engine::GameObject* o = rt.createObject(std::string(name), parent);
  o->addComponent<controls::Rect>(place.centre, place.size)->edge = place.edge;
  return o;
}

}  // namespace

engine::Color inkOn(engine::Color background) {
  // Above this luminance dark ink stands out more than white does (their contrasts are equal here).
  constexpr float kLightAbove = 0.179f;
  return luminance(background) > kLightAbove ? colors::kInk : engine::Color::white();
}

engine::GameObject* screen(engine::Runtime& rt, std::string_view name, int order) {
  engine::GameObject* root = rt.createObject(std::string(name));
  root->addComponent<controls::Canvas>(order);
  return root;
}

engine::GameObject* group(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                          const layout::Place& place) {
  return placed(rt, parent, name, place);
}

controls::Image* image(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                       const layout::Place& place, engine::Color color, std::string_view sprite) {
  auto* img = placed(rt, parent, name, place)->addComponent<controls::Image>(color);
  img->sprite = std::string(sprite);
  return img;
}

controls::Image* icon(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view sprite, engine::Color color) {
  controls::Image* img = image(rt, parent, name, place, color, sprite);
  img->raycastTarget = false;
  return img;
}

controls::Text* label(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view text, int fontSize) {
  auto* t = placed(rt, parent, name, place)->addComponent<controls::Text>(std::string(text));
  t->fontSize = fontSize;
  return t;
}

controls::Button* button(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                         const layout::Place& place, std::function<void()> onClick, engine::Color color,
                         std::string_view shape) {
  engine::GameObject* o = placed(rt, parent, name, place);
  o->addComponent<controls::Image>(color)->sprite = std::string(shape);
  auto* b = o->addComponent<controls::Button>();
  if (onClick) b->onClick.addListener(std::move(onClick));
  return b;
}

controls::Button* textButton(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                             const layout::Place& place, std::string_view caption, std::function<void()> onClick,
                             engine::Color color, int fontSize, std::string_view shape) {
  controls::Button* b = button(rt, parent, name, place, std::move(onClick), color, shape);
  label(rt, &b->gameObject(), "Text", place, caption, fontSize)->color = inkOn(color);
  return b;
}

controls::Button* iconButton(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                             const layout::Place& place, std::string_view sprite, std::string_view caption,
                             std::function<void()> onClick, engine::Color color, int fontSize,
                             std::string_view shape) {
  controls::Button* b = button(rt, parent, name, place, std::move(onClick), color, shape);
  decorate(rt, &b->gameObject(), place, sprite, caption, fontSize);
  return b;
}

void decorate(engine::Runtime& rt, engine::GameObject* control, const layout::Place& place, std::string_view sprite,
              std::string_view caption, int fontSize) {
  float side = std::min(place.size.x, place.size.y) * kIconShare;
  if (caption.empty()) {
    icon(rt, control, "Icon", {place.centre, {side, side}}, sprite);
    return;
  }
  // One line always: a caption too long for the room beside the picture gets a smaller font
  // instead of breaking in two. Picture and caption are centred together as one line.
  float room = place.size.x - side - 3 * kIconGap;
  float perPixel = kGlyphWidth * static_cast<float>(caption.size());
  int size = std::min(fontSize, static_cast<int>(room / perPixel));
  float captionWidth = std::min(perPixel * static_cast<float>(size), room);
  float left = place.centre.x - (side + kIconGap + captionWidth) / 2;
  icon(rt, control, "Icon", {{left + side / 2, place.centre.y}, {side, side}}, sprite);
  float textLeft = left + side + kIconGap;
  // The caption's box is as wide as the caption, so it ends where the picture begins.
  controls::Text* text =
      label(rt, control, "Text", {{textLeft + captionWidth / 2, place.centre.y}, {captionWidth, place.size.y}}, caption, size);
  if (auto* back = control->getComponent<controls::Image>()) text->color = inkOn(back->color);
}

}  // namespace scene::kit
