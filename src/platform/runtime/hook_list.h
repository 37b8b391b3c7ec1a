#pragma once
// The behaviours that run one per-frame hook, in run order: by execution order, then creation
// order. A behaviour that leaves leaves a gap, found by a binary search on its place, instead of
// closing the list over it: taking down a whole scene costs a search per behaviour, not a pass
// over the list. The gaps close at the next walk, which copies the list anyway.

#include <cstddef>
#include <vector>

namespace engine {

class Behaviour;

class HookList {
 public:
  // The run order of hooks (and of Start) between two behaviours' places.
  static bool runsBefore(int orderA, long sequenceA, int orderB, long sequenceB) {
    return orderA != orderB ? orderA < orderB : sequenceA < sequenceB;
  }

  // A behaviour's place (order, sequence) is fixed for its lifetime and no other shares it.
  void add(Behaviour* b, int order, long sequence);
  void remove(const Behaviour* b, int order, long sequence);
  // The members in run order, into `out`; its room grows only with the list's.
  void copyTo(std::vector<Behaviour*>& out);

 private:
  struct Place {
    int order;
    long sequence;
  };
  // Where the place is, or would go.
  std::size_t indexOf(int order, long sequence) const;

  // Side by side: the walk copies the members in one block.
  std::vector<Place> places_;
  std::vector<Behaviour*> members_;  // null: a gap
  std::size_t gaps_ = 0;
};

}  // namespace engine
