#pragma once
// What the game's store promised while it was recorded: the values it held after each write it
// took, and the moments a save or a transaction returned, after which a power cut may not take
// those values back (store.h). A write the store took but did not yet make durable may be lost
// to a power cut, never torn: a cut leaves one of the states the store went through.

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/store.h"
#include "recording_vfs.h"

namespace power_cut {

using Values = std::map<std::string, prefs::Value>;

struct PromiseLog {
  struct State {
    std::size_t started = 0;  // the disk's op count when the write that made it began
    Values values;
  };
  // states[0] is the empty store the record starts from; states[k] follows the k-th write taken.
  std::vector<State> states{State{}};
  // For each save or transaction that returned true: the disk's op count then, and the state it
  // made durable.
  struct Promise {
    std::size_t op = 0;
    std::size_t state = 0;
  };
  std::vector<Promise> promises;

  // The states a cut after the first `cut` ops may leave: from the last one promised before it
  // to the last one whose write had begun.
  std::size_t durableAt(std::size_t cut) const;
  std::size_t begunBy(std::size_t cut) const;
};

// The store a launch plays on: `inner` (the real file store), with every write it takes and
// every durability it promises written to `log`, timed by the disk's record.
std::unique_ptr<prefs::Store> promising(std::unique_ptr<prefs::Store> inner, PromiseLog& log,
                                        const RecordingVfs& disk);

}  // namespace power_cut
