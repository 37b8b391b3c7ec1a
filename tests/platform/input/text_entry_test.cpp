// Typing into a field: edits arrive in the frame after they are typed, only while a field has
// the keyboard, and a field keeps only what its rules allow.

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace {

using input::TextEdit;
using input::TextField;
using Kind = TextEdit::Kind;

TEST(TextEntry, EditsComeInTheNextFrameInOrderAndOnlyWhileOpen) {
  engine::Runtime rt;
  input::TextEntry& text = rt.service<input::Input>().text();
  std::vector<bool> keyboard;
  std::string shownWith;
  text.setKeyboard([&](bool shown, const std::string& t) {
    keyboard.push_back(shown);
    if (shown) shownWith = t;
  });

  text.queue({Kind::Insert, "lost"});  // no field has the keyboard yet
  text.begin("Ann");
  text.begin("again");
  text.queue({Kind::Insert, "ab"});
  text.queue({Kind::Erase, ""});
  EXPECT_TRUE(text.edits().empty());
  rt.frame(1 / 60.f);
  ASSERT_EQ(text.edits().size(), 2u);
  EXPECT_EQ(text.edits()[0].text, "ab");
  EXPECT_EQ(text.edits()[1].kind, Kind::Erase);
  rt.frame(1 / 60.f);
  EXPECT_TRUE(text.edits().empty());

  text.queue({Kind::Insert, "c"});
  text.end();
  text.end();
  rt.frame(1 / 60.f);
  EXPECT_TRUE(text.edits().empty());
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
  EXPECT_EQ(shownWith, "Ann");
}

TEST(TextField, KeepsOnlyWhatTheFieldAllows) {
  const auto lettersAndSpace = [](char c) { return (c >= 'a' && c <= 'z') || c == ' '; };
  struct Case {
    std::string start;
    std::vector<TextEdit> edits;
    std::string text;
    TextField::Outcome outcome;
  };
  const Case cases[] = {
      {"", {{Kind::Insert, "ann"}}, "ann", TextField::Outcome::Editing},
      {"ann", {{Kind::Erase, ""}, {Kind::Insert, "a b"}}, "ana b", TextField::Outcome::Editing},
      {"", {{Kind::Erase, ""}}, "", TextField::Outcome::Editing},
      // Refused characters, and other UTF-8 characters byte by byte, are left out.
      {"", {{Kind::Insert, "A1b;\xc3\xa9" "c"}}, "bc", TextField::Outcome::Editing},
      // Past the longest length nothing more is taken; erasing makes room again.
      {"abcd", {{Kind::Insert, "efg"}}, "abcde", TextField::Outcome::Editing},
      {"abcde", {{Kind::Erase, ""}, {Kind::Insert, "xy"}}, "abcdx", TextField::Outcome::Editing},
      {"abc", {{Kind::Replace, "a;z"}}, "az", TextField::Outcome::Editing},
      {"abc", {{Kind::Replace, "zyxwvut"}}, "zyxwv", TextField::Outcome::Editing},
      {"ab", {{Kind::Commit, ""}}, "ab", TextField::Outcome::Committed},
      {"ab", {{Kind::Cancel, ""}}, "ab", TextField::Outcome::Cancelled},
  };
  for (const Case& c : cases) {
    TextField field(lettersAndSpace, 5);
    field.reset(c.start);
    TextField::Outcome outcome = TextField::Outcome::Editing;
    for (const TextEdit& e : c.edits) outcome = field.apply(e);
    EXPECT_EQ(field.text(), c.text) << c.start;
    EXPECT_EQ(outcome, c.outcome) << c.start;
  }
}

}  // namespace
