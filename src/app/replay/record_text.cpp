#include "app/replay/record_text.h"

namespace replay {
namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(char c) {
  std::size_t at = kDigits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

std::string recordToText(std::span<const std::uint8_t> record) {
  std::string text;
  text.reserve((record.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < record.size(); i += 3) {
    std::uint32_t group = std::uint32_t{record[i]} << 16;
    if (i + 1 < record.size()) group |= std::uint32_t{record[i + 1]} << 8;
    if (i + 2 < record.size()) group |= record[i + 2];
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += i + 1 < record.size() ? kDigits[(group >> 6) & 63] : '=';
    text += i + 2 < record.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> recordFromText(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    const int padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    if (padding == 1 && text[i + 2] == '=') return std::nullopt;  // "x=y=" is no padding
    std::uint32_t group = 0;
    for (int k = 0; k < 4 - padding; ++k) {
      int v = valueOf(text[i + static_cast<std::size_t>(k)]);
      if (v < 0) return std::nullopt;
      group |= static_cast<std::uint32_t>(v) << (18 - 6 * k);
    }
    bytes.push_back(static_cast<std::uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<std::uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<std::uint8_t>(group));
  }
  return bytes;
}

}  // namespace replay
