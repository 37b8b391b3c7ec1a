#pragma once
// The page's one game, which the page's main opens (page_main.cpp) and its test hook drives
// (test_hook.cpp).

#include "app/replay/run_playback.h"

namespace app {

class WebGame;

// Null before the game has opened, and for good when it could not.
WebGame* pageGame();

// How the script lines of a record shown on this page run: through the host's script reader on
// the tests' page, whose hook brings the reader along (test_hook.cpp); a player's page has none
// (player_page.cpp) and refuses them, as no player's run holds any.
replay::ScriptLines pageScriptLines();

}  // namespace app
