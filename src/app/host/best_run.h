#pragma once
// The player's best run, kept in the save as its record's text under "best_run", so that the
// main menu can offer to show it (RunWatch). A run lost or completed farther than the kept one
// takes its place. A kept record that does not read, or that another version of the game made
// (it would replay elsewhere), is not offered, and the next run scored takes its place.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/replay/run_record.h"
#include "game/progress/run_watch.h"
#include "platform/prefs/store.h"

namespace app {

class BestRun final : public RunWatch {
 public:
  static constexpr const char* kKey = "best_run";

  explicit BestRun(prefs::Store& store);
  // A run was lost or completed with this record.
  void scored(const std::vector<std::uint8_t>& record, const replay::RunClaims& claims);

  bool hasBest() const override { return bestDistance_.has_value(); }
  void watchBest() override;
  void watch(std::vector<std::uint8_t> record) override { request_ = std::move(record); }
  // The record the game last asked to be shown, once.
  std::optional<std::vector<std::uint8_t>> takeRequest() { return std::exchange(request_, std::nullopt); }

 private:
  // The kept record, when it is one of this version.
  std::optional<std::vector<std::uint8_t>> kept() const;

  prefs::Store& store_;
  std::optional<std::int32_t> bestDistance_;
  std::optional<std::vector<std::uint8_t>> request_;
};

}  // namespace app
