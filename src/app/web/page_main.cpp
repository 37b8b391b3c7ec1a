// skyfling.js / skyfling.wasm: the game of the web page (web/index.html). The page loads the
// saved progress first (web/prefs.js), then this; it draws on the page's canvas and plays on the
// browser's animation frames until the page is closed.
//
// The tests' page (?test) loads the same game with its test hook beside it (test_hook.cpp): a
// page opened with ?test moves game time only through the hook's script lines, and
// Module.skyflingTestPage tells the program so.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <string>

#include "app/web/page_game.h"
#include "app/web/web_game.h"

namespace {

std::unique_ptr<app::WebGame> gGame;

EM_JS(int, skyfling_is_test_page, (), { return Module.skyflingTestPage ? 1 : 0; });

// The page shows why the game cannot start (index.html's message box).
EM_JS(void, skyfling_show_failure, (const char* text), {
  if (Module.skyflingFailed) Module.skyflingFailed(UTF8ToString(text));
});

// The game's first frame is drawn (the page's loading message goes).
EM_JS(void, skyfling_started, (), {
  if (Module.skyflingStarted) Module.skyflingStarted();
});

EM_BOOL onAnimationFrame(double nowMs, void*) {
  static bool first = true;
  gGame->animationFrame(nowMs);
  if (first) skyfling_started();
  first = false;
  return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  gGame->setHidden(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace

app::WebGame* app::pageGame() { return gGame.get(); }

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
  // The game lives on in the animation frames after main returns.
  emscripten_exit_with_live_runtime();
}
