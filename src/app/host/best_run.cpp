/*
 * Decodes the stored text afresh whenever the best run's record is wanted, and holds only its
 * distance in memory to measure new runs against.
 */
#include "app/host/best_run.h"

#include <variant>

#include "app/replay/game_version.h"
#include "app/replay/record_text.h"

namespace app {

BestRun::BestRun(prefs::Store& store) : store_(store) {
  if (!kept()) return;
  auto header = replay::readRunHeader(*kept());
  // std::get finds a header here because kept() returns only records whose header reads.
  bestDistance_ = std::get<replay::RunHeader>(header).claims.distance;
}

std::optional<std::vector<std::uint8_t>> BestRun::kept() const {
  std::optional<std::vector<std::uint8_t>> record = replay::recordFromText(store_.getString(kKey));
  if (!record || record->empty()) return std::nullopt;
  auto header = replay::readRunHeader(*record);
  const auto* h = std::get_if<replay::RunHeader>(&header);
  if (!h || h->version != replay::gameVersion()) return std::nullopt;
  return record;
}

void BestRun::scored(const std::vector<std::uint8_t>& record, const replay::RunClaims& claims) {
  if (bestDistance_ && claims.distance <= *bestDistance_) return;
  // The mark moves only with a successful write: with 120 kept, a run of 121 that the store
  // refuses leaves 120 to beat.
  if (store_.setString(kKey, replay::recordToText(record))) bestDistance_ = claims.distance;
}

void BestRun::watchBest() {
  if (std::optional<std::vector<std::uint8_t>> record = kept()) request_ = std::move(*record);
}

}  // namespace app
