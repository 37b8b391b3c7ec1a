#pragma once
// Typing: the game opens the keyboard for a field (begin), the platform shows its own (SDL's text
// input on the desktop, the browser's on a phone) and what the player types arrives as edits,
// taken once per frame with the touches (Runtime step 1) and listed in the order typed.
//
//   auto& text = rt.service<input::Input>().text();
//   text.begin("Ann");                             // the keyboard comes up on "Ann"
//   text.queue({input::TextEdit::Kind::Insert, "e"});
//   rt.frame(1 / 60.f);                            // text.edits() lists the insert
//   text.end();                                    // the keyboard goes; edits after it are dropped
//
// TextField applies edits to a line of text under a field's rules.

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace input {

struct TextEdit {
  enum class Kind {
    Insert,   // `text` (UTF-8) typed at the end
    Replace,  // the whole line is now `text` (a phone's keyboard corrects words as it goes)
    Erase,    // the last character deleted (Backspace)
    Commit,   // Enter, or the phone's "done"
    Cancel,   // Escape
  };
  Kind kind = Kind::Insert;
  std::string text;
};

class TextEntry {
 public:
  // Hears every edit as it is queued, taken or not (a run's recorder); empty: none.
  using Listener = std::function<void(const TextEdit& edit)>;
  void setListener(Listener listener) { listener_ = std::move(listener); }

  // Shows the platform's keyboard holding `text` (shown), or hides it; empty: there is none to
  // show (headless).
  using Keyboard = std::function<void(bool shown, const std::string& text)>;
  void setKeyboard(Keyboard keyboard) { keyboard_ = std::move(keyboard); }

  // Opens the keyboard on a field holding `text`; edits are taken from now on. Again while open:
  // nothing.
  void begin(const std::string& text);
  // Closes it; edits still queued or typed later are dropped. Again while closed: nothing.
  void end();
  bool active() const { return active_; }

  // Queues one edit for the next frame (window events, the page, the headless host); dropped
  // while no field takes them.
  void queue(TextEdit edit);
  // This frame's edits, in the order typed.
  std::span<const TextEdit> edits() const { return edits_; }
  // Runtime step 1: the queue becomes this frame's edits.
  void advance();

 private:
  Keyboard keyboard_;
  Listener listener_;
  bool active_ = false;
  std::vector<TextEdit> queued_;
  std::vector<TextEdit> edits_;
};

// One line of text being typed: characters the field does not accept are left out, and typing
// past the longest length is ignored, so the line never holds what the field refuses.
class TextField {
 public:
  enum class Outcome { Editing, Committed, Cancelled };

  // `accepts` says whether a character (an ASCII byte) may be typed; bytes of other UTF-8
  // characters are never taken. `maxLength` counts characters.
  TextField(std::function<bool(char)> accepts, std::size_t maxLength)
      : accepts_(std::move(accepts)), maxLength_(maxLength) {}

  void reset(std::string text) { text_ = std::move(text); }
  const std::string& text() const { return text_; }
  Outcome apply(const TextEdit& edit);

 private:
  std::function<bool(char)> accepts_;
  std::size_t maxLength_;
  std::string text_;
};

}  // namespace input
