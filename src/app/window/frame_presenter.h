#pragma once
// Shows each frame as the runtime finishes it (the frame loop's render step), so a scripted run
// is seen in the window as it plays. Interactive play draws from its own loop instead.

#include <functional>
#include <utility>

#include "platform/runtime/runtime.h"

namespace app {

class FramePresenter : public engine::Service {
 public:
  explicit FramePresenter(engine::Runtime&) {}
  // What to run at each render step; empty does nothing.
  void setPresent(std::function<void()> present) { present_ = std::move(present); }
  void render() override {
    if (present_) present_();
  }

 private:
  std::function<void()> present_;
};

}  // namespace app
