#include "app/replay/record_text.h"

#include "board_protocol.h"

namespace replay {

// The same text a leaderboard takes a record in, read as strictly.
std::string recordToText(std::span<const std::uint8_t> record) { return board_protocol::encodeBase64(record); }

std::optional<std::vector<std::uint8_t>> recordFromText(std::string_view text) {
  return board_protocol::decodeBase64(text);
}

}  // namespace replay
