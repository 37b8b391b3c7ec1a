#include "scene/control_kit.h"

namespace scene::kit {
namespace {
engine::GameObject* placed(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                           const layout::Place& place) {
  engine::GameObject* o = rt.createObject(std::string(name), parent);
  o->addComponent<controls::Rect>(place.centre, place.size);
  return o;
}
}  // namespace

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

controls::Text* label(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view text, int fontSize) {
  auto* t = placed(rt, parent, name, place)->addComponent<controls::Text>(std::string(text));
  t->fontSize = fontSize;
  return t;
}

controls::Button* button(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                         const layout::Place& place, std::function<void()> onClick, engine::Color color) {
  engine::GameObject* o = placed(rt, parent, name, place);
  o->addComponent<controls::Image>(color);
  auto* b = o->addComponent<controls::Button>();
  if (onClick) b->onClick.addListener(std::move(onClick));
  return b;
}

}  // namespace scene::kit
