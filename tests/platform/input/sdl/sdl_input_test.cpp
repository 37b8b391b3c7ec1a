// Mouse and fingers of the window as touches: ids, pixel positions with y up, phases over frames.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "../touch_frames.h"
#include "platform/input/sdl/sdl_input.h"

namespace {

using engine::Vec2;
using input::TouchPhase;

// Hand-made SDL events are passed to `SdlInput`, which turns them into touches or text edits on
// the Input service; a frame then makes them visible to the test. `handle` returns whether it used
// the event. Mouse positions are in window points and finger positions are fractions of the
// window, both with y down, and both come out as pixels with y up. The mouse is finger 0 and real
// fingers count from 1, so the two cannot collide.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

class SdlInputTest : public input_test::TouchFrames {
 protected:
  // With 100 points to 200 pixels, a point is two pixels wide and high, which the expected
  // positions below depend on.
  SdlInputTest() {
    // A 100 × 200 point window drawn at twice the density.
    feed_.setWindowSize(100, 200, 200, 400);
  }

  // `in_` belongs to the base class, which is constructed first, so the reference is valid here.
  input::SdlInput feed_{in_};
};

TEST_F(SdlInputTest, TheMouseIsFingerZeroInPixelsWithYUp) {
  EXPECT_TRUE(feed_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
  auto f1 = frame();
  ASSERT_EQ(f1.size(), 1u);
  EXPECT_EQ(f1[0].finger, 0);
  EXPECT_EQ(f1[0].phase, TouchPhase::Began);
  // x is (10 + 0.5) × 2 = 21, and y is 400 − (20 + 0.5) × 2 = 359.
  EXPECT_EQ(f1[0].position, (Vec2{21, 359}));  // the centre of point (10, 20), counted from the bottom

  EXPECT_TRUE(feed_.handle(mouseMotion(30, 20)));
  auto f2 = frame();
  ASSERT_EQ(f2.size(), 1u);
  EXPECT_EQ(f2[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f2[0].position, (Vec2{61, 359}));

  EXPECT_TRUE(feed_.handle(mouseButton(SDL_MOUSEBUTTONUP, 30, 20)));
  auto f3 = frame();
  ASSERT_EQ(f3.size(), 1u);
  EXPECT_EQ(f3[0].phase, TouchPhase::Ended);
  EXPECT_EQ(feed_.heldCount(), 0);
}

TEST_F(SdlInputTest, MovesWithoutAButtonAndTheTouchScreensMouseCopiesAreIgnored) {
  EXPECT_FALSE(feed_.handle(mouseMotion(5, 5)));
  // SDL also sends mouse events made from touches, marked with this id. Taking them as well would
  // turn one finger into two touches.
  EXPECT_FALSE(feed_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID)));
  SDL_Event right = mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5);
  right.button.button = SDL_BUTTON_RIGHT;
  EXPECT_FALSE(feed_.handle(right));
  // No press was accepted before, so this release has nothing to end.
  EXPECT_FALSE(feed_.handle(mouseButton(SDL_MOUSEBUTTONUP, 5, 5)));
  EXPECT_TRUE(frame().empty());
}

TEST_F(SdlInputTest, FingersGetSmallIdsThatAreReusedOnceLifted) {
  feed_.handle(finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  feed_.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 1.0f));
  auto f1 = frame();
  ASSERT_EQ(f1.size(), 2u);
  EXPECT_EQ(f1[0].finger, 1);
  // x is 0.25 × 200 = 50, and y is flipped: (1 − 0.25) × 400 = 300. In the same way a finger at y
  // 1.0 lands on pixel row 0.
  EXPECT_EQ(f1[0].position, (Vec2{50, 300}));
  EXPECT_EQ(f1[1].finger, 2);
  EXPECT_EQ(f1[1].position, (Vec2{100, 0}));

  feed_.handle(finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
  EXPECT_FALSE(feed_.handle(finger(SDL_FINGERMOTION, 12345, 0.1f, 0.1f)));  // never went down
  // A frame passes between the lift and the next press, so the old touch 1 has left the list
  // before its id comes back.
  frame();
  feed_.handle(finger(SDL_FINGERDOWN, 555, 0.0f, 0.0f));
  auto f3 = frame();
  ASSERT_EQ(f3.size(), 2u);
  // The finger that stayed down is listed first and, with no new report, is stationary.
  EXPECT_EQ(f3[0].finger, 2);
  EXPECT_EQ(f3[0].phase, TouchPhase::Stationary);
  EXPECT_EQ(f3[1].finger, 1);  // the lifted finger's id serves the new one
  EXPECT_EQ(f3[1].phase, TouchPhase::Began);
}

TEST_F(SdlInputTest, CancellingLiftsEveryHeldFingerAsCancelled) {
  // One mouse button and one finger are held, so the cancel has to reach both kinds.
  feed_.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
  feed_.handle(finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f));
  frame();
  EXPECT_EQ(feed_.heldCount(), 2);
  feed_.cancelAll();
  auto f = frame();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_EQ(f[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(f[1].phase, TouchPhase::Canceled);
  EXPECT_EQ(feed_.heldCount(), 0);
}

}  // namespace

namespace {

SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  // The event holds a fixed-size array; this copy cuts longer text to fit and always ends it with
  // a zero.
  SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
  return e;
}

SDL_Event keyDown(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  return e;
}

TEST_F(SdlInputTest, TypingAndTheEditingKeysGoToAnOpenFieldOnly) {
  using Kind = input::TextEdit::Kind;
  // No field open: the keys are the window's (Escape quits), the text is nobody's.
  EXPECT_FALSE(feed_.handle(keyDown(SDLK_ESCAPE)));
  EXPECT_FALSE(feed_.handle(typed("x")));
  // Opening the field is what changes the answer: Escape and typed text were refused just above
  // and are accepted from here on.
  in_.text().begin("");
  for (const SDL_Event& e : {typed("An"), typed("n"), keyDown(SDLK_BACKSPACE), keyDown(SDLK_RETURN),
                             keyDown(SDLK_ESCAPE)})
    EXPECT_TRUE(feed_.handle(e));
  // A key with no editing meaning is left to the window even while a field is open.
  EXPECT_FALSE(feed_.handle(keyDown(SDLK_F12)));
  frame();
  std::vector<Kind> kinds;
  std::string text;
  for (const input::TextEdit& e : in_.text().edits()) {
    kinds.push_back(e.kind);
    text += e.text;
  }
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Insert, Kind::Insert, Kind::Erase, Kind::Commit, Kind::Cancel}));
  // The edits are just listed, not applied: the erase adds no text and removes none, so "An" and
  // "n" join to "Ann".
  EXPECT_EQ(text, "Ann");
  in_.text().end();
}

}  // namespace
