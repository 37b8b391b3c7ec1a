#pragma once
// The browser's own keyboard for the game's text fields. A phone shows its keyboard only for a
// focused input element, so the page holds a hidden one: when a field opens it takes the
// field's text and the focus, and what the player types comes back as whole-line Replace edits
// (a phone's keyboard corrects and completes words, which edits the line anywhere). Enter (the
// keyboard's "done") keeps the text, Escape leaves it, and the keyboard closed by the player
// keeps it too.
//
//   input::WebTextEntry keyboard(rt.service<input::Input>().text());   // for the page's life

#include "platform/input/text_entry.h"

namespace input {

class WebTextEntry {
 public:
  // Makes the hidden input on the page and takes over `text`'s keyboard switch.
  explicit WebTextEntry(TextEntry& text);
  ~WebTextEntry();
  WebTextEntry(const WebTextEntry&) = delete;
  WebTextEntry& operator=(const WebTextEntry&) = delete;

  // One event of the hidden input (what the page's listeners call).
  void edit(TextEdit edit) { text_.queue(std::move(edit)); }

 private:
  TextEntry& text_;
};

}  // namespace input
