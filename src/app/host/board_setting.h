#pragma once
// The online leaderboard's address as a launch names it (the page's "?board=" parameter) and
// keeps it for every later launch in the store's "board_address" setting.

#include <string>
#include <string_view>

#include "platform/prefs/store.h"

namespace app {

// Keeps `given` as the board's address: an http:// or https:// address is saved (as
// services::boardAddress writes it), an empty text forgets the saved one. Anything else, or a
// store that refuses the write, leaves the setting as it was; the return says why (empty: kept).
std::string keepBoardAddress(prefs::Store& store, std::string_view given);

}  // namespace app
