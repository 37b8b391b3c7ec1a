#include "platform/runtime/hook_list.h"

#include <algorithm>

namespace engine {

std::vector<HookList::Entry>::iterator HookList::placeOf(int order, long sequence) {
  return std::lower_bound(entries_.begin(), entries_.end(), Entry{order, sequence, nullptr},
                          [](const Entry& a, const Entry& b) {
                            return runsBefore(a.order, a.sequence, b.order, b.sequence);
                          });
}

void HookList::add(Behaviour* b, int order, long sequence) {
  auto at = placeOf(order, sequence);
  if (at != entries_.end() && at->order == order && at->sequence == sequence) {
    at->behaviour = b;  // back in the gap it left since the last walk
    --gaps_;
    return;
  }
  entries_.insert(at, {order, sequence, b});
}

void HookList::remove(const Behaviour* b, int order, long sequence) {
  auto at = placeOf(order, sequence);
  if (at == entries_.end() || at->behaviour != b) return;
  at->behaviour = nullptr;
  ++gaps_;
}

void HookList::copyTo(std::vector<Behaviour*>& out) {
  if (gaps_ > 0) {
    std::erase_if(entries_, [](const Entry& e) { return e.behaviour == nullptr; });
    gaps_ = 0;
  }
  if (out.capacity() < entries_.capacity()) out.reserve(entries_.capacity());
  out.clear();
  for (const Entry& e : entries_) out.push_back(e.behaviour);
}

}  // namespace engine
