#pragma once
// The screen-control service: screen size, draw order, hit testing and pointer routing.
//
//   auto& ui = rt.service<controls::Ui>();
//   ui.setScreenSize(720, 1280);
//   if (!ui.isPointerOverControl()) { /* the tap belongs to the world */ }
//
// A control is an object with a Rect under a Canvas. It catches the pointer when it is active in
// the hierarchy and carries an enabled Button, an enabled PointerHandlers or an enabled Image
// that is a raycast target (and its canvas is enabled).
//
// Draw order: canvases by sortOrder (equal orders by scene order), inside a canvas depth first in
// scene order (a parent before its children, earlier siblings first). What is drawn later is on
// top, so the hit test picks the last control under the point.
//
// Routing: a pointer down lands on the topmost control under it; the receiver is that control or
// the nearest object above it (up to its canvas) with a Button or PointerHandlers. The receiver's
// PointerHandlers get the down and its Button shows as pressed. The up goes to the same receiver,
// wherever the pointer is then: its PointerHandlers get the up, and its Button clicks when the up
// is over that receiver again. A down on no control belongs to the world. Each pointer (finger id)
// is routed on its own. The input service (platform/input) feeds this from real touches; the
// headless host goes through the same input path.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/controls/canvas.h"
#include "platform/runtime/handle.h"
#include "platform/runtime/math.h"
#include "platform/runtime/runtime.h"

namespace controls {

class Button;
class Image;
class PointerHandlers;

class Ui : public engine::Service {
 public:
  explicit Ui(engine::Runtime& runtime) : runtime_(runtime) {}

  // ---- screen ----
  engine::Vec2 screenSize() const { return screen_; }
  // Non-positive sizes are refused (the old size stays) so the mapping never divides by zero.
  void setScreenSize(float width, float height);
  // What the device keeps for itself along the top and bottom, in screen pixels (see SafeInsets).
  SafeInsets safeInsets() const { return insets_; }
  void setSafeInsets(SafeInsets insets) { insets_ = insets; }
  CanvasMapping mapping() const { return CanvasMapping::forScreen(screen_.x, screen_.y, insets_); }

  // ---- layout ----
  // Every object with a Rect active in the hierarchy under an enabled Canvas, in draw order
  // (the renderer draws the list from its start; the hit test takes the last match). Replaces
  // the contents of `out`, whose storage is reused: once it has grown to the screen's size, a
  // frame's list costs no allocation.
  void drawList(std::vector<engine::GameObject*>& out) const;
  // The topmost control that catches the pointer at this screen position, or null.
  engine::GameObject* hitTest(engine::Vec2 screenPos) const;
  // The screen position of a control's centre; empty when the object is null or has no Rect.
  std::optional<engine::Vec2> centreOf(const engine::GameObject* control) const;

  // ---- pointer ----
  // A pointer went down: routes it as above. Returns the receiver, or null when the pointer
  // belongs to the world.
  engine::GameObject* pointerDown(engine::Vec2 screenPos, int pointerId = 0);
  // The pointer came up: routes it to the receiver of its down. Returns true when that pointer
  // had gone down on a control (so the up is not the world's either).
  bool pointerUp(engine::Vec2 screenPos, int pointerId = 0);
  // The pointer was taken away (a cancelled touch): up actions run, but nothing is clicked.
  bool pointerCancel(int pointerId = 0);
  // The control that holds this pointer's down, or null.
  engine::GameObject* pressedBy(int pointerId = 0) const;

  // The input service reports where the primary pointer is (empty: no finger on the screen).
  void setPrimaryPointer(std::optional<engine::Vec2> screenPos) { primary_ = screenPos; }
  // True when the primary pointer is on the screen and over a control that catches it.
  bool isPointerOverControl() const;

  // ---- the screens' list ----
  // A canvas enabled and active joins the list, and leaves it when disabled or inactive. While on
  // it, it says when the make-up below it changed (`moved`: it, or a parent, went elsewhere in
  // the scene); the controls are then gathered again from the canvases, and only then.
  void enlist(Canvas& canvas);
  void discharge(Canvas& canvas);
  void canvasChanged(bool moved);
  // How many times the controls have been gathered from the canvases.
  std::uint64_t gatherings() const { return gatherings_; }

 private:
  // An object with a Rect under a canvas, with what decides whether it catches the pointer.
  struct Control {
    engine::GameObject* object;
    const Rect* rect;
    const Button* button;
    const PointerHandlers* handlers;
    const Image* image;
    bool catchesPointer() const;
  };
  // A canvas active in the hierarchy and its controls, controls_[first, first + count).
  struct Layer {
    const Canvas* canvas;
    std::size_t first, count;
  };
  static void collect(engine::GameObject& o, const engine::GameObject& canvasObject, std::vector<Control>& out);
  static void sortBySortOrder(std::vector<Layer>& layers);
  // Whether canvas a comes before canvas b in scene order (depth first, a parent first).
  bool sceneOrder(const Canvas& a, const Canvas& b) const;
  // Gathers the controls from the canvases again when the make-up below one has changed since.
  void refresh() const;
  // The layers, in draw order (sort orders are read now).
  const std::vector<Layer>& layersInDrawOrder() const;
  engine::GameObject* receiverOf(engine::GameObject* hit) const;
  bool release(int pointerId, std::optional<engine::Vec2> screenPos);

  engine::Runtime& runtime_;
  // The canvases' controls, gathered when their make-up last changed, so that drawing and hit
  // tests neither walk the tree nor look components up while the screens keep their make-up,
  // and allocate nothing.
  mutable std::vector<Canvas*> canvases_;  // in scene order once sorted
  mutable std::vector<Control> controls_;
  mutable std::vector<Layer> layers_;  // in scene order
  mutable std::vector<Layer> drawOrder_;
  mutable bool stale_ = true;     // the controls need gathering
  mutable bool unsorted_ = true;  // the canvases need their scene order
  mutable std::uint64_t gatherings_ = 0;
  // Scratch for sceneOrder: the two canvases' chains of parents.
  mutable std::vector<const engine::GameObject*> chainA_, chainB_;
  engine::Vec2 screen_{kReferenceWidth, kReferenceHeight};
  SafeInsets insets_;
  std::optional<engine::Vec2> primary_;
  std::unordered_map<int, engine::Ref<engine::GameObject>> pressed_;
};

}  // namespace controls
