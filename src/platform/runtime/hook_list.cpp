#include "platform/runtime/hook_list.h"

#include <algorithm>

namespace engine {

std::size_t HookList::indexOf(int order, long sequence) const {
  auto at = std::lower_bound(places_.begin(), places_.end(), Place{order, sequence}, [](const Place& a, const Place& b) {
    return runsBefore(a.order, a.sequence, b.order, b.sequence);
  });
  return static_cast<std::size_t>(at - places_.begin());
}

void HookList::add(Behaviour* b, int order, long sequence) {
  std::size_t i = indexOf(order, sequence);
  if (i < places_.size() && places_[i].order == order && places_[i].sequence == sequence) {
    members_[i] = b;  // back in the gap it left since the last walk
    --gaps_;
    return;
  }
  places_.insert(places_.begin() + static_cast<std::ptrdiff_t>(i), {order, sequence});
  members_.insert(members_.begin() + static_cast<std::ptrdiff_t>(i), b);
}

void HookList::remove(const Behaviour* b, int order, long sequence) {
  std::size_t i = indexOf(order, sequence);
  if (i == places_.size() || members_[i] != b) return;
  members_[i] = nullptr;
  ++gaps_;
}

void HookList::copyTo(std::vector<Behaviour*>& out) {
  if (gaps_ > 0) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < members_.size(); ++i) {
      if (!members_[i]) continue;
      places_[kept] = places_[i];
      members_[kept++] = members_[i];
    }
    places_.resize(kept);
    members_.resize(kept);
    gaps_ = 0;
  }
  // Room for as many as the list has room for: the buffer grows only on the frame the list does.
  if (out.capacity() < members_.capacity()) out.reserve(members_.capacity());
  out.assign(members_.begin(), members_.end());
}

}  // namespace engine
