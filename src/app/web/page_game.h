#pragma once
// The page's one game, which the page's main opens (page_main.cpp) and its test hook drives
// (test_hook.cpp).

namespace app {

class WebGame;

// Null before the game has opened, and for good when it could not.
WebGame* pageGame();

}  // namespace app
