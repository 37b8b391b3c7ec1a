#pragma once
// The debug log: the lines since the last take are kept (tests and the headless host read them;
// the newest kKeptLines at least, so a long game that never asks keeps no more than twice that)
// and, when asked, echoed to stderr.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  static constexpr std::size_t kKeptLines = 1024;

  void info(std::string_view text) { add(LogLevel::Info, text); }
  void warning(std::string_view text) { add(LogLevel::Warning, text); }
  void error(std::string_view text) { add(LogLevel::Error, text); }
  void add(LogLevel level, std::string_view text);
  // Lines since the last call; the log forgets them.
  std::vector<LogLine> take();
  // Every line kept since the last take, without forgetting them.
  const std::vector<LogLine>& lines() const { return lines_; }
  bool contains(std::string_view text) const;
  void setEcho(bool toStderr) { echo_ = toStderr; }

 private:
  std::vector<LogLine> lines_;
  bool echo_ = false;
};

}  // namespace engine
