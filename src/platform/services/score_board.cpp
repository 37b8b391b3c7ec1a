/*
 * Keeps submissions in a vector in arrival order and scans it for the best score; recording always
 * reports success and leaves the error text untouched.
 */
#include "platform/services/score_board.h"

#include <algorithm>

namespace services {

bool MemoryScoreBoard::record(const Submission& submission, std::string& /*error*/) {
  submissions_.push_back(submission);
  return true;
}

std::optional<std::int64_t> MemoryScoreBoard::best() const {
  // max_element returns the end iterator for an empty range, which must not be dereferenced.
  if (submissions_.empty()) return std::nullopt;
  return std::max_element(submissions_.begin(), submissions_.end(),
                          [](const Submission& a, const Submission& b) { return a.score < b.score; })
      ->score;
}

}  // namespace services
