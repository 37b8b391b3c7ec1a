#pragma once
// What the two entry points (the window and the headless host) read from a command line alike.

#include <charconv>
#include <set>
#include <string>
#include <string_view>

#include "platform/services/online_board.h"

namespace app {

// The longest a script or a screenshot may ask the game to run: one hour of 60 frames a
// second. A typo must not hang the host for days.
inline constexpr long long kMaxFrames = 60LL * 60 * 60;

// The number that is the whole of `text`; false (out unchanged) for anything else.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// "WxH" with both sides from 1 to 16384 pixels.
inline bool parseSize(std::string_view text, int& w, int& h) {
  constexpr int kLargest = 16384;
  std::size_t x = text.find('x');
  return x != std::string_view::npos && parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) &&
         w > 0 && h > 0 && w <= kLargest && h <= kLargest;
}

// A path option's value: an empty one (a launcher's unset variable) would quietly mean the
// default, so it is refused.
inline bool isPath(std::string_view text) { return !text.empty(); }

// A leaderboard address the game can use; an empty one means none.
inline bool isBoardAddress(std::string_view text) { return text.empty() || services::boardAddress(text).has_value(); }

// The one line that says what is wrong with an option.
inline std::string badValue(std::string_view option, std::string_view value) {
  return "bad value for " + std::string(option) + ": " + (value.empty() ? std::string("an empty text") : std::string(value));
}
inline std::string needsValue(std::string_view option) { return std::string(option) + " needs a value"; }

// The options met so far: one given twice is refused, rather than the last one quietly winning.
class SeenOptions {
 public:
  // False, with `error` set, for an option met before.
  bool first(std::string_view option, std::string& error) {
    if (seen_.insert(std::string(option)).second) return true;
    error = std::string(option) + " is given twice";
    return false;
  }

 private:
  std::set<std::string, std::less<>> seen_;
};

}  // namespace app
