// What a player's page has in place of the tests' hook (test_hook.cpp): no script reader, so the
// script lines of a record shown here are refused.

#include "app/web/page_game.h"

replay::ScriptLines app::pageScriptLines() { return nullptr; }
