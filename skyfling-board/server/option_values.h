#pragma once
// The values the board's programs take on their command lines, read the same way by each.

#include <charconv>
#include <string>
#include <string_view>

namespace board {

// A whole number in lo..hi, and nothing else.
inline bool wholeNumber(std::string_view text, int lo, int hi, int& out) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size() && out >= lo && out <= hi;
}

// HOST:PORT, the host not empty.
inline bool redisAddress(std::string_view text, std::string& host, int& port) {
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos || colon == 0 || !wholeNumber(text.substr(colon + 1), 1, 65535, port))
    return false;
  host = text.substr(0, colon);
  return true;
}

}  // namespace board
