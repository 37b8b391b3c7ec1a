/*
 * Wraps a store so that each write it accepts adds a full snapshot of the values to the log, and
 * each successful save or transaction adds a promise pointing at the newest snapshot. Both are
 * stamped with the disk's op count, which lets a cut position be turned into a range of states.
 * Snapshots build on the log's last state, not on what the inner store reads, so the two must
 * start out equal.
 */
#include "promise_log.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace power_cut {
namespace {

class PromisingStore final : public prefs::Store {
 public:
  PromisingStore(std::unique_ptr<prefs::Store> inner, PromiseLog& log, const RecordingVfs& disk)
      : inner_(std::move(inner)), log_(log), disk_(disk) {}

  std::optional<prefs::Value> read(std::string_view key) const override { return inner_->read(key); }
  bool setInt(std::string_view key, int value) override {
    return taken([&] { return inner_->setInt(key, value); }, prefs::Transaction().setInt(key, value));
  }
  bool setString(std::string_view key, std::string_view value) override {
    return taken([&] { return inner_->setString(key, value); }, prefs::Transaction().setString(key, value));
  }
  bool deleteKey(std::string_view key) override {
    return taken([&] { return inner_->deleteKey(key); }, prefs::Transaction().deleteKey(key));
  }
  bool commit(const prefs::Transaction& changes) override {
    // The state is logged before the promise, so the promise points at this transaction's own
    // result.
    return promised(taken([&] { return inner_->commit(changes); }, changes));
  }
  bool save() override { return promised(inner_->save()); }
  const std::string& lastError() const override { return inner_->lastError(); }

 private:
  template <class Write>
  bool taken(Write write, const prefs::Transaction& changes) {
    // Taken before the write, because a cut among the write's own ops may already leave the new
    // state.
    const std::size_t started = disk_.now();
    if (!write()) return false;
    PromiseLog::State next{started, log_.states.back().values};
    for (const prefs::Transaction::Change& change : changes.changes()) {
      if (change.value)
        next.values.insert_or_assign(change.key, *change.value);
      else
        next.values.erase(change.key);
    }
    log_.states.push_back(std::move(next));
    return true;
  }
  bool promised(bool done) {
    if (done) log_.promises.push_back({disk_.now(), log_.states.size() - 1});
    return done;
  }

  std::unique_ptr<prefs::Store> inner_;
  PromiseLog& log_;
  const RecordingVfs& disk_;
};

}  // namespace

// With promises at op 5 for state 1 and op 12 for state 3, a cut at 11 gives 1 and a cut at 12
// gives 3.
std::size_t PromiseLog::durableAt(std::size_t cut) const {
  std::size_t state = 0;
  for (const Promise& p : promises)
    if (p.op <= cut) state = std::max(state, p.state);
  return state;
}

// The comparison is strict: a write begun at count 12 has its first op in 13th place, so a cut
// after 12 ops holds none of it.
std::size_t PromiseLog::begunBy(std::size_t cut) const {
  std::size_t last = 0;
  for (std::size_t k = 1; k < states.size() && states[k].started < cut; ++k) last = k;
  return last;
}

std::unique_ptr<prefs::Store> promising(std::unique_ptr<prefs::Store> inner, PromiseLog& log,
                                        const RecordingVfs& disk) {
  return std::make_unique<PromisingStore>(std::move(inner), log, disk);
}

}  // namespace power_cut
