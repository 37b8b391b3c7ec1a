#include "platform/input/sdl/sdl_input.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace input {
namespace {
constexpr int kMouseFinger = 0;
}

SdlInput::SdlInput(Input& input) : input_(input) {
  SDL_StopTextInput();
  input_.text().setKeyboard([](bool shown, const std::string&) {
    if (shown)
      SDL_StartTextInput();
    else
      SDL_StopTextInput();
  });
}

void SdlInput::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
  width_ = static_cast<float>(std::max(width, 1));
  height_ = static_cast<float>(std::max(height, 1));
  pixelWidth_ = static_cast<float>(std::max(pixelWidth, 1));
  pixelHeight_ = static_cast<float>(std::max(pixelHeight, 1));
}

engine::Vec2 SdlInput::fromPoints(int x, int y) const {
  // SDL counts y down from the top edge; the game counts it up from the bottom.
  float sx = pixelWidth_ / width_, sy = pixelHeight_ / height_;
  return {(static_cast<float>(x) + 0.5f) * sx, pixelHeight_ - (static_cast<float>(y) + 0.5f) * sy};
}

engine::Vec2 SdlInput::fromNormalised(float x, float y) const { return {x * pixelWidth_, (1 - y) * pixelHeight_}; }

int SdlInput::fingerFor(std::int64_t sdlId, bool create) {
  for (const Finger& f : fingers_)
    if (f.sdlId == sdlId) return f.fingerId;
  if (!create) return -1;
  // The lowest id from 1 that no held finger uses, so ids stay small as on a phone.
  int id = 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.fingerId == id; })) ++id;
  fingers_.push_back({sdlId, id});
  if (static_cast<std::size_t>(id) >= fingerAt_.size()) fingerAt_.resize(static_cast<std::size_t>(id) + 1);
  return id;
}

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
      int id = fingerFor(e.tfinger.fingerId, true);
      fingerAt_[static_cast<std::size_t>(id)] = fromNormalised(e.tfinger.x, e.tfinger.y);
      report(id, fingerAt_[static_cast<std::size_t>(id)], TouchPhase::Began);
      return true;
    }
    case SDL_FINGERMOTION: {
      int id = fingerFor(e.tfinger.fingerId, false);
      if (id < 0) return false;
      fingerAt_[static_cast<std::size_t>(id)] = fromNormalised(e.tfinger.x, e.tfinger.y);
      report(id, fingerAt_[static_cast<std::size_t>(id)], TouchPhase::Moved);
      return true;
    }
    case SDL_FINGERUP: {
      int id = fingerFor(e.tfinger.fingerId, false);
      if (id < 0) return false;
      report(id, fromNormalised(e.tfinger.x, e.tfinger.y), TouchPhase::Ended);
      std::erase_if(fingers_, [&](const Finger& f) { return f.fingerId == id; });
      return true;
    }
    default:
      return false;
  }
}

void SdlInput::cancelAll() {
  if (mouseDown_) report(kMouseFinger, mouseAt_, TouchPhase::Canceled);
  mouseDown_ = false;
  for (const Finger& f : fingers_) report(f.fingerId, fingerAt_[static_cast<std::size_t>(f.fingerId)], TouchPhase::Canceled);
  fingers_.clear();
}

int SdlInput::heldCount() const { return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0); }

}  // namespace input
