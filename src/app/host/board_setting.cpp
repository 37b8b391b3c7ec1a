#include "app/host/board_setting.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/services/online_board.h"

namespace app {
namespace {

// The text as a JSON string, so that a byte no console shows (a NUL from "%00") is named too.
std::string quoted(std::string_view text) {
  return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string keepBoardAddress(prefs::Store& store, std::string_view given) {
  using Keys = services::OnlineBoardKeys;
  if (given.empty()) {
    if (!store.deleteKey(Keys::kAddress)) return "the leaderboard address cannot be forgotten: " + store.lastError();
    return {};
  }
  const std::optional<std::string> address = services::boardAddress(given);
  if (!address) return "the leaderboard address " + quoted(given) + " is not a usable http:// or https:// address; it is not kept";
  if (!store.setString(Keys::kAddress, *address))
    return "the leaderboard address cannot be saved: " + store.lastError();
  return {};
}

}  // namespace app
