#pragma once
// Small builders for screen controls, so each screen reads as a list of named controls with
// their places. Every builder creates the object under `parent` with a Rect at `place`.
// Buttons and panels take the renderer's drawn shapes: "rounded" (round corners) or "pill"
// (fully round ends), at any size.

#include <functional>
#include <string>
#include <string_view>

#include "platform/controls/controls.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "scene/screen_colors.h"
#include "scene/screen_layout.h"

namespace scene::kit {

inline constexpr std::string_view kRounded = "rounded";
inline constexpr std::string_view kPill = "pill";

// The caption colour that reads on a button of this colour: white on dark and saturated
// colours, dark ink on light ones (gold, white).
engine::Color inkOn(engine::Color background);

// A screen root: a canvas drawn at `order`.
engine::GameObject* screen(engine::Runtime& rt, std::string_view name, int order);
// A plain group of controls (catches no pointer).
engine::GameObject* group(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                          const layout::Place& place);
// A coloured picture.
controls::Image* image(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                       const layout::Place& place, engine::Color color, std::string_view sprite = {});
// A picture that is decoration only: it lets the pointer through to what lies under it.
controls::Image* icon(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view sprite,
                      engine::Color color = engine::Color::white());
// A text label; it catches no pointer.
controls::Text* label(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                      const layout::Place& place, std::string_view text, int fontSize = 48);
// A button whose click runs `onClick`, drawn as `shape`: a drawn shape, or any sprite (a ball
// button is the ball's picture).
controls::Button* button(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                         const layout::Place& place, std::function<void()> onClick,
                         engine::Color color = colors::kPrimary, std::string_view shape = kRounded);
// A button with a caption, the child "Text", in the colour that reads on the button.
controls::Button* textButton(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                             const layout::Place& place, std::string_view caption, std::function<void()> onClick,
                             engine::Color color = colors::kPrimary, int fontSize = 52,
                             std::string_view shape = kRounded);
// A button with a picture, the child "Icon": alone in the middle, or before a caption ("Text")
// when there is one, so the button reads at a glance and in words.
controls::Button* iconButton(engine::Runtime& rt, engine::GameObject* parent, std::string_view name,
                             const layout::Place& place, std::string_view sprite, std::string_view caption,
                             std::function<void()> onClick, engine::Color color = colors::kPrimary,
                             int fontSize = 52, std::string_view shape = kRounded);
// Puts a picture and a caption on a control that already exists (a button built by hand).
void decorate(engine::Runtime& rt, engine::GameObject* control, const layout::Place& place, std::string_view sprite,
              std::string_view caption, int fontSize = 52);

// A binding to one component as the scene holds it: the call runs only while it exists.
template <class T, class F>
std::function<void()> bind(T* target, F call) {
  return [ref = engine::Ref<T>(target), call] {
    if (T* t = ref.get()) call(*t);
  };
}

}  // namespace scene::kit
