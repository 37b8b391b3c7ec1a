/*
 * Translates SDL events into touch reports and text edits for Input. handle() converts each mouse
 * or finger position to pixels counted up from the bottom left and queues it through report().
 * mouseDown_ and fingers_ remember what is held, so moves and ups without a down are ignored and
 * cancelAll() can end whatever is still held. setWindowSize() must come before the first event,
 * since the window counts as 1 by 1 until then.
 */
#include "platform/input/sdl/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace input {
namespace {
constexpr int kMouseFinger = 0;
}

SdlInput::SdlInput(Input& input) : input_(input) {
  SDL_StopTextInput();
  // Captures nothing, so the switch does not depend on this object's lifetime.
  input_.text().setKeyboard([](bool shown, const std::string&) {
    if (shown)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
}

void SdlInput::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
  // At least 1, so a reported size of 0 cannot make fromPoints() divide by zero.
  width_ = static_cast<float>(std::max(width, 1));
  height_ = static_cast<float>(std::max(height, 1));
  pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
  pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
}

engine::Vec2 SdlInput::fromPoints(int x, int y) const {
  // SDL counts y down from the top edge; the game counts it up from the bottom.
  float sx = pixelWidth_ / width_, sy = pixelHeight_ / height_;
  // The half aims at the middle of a point. In a 360x640 window drawn at 720x1280 pixels, point
  // (0, 0) becomes (1, 1279).
  return {(static_cast<float>(x) + 0.5f) * sx, pixelHeight_ - (static_cast<float>(y) + 0.5f) * sy};
}

// SDL gives finger positions as fractions of the window, so the size in points plays no part:
// (0.25, 0.25) at 720x1280 pixels is (180, 960).
engine::Vec2 SdlInput::fromNormalised(float x, float y) const { return {x * pixelWidth_, (1 - y) * pixelHeight_}; }

void SdlInput::report(int fingerId, engine::Vec2 position, TouchPhase phase) {
  Touch t;
  t.fingerId = fingerId;
  t.position = position;
  t.phase = phase;
  input_.queueTouch(t);
}

bool SdlInput::handle(const SDL_Event& e) {
  TextEntry& text = input_.text();
  switch (e.type) {
    case SDL_TEXTINPUT:
      text.queue({TextEdit::Kind::Insert, e.text.text});
      return text.active();
    case SDL_KEYDOWN: {
      if (!text.active()) return false;
      const SDL_Keycode key = e.key.keysym.sym;
      if (key == SDLK_BACKSPACE) text.queue({TextEdit::Kind::Erase, ""});
      else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) text.queue({TextEdit::Kind::Commit, ""});
      else if (key == SDLK_ESCAPE) text.queue({TextEdit::Kind::Cancel, ""});
      else return false;
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
      // A touch screen also sends mouse events for its first finger; the finger events count.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      mouseDown_ = true;
      mouseAt_ = fromPoints(e.button.x, e.button.y);
      report(kMouseFinger, mouseAt_, TouchPhase::Began);
      return true;
    case SDL_MOUSEMOTION:
      // Motion with no button held is only hovering, which has no touch equivalent.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
      mouseAt_ = fromPoints(e.motion.x, e.motion.y);
      report(kMouseFinger, mouseAt_, TouchPhase::Moved);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
      mouseDown_ = false;
      mouseAt_ = fromPoints(e.button.x, e.button.y);
      report(kMouseFinger, mouseAt_, TouchPhase::Ended);
      return true;
    case SDL_FINGERDOWN: {
      engine::Vec2 at = fromNormalised(e.tfinger.x, e.tfinger.y);
      HeldFingers::Finger* f = fingers_.find(e.tfinger.fingerId);
      // A repeated down for a held finger reuses its entry, so it keeps its game id.
      if (!f) f = &fingers_.press(e.tfinger.fingerId, at);
      f->at = at;
      report(f->fingerId, at, TouchPhase::Began);
      return true;
    }
    case SDL_FINGERMOTION: {
      HeldFingers::Finger* f = fingers_.find(e.tfinger.fingerId);
      if (!f) return false;
      f->at = fromNormalised(e.tfinger.x, e.tfinger.y);
      report(f->fingerId, f->at, TouchPhase::Moved);
      return true;
    }
    case SDL_FINGERUP: {
      HeldFingers::Finger* f = fingers_.find(e.tfinger.fingerId);
      if (!f) return false;
      // Reported before lift(), which erases the entry `f` points to.
      report(f->fingerId, fromNormalised(e.tfinger.x, e.tfinger.y), TouchPhase::Ended);
      fingers_.lift(e.tfinger.fingerId);
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::cancelAll() {
  if (mouseDown_) report(kMouseFinger, mouseAt_, TouchPhase::Canceled);
  mouseDown_ = false;
  // report() only queues, so fingers_ stays unchanged during the walk; it is cleared afterwards
  // because held() is a view of it.
  for (const HeldFingers::Finger& f : fingers_.held()) report(f.fingerId, f.at, TouchPhase::Canceled);
  fingers_.clear();
}

int SdlInput::heldCount() const { return fingers_.count() + (mouseDown_ ? 1 : 0); }

}  // namespace input
