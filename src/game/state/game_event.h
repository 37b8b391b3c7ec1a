#pragma once
// An event that behaviours subscribe to and leave again: the calendar's claim and
// initialisation events. Handlers run in the order they were added, over a copy of the list, so
// a handler may subscribe or unsubscribe anyone (itself included) while the event runs.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class GameEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Adds a handler; the id (never 0) removes it again.
  Id add(Handler handler) {
    Id id = nextId_++;
    handlers_.emplace_back(id, std::move(handler));
    return id;
  }
  // Removes the handler of this id; 0 or an unknown id is ignored.
  void remove(Id id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
  }
  // Runs every handler present when the call began and still subscribed when its turn comes.
  void invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& [id, handler] : snapshot)
      if (subscribed(id)) handler(args...);
  }
  std::size_t handlerCount() const { return handlers_.size(); }

 private:
  bool subscribed(Id id) const {
    return std::any_of(handlers_.begin(), handlers_.end(), [id](const auto& h) { return h.first == id; });
  }
  Id nextId_ = 1;
  std::vector<std::pair<Id, Handler>> handlers_;
};
