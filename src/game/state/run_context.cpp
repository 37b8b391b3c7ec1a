/*
 * Reports empty seats by throwing std::logic_error; check() gathers every empty seat's name before
 * it throws.
 */
#include "game/state/run_context.h"

#include <stdexcept>

void RunContext::missing(const std::string& what) {
  throw std::logic_error("an empty seat in the run context: " + what);
}

void RunContext::check() const {
  std::string empty;
  // A generic lambda, since each Seat<Part> is a distinct type.
  auto look = [&empty](const auto& seat) {
    if (!seat.taken()) empty += (empty.empty() ? "" : ", ") + std::string(seat.what());
  };
  look(flow_);
  look(flags_);
  look(control_);
  look(arm_);
  look(launcher_);
  if (!empty.empty()) missing(empty);
}
