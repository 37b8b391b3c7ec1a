#pragma once
// A list of actions run together: a button's click, a pointer's press or release.
//
//   button->onClick.addListener([this] { OnRestart(true); });

#include <cstddef>
#include <functional>
#include <vector>

namespace controls {

class Action {
 public:
  using Listener = std::function<void()>;

  // Appends a listener; listeners run in the order they were added.
  void addListener(Listener listener);
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }
  // Runs every listener over a copy of the list, so a listener may add or clear listeners
  // (they take effect from the next invoke).
  void invoke() const;

 private:
  std::vector<Listener> listeners_;
};

}  // namespace controls
