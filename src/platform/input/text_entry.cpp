/*
 * Collects typed edits in a queue until advance() hands them over as one frame's batch, and
 * applies single edits to a length-limited ASCII line.
 */
#include "platform/input/text_entry.h"

#include <utility>

namespace input {

void TextEntry::begin(const std::string& text) {
  if (active_) return;
  active_ = true;
  queued_.clear();
  if (keyboard_) keyboard_(true, text);
}

void TextEntry::end() {
  if (!active_) return;
  active_ = false;
  queued_.clear();
  // This empties the span edits() returned, so a loop over it must stop after calling end().
  edits_.clear();
  if (keyboard_) keyboard_(false, {});
}

void TextEntry::queue(TextEdit edit) {
  // The listener runs first because the push below moves the edit's text away.
  if (listener_) listener_(edit);
  if (active_) queued_.push_back(std::move(edit));
}

void TextEntry::advance() {
  edits_.clear();
  std::swap(edits_, queued_);
}

TextField::Outcome TextField::apply(const TextEdit& edit) {
  switch (edit.kind) {
    case TextEdit::Kind::Replace:
      text_.clear();
      [[fallthrough]];
    case TextEdit::Kind::Insert:
      for (char c : edit.text) {
        const bool ascii = static_cast<unsigned char>(c) < 0x80;
        // With maxLength_ 3, a Replace by "Anne" leaves "Ann" if accepts_ takes those letters.
        if (ascii && text_.size() < maxLength_ && accepts_(c)) text_.push_back(c);
      }
      return Outcome::Editing;
    case TextEdit::Kind::Erase:
      if (!text_.empty()) text_.pop_back();
      return Outcome::Editing;
    case TextEdit::Kind::Commit:
      return Outcome::Committed;
    case TextEdit::Kind::Cancel:
      return Outcome::Cancelled;
  }
  return Outcome::Editing;
}

}  // namespace input
