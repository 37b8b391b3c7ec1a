#pragma once
// A text label on a control. Plain data: game code writes `text`, the renderer draws it inside
// the object's Rect. Disabling the behaviour hides it.

#include <string>
#include <utility>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace controls {

enum class TextAlignment { Left, Centre, Right };

class Text : public engine::Behaviour {
 public:
  explicit Text(std::string initial = {}) : text(std::move(initial)) {}

  std::string text;
  int fontSize = 48;  // reference-canvas pixels
  engine::Color color = engine::Color::white();
  TextAlignment alignment = TextAlignment::Centre;
};

}  // namespace controls
