#include "scene/hint_gestures.h"

#include <cmath>
#include <memory>
#include <utility>

#include "platform/controls/button.h"
#include "platform/controls/ui.h"
#include "platform/input/input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace scene {
namespace {

// Where the primary finger is, in reference-canvas pixels (so the distance means the same on
// every screen).
engine::Vec2 fingerOnCanvas(engine::Runtime& rt) {
  engine::Vec2 screen = rt.service<input::Input>().pointerPosition();
  return rt.service<controls::Ui>().mapping().toReference(screen);
}

controls::PointerHandlers& handlersOf(engine::GameObject& hint) {
  auto* handlers = hint.getComponent<controls::PointerHandlers>();
  return handlers ? *handlers : *hint.addComponent<controls::PointerHandlers>();
}

// Runs `acknowledge` when a stroke on `hint` (from finger down to finger up, in canvas pixels)
// passes `counts`.
void bindStroke(engine::GameObject& hint, bool (*counts)(engine::Vec2 travel), std::function<void()> acknowledge) {
  auto start = std::make_shared<engine::Vec2>();
  engine::Runtime& rt = hint.runtime();
  controls::PointerHandlers& handlers = handlersOf(hint);
  handlers.onPointerDown.addListener([&rt, start] { *start = fingerOnCanvas(rt); });
  handlers.onPointerUp.addListener([&rt, start, counts, acknowledge = std::move(acknowledge)] {
    if (counts(fingerOnCanvas(rt) - *start)) acknowledge();
  });
}

}  // namespace

void bindDragGesture(engine::GameObject& hint, std::function<void()> acknowledge) {
  bindStroke(
      hint, [](engine::Vec2 t) { return t.x * t.x + t.y * t.y >= kHintDragDistance * kHintDragDistance; },
      std::move(acknowledge));
}

void bindSwipeDownGesture(engine::GameObject& hint, std::function<void()> acknowledge) {
  // The canvas's y grows upward, so a stroke down is a negative y.
  bindStroke(
      hint, [](engine::Vec2 t) { return -t.y >= kHintDragDistance && -t.y > std::abs(t.x); }, std::move(acknowledge));
}

void bindTapGesture(engine::GameObject& hint, std::function<void()> acknowledge) {
  handlersOf(hint).onPointerUp.addListener(std::move(acknowledge));
}

}  // namespace scene
