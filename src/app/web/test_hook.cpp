// The tests' page's hook into the game (test/skyfling.js; web/page.js loads it for ?test pages):
// the host's script lines, whether a recorded run is shown, and a timing of the draws. A player's
// page is built without it, and so without the script reader.

#include <emscripten/emscripten.h>

#include <string>

#include "app/web/page_game.h"
#include "app/web/web_game.h"

// One line of the host's script language; what it printed, in memory that stays valid until the
// next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyfling_run(const char* line) {
  static std::string printed;
  app::WebGame* game = app::pageGame();
  printed = game ? game->run(line) : std::string("error: the game is not running\n");
  return printed.c_str();
}

// 1 while a recorded run is shown in place of play.
extern "C" EMSCRIPTEN_KEEPALIVE int skyfling_watching() {
  app::WebGame* game = app::pageGame();
  return game && game->watching() ? 1 : 0;
}

// The page's benchmark hook: n draws of the current frame, their milliseconds in all.
extern "C" EMSCRIPTEN_KEEPALIVE double skyfling_time_draws(int n) {
  app::WebGame* game = app::pageGame();
  return game ? game->timeDraws(n) : -1;
}

// The tests' runs hold script lines, and the page shows their records too.
replay::ScriptLines app::pageScriptLines() { return replay::runRecordedLine; }
