#pragma once
// Where screen controls sit. Every control is laid out in one portrait reference canvas of
// 1080×1920 pixels, origin at the bottom-left corner and y growing upward (the same convention
// as screen and touch positions). The reference canvas is scaled uniformly to fit the screen and
// centred, leaving bars at the sides or top and bottom when the aspect ratios differ. A control
// that belongs at the top or bottom edge (a counter, a thumb's button) says so with its Rect's
// edge: on a screen taller than the canvas it moves out of the bar to that edge of the screen,
// clear of what the device keeps for itself there (a notch, the home indicator).
//
//   GameObject* canvas = rt.createObject("canvasCamera");
//   canvas->addComponent<controls::Canvas>(10);                       // drawn above sortOrder < 10
//   GameObject* b = rt.createObject("btn_Shoot", canvas);
//   b->addComponent<controls::Rect>(engine::Vec2{540, 300}, engine::Vec2{400, 160});
//
// CanvasMapping is the one reference→screen conversion: hit testing and drawing both use it.

#include <cstdint>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

namespace controls {

inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;

// An axis-aligned rectangle in screen pixels (y upward).
struct ScreenRect {
  engine::Vec2 min;
  engine::Vec2 max;
  // Edges count as inside, so a point on the border of two controls hits one of them.
  bool contains(engine::Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  engine::Vec2 centre() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  engine::Vec2 size() const { return max - min; }
};

// The screen edge a control keeps to. None: its place in the centred canvas. Top or Bottom: it
// keeps its distance from that edge of the canvas to that edge of the screen's safe area. Both:
// its top and bottom edges do so each (a panel that covers the screen below the counters).
enum class Edge : std::uint8_t { None, Top, Bottom, Both };

// Screen pixels along the top and bottom that the device keeps for itself (a notch, rounded
// corners, the home indicator); 0 where the window knows of none.
struct SafeInsets {
  float top = 0;
  float bottom = 0;
};

// The letterbox fit of the reference canvas on a screen: scale = min(w/1080, h/1920), centred.
struct CanvasMapping {
  float scale = 1;
  engine::Vec2 offset;  // screen position of the reference canvas's origin
  // How far a control kept to the top moves up, and one kept to the bottom moves down, in screen
  // pixels: the bar beside the canvas less the inset (below 0 when the inset is the deeper).
  float topShift = 0;
  float bottomShift = 0;

  // The fit for a screen of w×h pixels; a degenerate size (0 or negative) maps everything to 0.
  // Insets that are not a number or below 0 count as 0, and none takes more than a quarter of
  // the screen.
  static CanvasMapping forScreen(float screenWidth, float screenHeight, SafeInsets insets = {});
  // Reference-canvas pixels to screen pixels.
  engine::Vec2 toScreen(engine::Vec2 reference) const { return offset + reference * scale; }
  // Screen pixels back to reference-canvas pixels (the inverse of toScreen).
  engine::Vec2 toReference(engine::Vec2 screen) const;
  // A rectangle given by its centre and size in the reference canvas, on the screen, moved or
  // stretched to the edge it keeps to.
  ScreenRect toScreen(engine::Vec2 referenceCentre, engine::Vec2 referenceSize, Edge edge = Edge::None) const;
};

// Marks the root of a group of controls. Controls belong to their nearest Canvas above them;
// a canvas with a higher sortOrder is drawn (and hit) above one with a lower; equal orders go by
// scene order. A disabled canvas hides its controls from hit testing.
//
// While enabled and active, a canvas is on the screens' list (controls::Ui) and tells it of every
// change of make-up below it, so that the list is gathered again for those changes only.
class Canvas : public engine::Behaviour, public engine::StructureWatch {
 public:
  explicit Canvas(int order = 0) : sortOrder(order) {}
  int sortOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  void structureChanged(bool moved) override;
};

// The place of one control: its centre in the reference canvas and its size in reference pixels.
// The position is absolute in the canvas (not relative to the parent control). The objects'
// transforms move it on from there, so that tweens animate controls as they do any object: each
// one's local position (x, y, in reference pixels) shifts it and all below it, and its local
// scale grows it and all below it about its own centre. Left at rest, they change nothing.
class Rect : public engine::Component {
 public:
  explicit Rect(engine::Vec2 centre = {}, engine::Vec2 extent = {100, 100})
      : anchoredPosition(centre), size(extent) {}

  engine::Vec2 anchoredPosition;
  engine::Vec2 size;
  // The screen edge this control keeps to. A control below one kept to the top or bottom goes
  // with it; what lies on a stretched one (Both) keeps its own place.
  Edge edge = Edge::None;

  // Where the control is drawn and hit, in the reference canvas, once the transforms of its
  // object and of every object above it up to its canvas have moved it.
  struct Placed {
    engine::Vec2 centre, size;
    Edge edge = Edge::None;  // its own, or the one it goes with
  };
  Placed placed() const;
  // The control's rectangle on a screen of w×h pixels (through CanvasMapping::forScreen).
  ScreenRect screenRect(float screenWidth, float screenHeight) const;
  ScreenRect screenRect(const CanvasMapping& mapping) const;
};

}  // namespace controls
