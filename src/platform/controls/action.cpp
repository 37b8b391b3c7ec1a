/*
 * Stores listeners and calls them in turn.
 */
#include "platform/controls/action.h"

#include <utility>

namespace controls {

void Action::addListener(Listener listener) {
  // Calling an empty std::function throws, so invoke() relies on none being stored.
  if (listener) listeners_.push_back(std::move(listener));
}

void Action::invoke() const {
  const std::vector<Listener> snapshot = listeners_;
  for (const auto& listener : snapshot) listener();
}

}  // namespace controls
