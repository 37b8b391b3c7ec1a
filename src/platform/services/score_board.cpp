/*
 * Keeps scores in memory in order of arrival, trimmed after each new one to those among the best
 * or the last.
 */
#include "platform/services/score_board.h"

#include <algorithm>

namespace services {

bool MemoryScoreBoard::record(const Submission& submission, std::string& /*error*/) {
  submissions_.push_back(submission);
  // The places of the best, the higher score first and the earlier of two alike; then the last.
  std::vector<std::size_t> places(submissions_.size());
  for (std::size_t i = 0; i < places.size(); ++i) places[i] = i;
  // Sorts indices, not submissions, so arrival order survives; stability puts the earlier of two
  // equal scores first.
  std::stable_sort(places.begin(), places.end(),
                   [&](std::size_t a, std::size_t b) { return submissions_[a].score > submissions_[b].score; });
  std::vector<bool> kept(submissions_.size(), false);
  for (std::size_t i = 0; i < places.size() && i < kKeptBest; ++i) kept[places[i]] = true;
  // With 150 submissions this starts at 50; with 100 or fewer at 0, as the unsigned subtraction
  // would wrap.
  for (std::size_t i = submissions_.size() > kKeptLast ? submissions_.size() - kKeptLast : 0; i < kept.size(); ++i)
    kept[i] = true;
  std::vector<Submission> left;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (kept[i]) left.push_back(submissions_[i]);
  submissions_.swap(left);
  return true;
}

std::optional<std::int64_t> MemoryScoreBoard::best() const {
  // max_element would return end() here, which must not be dereferenced.
  if (submissions_.empty()) return std::nullopt;
  return std::max_element(submissions_.begin(), submissions_.end(),
                          [](const Submission& a, const Submission& b) { return a.score < b.score; })
      ->score;
}

}  // namespace services
