#include "platform/services/score_board.h"

#include <algorithm>

namespace services {

bool MemoryScoreBoard::record(const Submission& submission, std::string& /*error*/) {
  submissions_.push_back(submission);
  return true;
}

std::optional<std::int64_t> MemoryScoreBoard::best() const {
  if (submissions_.empty()) return std::nullopt;
  return std::ranges::max(submissions_, {}, &Submission::score).score;
}

}  // namespace services
