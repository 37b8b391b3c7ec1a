#pragma once
// Small builders for screen controls, so each screen reads as a list of named controls with
// their places. Every builder creates the object under `parent` with a Rect at `place`.

#include <functional>
#include <string>
#include <string_view>

#include "platform/controls/controls.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/screen_layout.h"

namespace scene::kit {

// A screen root: a canvas drawn at `order`.
engine::GameObject* screen(engine::Runtime& rt, std::string_view name, int order);
// A plain group of controls (catches no pointer).
engine::GameObject* group(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                          const layout::Place& place);
// A coloured picture.
controls::Image* image(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                       const layout::Place& place, engine::Color color, std::string_view sprite = {});
// A text label; it catches no pointer.
controls::Text* label(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view text, int fontSize = 48);
// A button whose click runs `onClick`.
controls::Button* button(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                         const layout::Place& place, std::function<void()> onClick,
                         engine::Color color = {0.20f, 0.55f, 0.95f, 1});

// A binding to one component as the scene holds it: the call runs only while it exists.
template <class T, class F>
std::function<void()> bind(T* target, F call) {
  return [ref = engine::Ref<T>(target), call] {
    if (T* t = ref.get()) call(*t);
  };
}

}  // namespace scene::kit
