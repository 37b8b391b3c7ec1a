#pragma once
// Mouse and touch screen of the desktop window as the game's touches: the mouse is finger 0
// while a button is held, each finger of a touch screen is a finger of its own (ids from 1 up,
// reused once lifted). Positions are window pixels with the origin at the bottom left, y up.
// While a text field has the keyboard, SDL's text input is on: typed text, Backspace, Enter and
// Escape are the field's edits (and Escape then quits nothing).
//
//   input::SdlInput feed(rt.service<input::Input>());
//   feed.setWindowSize(window.width(), window.height(), window.pixelWidth(), window.pixelHeight());
//   while (SDL_PollEvent(&e)) feed.handle(e);

#include "platform/input/held_fingers.h"
#include "platform/input/input.h"

union SDL_Event;

namespace input {

class SdlInput {
 public:
  // Takes over the input's keyboard switch (SDL's text input, off until a field opens).
  explicit SdlInput(Input& input);

  // The window's size in points (mouse coordinates) and in pixels (what is drawn); mouse and
  // touch positions are converted to pixels.
  void setWindowSize(int width, int height, int pixelWidth, int pixelHeight);

  // Queues the touch or the typing an event means; false for events that are neither (keys
  // while no field has the keyboard among them).
  bool handle(const SDL_Event& event);
  // Lifts every finger as cancelled (the window lost focus mid-drag).
  void cancelAll();

  // Fingers currently held, the mouse included.
  int heldCount() const;
  // Whether a text field has the keyboard now (keys then type, they play nothing).
  bool typing() const { return input_.text().active(); }

 private:
  engine::Vec2 fromPoints(int x, int y) const;
  engine::Vec2 fromNormalised(float x, float y) const;
  void report(int fingerId, engine::Vec2 position, TouchPhase phase);

  Input& input_;
  float width_ = 1, height_ = 1, pixelWidth_ = 1, pixelHeight_ = 1;
  bool mouseDown_ = false;
  engine::Vec2 mouseAt_;
  HeldFingers fingers_;
};

}  // namespace input
