#pragma once
// What the window's tests share: the events a desktop sends, made by hand, and a session driven
// by script lines and by events through the window's own queue.

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/window/window_session.h"

namespace window_test {

inline SDL_Event mouseButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return e;
}

inline SDL_Event windowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

inline SDL_Event keyEvent(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  return e;
}

// Runs script lines in the session; the answer of the last query, or null when none came.
inline nlohmann::json runLines(app::WindowSession& session, std::ostringstream& out, const std::ostringstream& err,
                               const std::string& lines) {
  std::istringstream in(lines);
  std::size_t before = out.str().size();
  EXPECT_EQ(session.runScript(in), 0) << lines << err.str();
  std::istringstream written(out.str().substr(before));
  nlohmann::json last;
  for (std::string line; std::getline(written, line);) last = nlohmann::json::parse(line);
  return last;
}

// Puts events in the window's queue and lets the session take them, as play does.
inline void send(app::WindowSession& session, std::vector<SDL_Event> events) {
  for (SDL_Event& e : events) ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  session.pumpEvents(true);
}

}  // namespace window_test
