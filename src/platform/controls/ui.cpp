#include "platform/controls/ui.h"

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/runtime/object.h"

namespace controls {
namespace {

bool isOn(const engine::Behaviour* b) { return b && b->enabled(); }

bool handlesPointer(const engine::GameObject& o) {
  return isOn(o.getComponent<Button>()) || isOn(o.getComponent<PointerHandlers>());
}

// Whether a control under the point takes the pointer (rather than letting it through).
bool catchesPointer(const engine::GameObject& o) {
  if (handlesPointer(o)) return true;
  const Image* image = o.getComponent<Image>();
  return image && image->enabled() && image->raycastTarget;
}

// Depth first in scene order; nested canvases are left to their own turn in the canvas order.
void collect(engine::GameObject& o, const engine::GameObject& canvasObject, std::vector<engine::GameObject*>& out) {
  if (!o.activeInHierarchy() || o.isBeingDestroyed()) return;
  if (&o != &canvasObject && o.getComponent<Canvas>()) return;
  if (o.getComponent<Rect>()) out.push_back(&o);
  for (engine::GameObject* child : o.children()) collect(*child, canvasObject, out);
}

// Canvases by sort order, equal orders keeping their scene order. An insertion sort: stable
// without the buffer std::stable_sort allocates, and a screen has only a handful of canvases.
void sortBySortOrder(std::vector<Canvas*>& canvases) {
  for (std::size_t i = 1; i < canvases.size(); ++i) {
    Canvas* next = canvases[i];
    std::size_t j = i;
    for (; j > 0 && canvases[j - 1]->sortOrder > next->sortOrder; --j) canvases[j] = canvases[j - 1];
    canvases[j] = next;
  }
}

}  // namespace

void Ui::setScreenSize(float width, float height) {
  if (!(width > 0) || !(height > 0)) {
    runtime_.log().warning("screen size must be positive; keeping the previous size");
    return;
  }
  screen_ = {width, height};
}

void Ui::drawList(std::vector<engine::GameObject*>& out) const {
  canvases_.clear();
  for (engine::GameObject* root : runtime_.roots()) root->getComponentsInChildren<Canvas>(canvases_);
  std::erase_if(canvases_, [](const Canvas* c) { return !c->enabled() || c->gameObject().isBeingDestroyed(); });
  sortBySortOrder(canvases_);
  out.clear();
  for (Canvas* canvas : canvases_) collect(canvas->gameObject(), canvas->gameObject(), out);
}

engine::GameObject* Ui::hitTest(engine::Vec2 screenPos) const {
  const CanvasMapping map = mapping();
  drawList(hitList_);
  const std::vector<engine::GameObject*>& list = hitList_;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    engine::GameObject* o = *it;
    if (catchesPointer(*o) && o->getComponent<Rect>()->screenRect(map).contains(screenPos)) return o;
  }
  return nullptr;
}

std::optional<engine::Vec2> Ui::centreOf(const engine::GameObject* control) const {
  const Rect* rect = control ? control->getComponent<Rect>() : nullptr;
  if (!rect) return std::nullopt;
  return rect->screenRect(mapping()).centre();
}

engine::GameObject* Ui::receiverOf(engine::GameObject* hit) const {
  for (engine::GameObject* o = hit; o; o = o->parent()) {
    if (handlesPointer(*o)) return o;
    if (o->getComponent<Canvas>()) break;
  }
  return hit;
}

engine::GameObject* Ui::pointerDown(engine::Vec2 screenPos, int pointerId) {
  // A second down without an up (a lost event) must not leave the first control pressed.
  if (pressed_.contains(pointerId)) pointerCancel(pointerId);
  engine::GameObject* hit = hitTest(screenPos);
  if (!hit) return nullptr;
  engine::GameObject* receiver = receiverOf(hit);
  pressed_[pointerId] = receiver;
  if (Button* button = receiver->getComponent<Button>(); button && button->enabled() && button->interactable)
    button->pressed_ = true;
  if (auto* handlers = receiver->getComponent<PointerHandlers>(); handlers && handlers->enabled())
    handlers->onPointerDown.invoke();
  return receiver;
}

bool Ui::pointerUp(engine::Vec2 screenPos, int pointerId) { return release(pointerId, screenPos); }

bool Ui::pointerCancel(int pointerId) { return release(pointerId, std::nullopt); }

bool Ui::release(int pointerId, std::optional<engine::Vec2> screenPos) {
  auto found = pressed_.find(pointerId);
  if (found == pressed_.end()) return false;
  engine::Ref<engine::GameObject> held = found->second;
  pressed_.erase(found);
  engine::GameObject* receiver = held.get();
  if (!receiver) return true;  // removed while held: the touch still was not the world's

  Button* button = receiver->getComponent<Button>();
  if (button) {
    bool heldElsewhere = std::any_of(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.second == receiver; });
    button->pressed_ = heldElsewhere;
  }
  if (auto* handlers = receiver->getComponent<PointerHandlers>(); handlers && handlers->isActiveAndEnabled())
    handlers->onPointerUp.invoke();
  if (button && screenPos) {
    engine::GameObject* hit = hitTest(*screenPos);
    if (hit && receiverOf(hit) == receiver) button->click();
  }
  return true;
}

engine::GameObject* Ui::pressedBy(int pointerId) const {
  auto found = pressed_.find(pointerId);
  return found == pressed_.end() ? nullptr : found->second.get();
}

bool Ui::isPointerOverControl() const { return primary_ && hitTest(*primary_) != nullptr; }

}  // namespace controls
