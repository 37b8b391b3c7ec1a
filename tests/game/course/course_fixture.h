#pragma once
// A bare runtime for course objects: objects built by hand, frames of a fixed length.

#include <string>

#include "game/state/run_context.h"
#include "game/state/run_flags.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace course_test {

// The run's flags with no run controller around them, for course objects that only read them.
struct Flags : engine::Behaviour, RunFlags {
  explicit Flags(RunContext& run) { run.seat(static_cast<RunFlags&>(*this), *this); }
};

// 50 frames a second, so frame counts read as hundredths of seconds times two.
inline constexpr float kFrame = 0.02f;

struct Fixture {
  explicit Fixture(std::uint32_t seed = 1) : rt(seed) {}

  engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr, engine::Vec3 local = {}) {
    engine::GameObject* o = rt.createObject(name, parent);
    o->transform().setLocalPosition(local);
    return o;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.frame(kFrame);
  }
  void seconds(float s) { frames(static_cast<int>(s / kFrame + 0.5f)); }
  // The run's flags, seated on an object of their own the first time they are asked for.
  RunFlags& flags() {
    if (!flags_) flags_ = rt.createObject("RunFlags")->addComponent<Flags>(context);
    return *flags_;
  }

  // The run handed to the behaviours that need one; it outlives the runtime's objects.
  RunContext context;
  engine::Runtime rt;

 private:
  Flags* flags_ = nullptr;
};

}  // namespace course_test
