// skyfling.js / skyfling.wasm: the game of the web page (web/index.html). The page loads the
// saved progress first (web/prefs.js), then this; it draws on the page's canvas and plays on the
// browser's animation frames until the page is closed.
//
// A page opened with ?test moves game time only through skyfling_run (its tests drive it by
// frames, with real touch events); Module.skyflingTestPage tells the program so.

#include <emscripten/emscripten.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/web/web_game.h"

namespace {

std::unique_ptr<app::WebGame> gGame;

EM_JS(int, skyfling_is_test_page, (), { return Module.skyflingTestPage ? 1 : 0; });

// The page shows why the game cannot start (index.html's message box).
EM_JS(void, skyfling_show_failure, (const char* text), {
  if (Module.skyflingFailed) Module.skyflingFailed(UTF8ToString(text));
});

EM_JS(void, skyfling_started, (), {
  if (Module.skyflingStarted) Module.skyflingStarted();
});

EM_BOOL onAnimationFrame(double nowMs, void*) {
  gGame->animationFrame(nowMs);
  return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  gGame->setHidden(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace

// The page's test hook: one line of the host's script language; what it printed, in memory that
// stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* skyfling_run(const char* line) {
  static std::string printed;
  printed = gGame ? gGame->run(line) : std::string("error: the game is not running\n");
  return printed.c_str();
}

// The page's benchmark hook: n draws of the current frame, their milliseconds in all.
extern "C" EMSCRIPTEN_KEEPALIVE double skyfling_time_draws(int n) { return gGame ? gGame->timeDraws(n) : -1; }

int main() {
  app::WebGame::Options options;
  options.realTime = !skyfling_is_test_page();
  std::string error;
  gGame = app::WebGame::open(options, error);
  if (!gGame) {
    skyfling_show_failure(error.c_str());
    return 1;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
  emscripten_request_animation_frame_loop(onAnimationFrame, nullptr);
  skyfling_started();
  // The game lives on in the animation frames after main returns.
  emscripten_exit_with_live_runtime();
}
