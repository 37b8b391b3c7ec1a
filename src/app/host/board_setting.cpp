/*
 * Turns a launch's address text into a stored setting: empty text deletes the key, text that
 * services::boardAddress accepts is saved in the form it returns, and a failure comes back as a
 * message.
 */
#include "app/host/board_setting.h"

#include <optional>

#include "platform/services/online_board.h"

namespace app {

std::string keepBoardAddress(prefs::Store& store, std::string_view given) {
  using Keys = services::OnlineBoardKeys;
  if (given.empty()) {
    if (!store.deleteKey(Keys::kAddress)) return "the leaderboard address cannot be forgotten: " + store.lastError();
    return {};
  }
  const std::optional<std::string> address = services::boardAddress(given);
  if (!address) return "the leaderboard address is not an http:// or https:// address; it is not kept";
  if (!store.setString(Keys::kAddress, *address))
    return "the leaderboard address cannot be saved: " + store.lastError();
  return {};
}

}  // namespace app
