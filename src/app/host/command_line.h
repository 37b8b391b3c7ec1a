#pragma once
// What the two entry points (the window and the headless host) read from a command line alike.

#include <charconv>
#include <string_view>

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

}  // namespace app
