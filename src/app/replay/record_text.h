#pragma once
// A run's record as text (standard base64, padded: the leaderboard protocol's), for where only
// text goes: a saved value, a JSON field.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace replay {

std::string recordToText(std::span<const std::uint8_t> record);
// The bytes of the text; empty when it is not padded base64 (any other character, a wrong length,
// bits past the last byte).
std::optional<std::vector<std::uint8_t>> recordFromText(std::string_view text);

}  // namespace replay
