/*
 * Answers drawing, hit tests and pointer routing from one flat list of controls gathered from the
 * enlisted canvases. Changes reported by canvases only set flags; the next query that needs the
 * list rebuilds it through refresh() and then sorts a copy of the layers by sort order. A
 * pointer's down stores its receiver under the pointer id, and its up or cancel takes that entry
 * out again, so both ends reach the same object. A click needs a second hit test at the up
 * position that leads back to that receiver.
 */
#include "platform/controls/ui.h"

#include <algorithm>

#include "platform/controls/button.h"
#include "platform/controls/image.h"
#include "platform/runtime/object.h"

namespace controls {
namespace {

bool isOn(const engine::Behaviour* b) { return b && b->enabled(); }

// Images don't count here, so a touch on a button's picture child climbs to the button. A button
// that is enabled but not interactable still counts, and so keeps the touch from going further up.
bool handlesPointer(const engine::GameObject& o) {
  return isOn(o.getComponent<Button>()) || isOn(o.getComponent<PointerHandlers>());
}

}  // namespace

// Whether a control under the point takes the pointer (rather than letting it through).
bool Ui::Control::catchesPointer() const {
  return isOn(button) || isOn(handlers) || (isOn(image) && image->raycastTarget);
}

// Depth first in scene order; nested canvases are left to their own turn in the canvas order.
void Ui::collect(engine::GameObject& o, const engine::GameObject& canvasObject, std::vector<Control>& out) {
  if (!o.activeInHierarchy() || o.isBeingDestroyed()) return;
  // The nested canvas is skipped whether or not it is enabled, so the controls of a disabled one
  // never turn up in the outer canvas's layer.
  if (&o != &canvasObject && o.getComponent<Canvas>()) return;
  // An object without a Rect is no control itself, but its children are still walked.
  if (const Rect* rect = o.getComponent<Rect>())
    out.push_back({&o, rect, o.getComponent<Button>(), o.getComponent<PointerHandlers>(), o.getComponent<Image>()});
  for (engine::GameObject* child : o.children()) collect(*child, canvasObject, out);
}

// Layers by their canvas's sort order, equal orders keeping their scene order. An insertion
// sort: stable without the buffer std::stable_sort allocates, and a screen has only a handful of
// canvases.
void Ui::sortBySortOrder(std::vector<Layer>& layers) {
  for (std::size_t i = 1; i < layers.size(); ++i) {
    Layer next = layers[i];
    std::size_t j = i;
    // The strict comparison keeps equal orders in place: 10, 0, 10 becomes 0, first 10, second 10.
    for (; j > 0 && layers[j - 1].canvas->sortOrder > next.canvas->sortOrder; --j) layers[j] = layers[j - 1];
    layers[j] = next;
  }
}

void Ui::setScreenSize(float width, float height) {
  // Written as negated comparisons so that NaN is refused too, since NaN > 0 is false.
  if (!(width > 0) || !(height > 0)) {
    runtime_.log().warning("screen size must be positive; keeping the previous size");
    return;
  }
  screen_ = {width, height};
}

void Ui::enlist(Canvas& canvas) {
  // A canvas listed twice would have its controls gathered twice. A new one goes to the end
  // whatever its place in the scene, hence the request to sort.
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
  canvasChanged(true);
}

void Ui::discharge(Canvas& canvas) {
  std::erase(canvases_, &canvas);
  canvasChanged(true);
}

void Ui::canvasChanged(bool moved) {
  stale_ = true;
  // A request to sort stays set until refresh() serves it; a later change with moved false must
  // not cancel it.
  unsorted_ = unsorted_ || moved;
}

bool Ui::sceneOrder(const Canvas& a, const Canvas& b) const {
  auto chainOf = [](const engine::GameObject* o, std::vector<const engine::GameObject*>& chain) {
    chain.clear();
    for (; o; o = o->parent()) chain.push_back(o);
  };
  chainOf(&a.gameObject(), chainA_);
  chainOf(&b.gameObject(), chainB_);
  // From the roots down to where the chains part; a parent comes before what lies below it.
  auto ia = chainA_.rbegin(), ib = chainB_.rbegin();
  // Chains run from object to root, so they are read backwards. The first differing pair are
  // siblings, or two roots, and their places decide.
  for (; ia != chainA_.rend() && ib != chainB_.rend(); ++ia, ++ib)
    if (*ia != *ib) return (*ia)->place() < (*ib)->place();
  // No difference was found, so one chain may continue the other: true only when a lies above b.
  // The same canvas gives false, which keeps the ordering strict.
  return ia == chainA_.rend() && ib != chainB_.rend();
}

void Ui::refresh() const {
  if (!stale_) return;
  if (unsorted_) {
    // An insertion sort: a handful of canvases, and no buffer to allocate.
    for (std::size_t i = 1; i < canvases_.size(); ++i)
      for (std::size_t j = i; j > 0 && sceneOrder(*canvases_[j], *canvases_[j - 1]); --j)
        std::swap(canvases_[j], canvases_[j - 1]);
    unsorted_ = false;
  }
  controls_.clear();
  layers_.clear();
  for (Canvas* canvas : canvases_) {
    if (canvas->isBeingDestroyed() || canvas->gameObject().isBeingDestroyed()) continue;
    // Layers keep indices, not pointers, because controls_ may move its storage as it grows.
    // Canvases with 3 and 2 controls give the ranges {0, 3} and {3, 2}.
    std::size_t first = controls_.size();
    collect(canvas->gameObject(), canvas->gameObject(), controls_);
    layers_.push_back({canvas, first, controls_.size() - first});
  }
  stale_ = false;
  ++gatherings_;
}

const std::vector<Ui::Layer>& Ui::layersInDrawOrder() const {
  refresh();
  // layers_ itself stays in scene order, which settles ties afresh on each call. Sorting a copy
  // each time lets a directly written sortOrder count without any notice.
  drawOrder_.assign(layers_.begin(), layers_.end());
  sortBySortOrder(drawOrder_);
  return drawOrder_;
}

void Ui::drawList(std::vector<engine::GameObject*>& out) const {
  out.clear();
  for (const Layer& layer : layersInDrawOrder())
    for (std::size_t i = layer.first; i < layer.first + layer.count; ++i) out.push_back(controls_[i].object);
}

engine::GameObject* Ui::hitTest(engine::Vec2 screenPos) const {
  const CanvasMapping map = mapping();
  const std::vector<Layer>& layers = layersInDrawOrder();
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    for (std::size_t i = layer->first + layer->count; i-- > layer->first;) {
      const Control& c = controls_[i];
      // The enabled flags are read through the gathered pointers at each test, and before the
      // rectangle is worked out.
      if (c.catchesPointer() && c.rect->screenRect(map).contains(screenPos)) return c.object;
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
    // The canvas's own object is still tested before the walk stops. If nothing handles the
    // pointer, the hit control itself becomes the receiver, so a plain image still holds the
    // touch.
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
  // Stored before the handlers run, so pressedBy() already answers for this pointer inside them.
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
  // The reference is copied out because erasing destroys the entry. Erasing first also keeps this
  // pointer out of the heldElsewhere check below.
  engine::Ref<engine::GameObject> held = found->second;
  pressed_.erase(found);
  engine::GameObject* receiver = held.get();
  if (!receiver) return true;  // removed while held: the touch still was not the world's

  Button* button = receiver->getComponent<Button>();
  if (button) {
    // With two fingers on one button, lifting the first leaves it shown as pressed until the
    // second goes.
    bool heldElsewhere = std::any_of(pressed_.begin(), pressed_.end(), [&](const auto& p) { return p.second == receiver; });
    button->pressed_ = heldElsewhere;
  }
  if (auto* handlers = receiver->getComponent<PointerHandlers>(); handlers && handlers->isActiveAndEnabled())
    handlers->onPointerUp.invoke();
  if (button && screenPos) {
    // Tested after onPointerUp has run, so what that handler changed on the screen counts for the
    // click.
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
