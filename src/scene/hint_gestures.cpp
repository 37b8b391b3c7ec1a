#include "scene/hint_gestures.h"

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

}  // namespace

void bindDragGesture(engine::GameObject& hint, std::function<void()> acknowledge) {
  auto start = std::make_shared<engine::Vec2>();
  engine::Runtime& rt = hint.runtime();
  controls::PointerHandlers& handlers = handlersOf(hint);
  handlers.onPointerDown.addListener([&rt, start] { *start = fingerOnCanvas(rt); });
  handlers.onPointerUp.addListener([&rt, start, acknowledge = std::move(acknowledge)] {
    engine::Vec2 travel = fingerOnCanvas(rt) - *start;
    if (travel.x * travel.x + travel.y * travel.y >= kHintDragDistance * kHintDragDistance) acknowledge();
  });
}

void bindTapGesture(engine::GameObject& hint, std::function<void()> acknowledge) {
  handlersOf(hint).onPointerUp.addListener(std::move(acknowledge));
}

}  // namespace scene
