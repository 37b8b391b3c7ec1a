#include "game/state/run_context.h"

#include <stdexcept>

void RunContext::missing(const std::string& what) {
  throw std::logic_error("an empty seat in the run context: " + what);
}

void RunContext::check() const {
  std::string empty;
  for (const auto* seat : {&flow_})
    if (!seat->taken()) empty += (empty.empty() ? "" : ", ") + std::string(seat->what());
  if (!empty.empty()) missing(empty);
}
