/*
 * Keeps log lines in memory until they are taken, echoing them to stderr on request.
 */
#include "platform/runtime/log.h"

#include <cstdio>

namespace engine {

void Log::add(LogLevel level, std::string_view text) {
  // At 2048 lines the oldest 1024 go in one erase, so most adds move nothing.
  if (lines_.size() >= 2 * kKeptLines) lines_.erase(lines_.begin(), lines_.end() - kKeptLines);
  lines_.push_back({level, std::string(text)});
  if (echo_) {
    const char* prefix = level == LogLevel::Info ? "" : level == LogLevel::Warning ? "warning: " : "error: ";
    // The view may lack a terminating zero, so its length is passed.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
}

std::vector<LogLine> Log::take() {
  std::vector<LogLine> out;
  out.swap(lines_);
  return out;
}

bool Log::contains(std::string_view text) const {
  for (auto& l : lines_)
    if (l.text == text) return true;
  return false;
}

}  // namespace engine
