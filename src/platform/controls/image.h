#pragma once
// A coloured picture on a control, optionally drawn only in part (a bar's fill).
// Disabling the behaviour hides it and takes it out of hit testing.

#include <functional>
#include <string>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace controls {

// How a partial fill is drawn; None draws the whole picture whatever the fill amount.
enum class FillMethod { None, Horizontal, Vertical };

class Image : public engine::Behaviour {
 public:
  explicit Image(engine::Color tint = engine::Color::white()) : color(tint) {}

  engine::Color color;
  std::string sprite;  // name of the picture; empty draws a plain rectangle of `color`
  FillMethod fillMethod = FillMethod::None;
  // True: the image catches pointers (a touch on it does not reach the world). Turn it off for
  // decoration that lies over play.
  bool raycastTarget = true;

  float fillAmount() const { return fillAmount_; }
  // Stores the value clamped to 0..1 (NaN counts as 0), so readers never see a bar overflow.
  void setFillAmount(float value);
  // Called with the stored value after every setFillAmount, so a value that mirrors the bar
  // (the launch multiplier of a shoot bar) never lags it.
  std::function<void(float)> onFillChanged;

 private:
  float fillAmount_ = 1;
};

}  // namespace controls
