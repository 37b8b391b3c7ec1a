// The font atlas baked from the game's font files, and text layout on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font/font_atlas.h"
#include "platform/render/font/font_baker.h"

namespace {

using render::font::BakedAtlas;
using render::font::FontAtlas;
using render::font::FontFace;

// The atlas baked here, from the files the build bakes the game's from.
const FontAtlas* atlas() {
  // The statics bake once, on the first call, and later tests share the result. The error is
  // static too, so each later call after a failed bake can still report the reason.
  static std::string error;
  static std::unique_ptr<BakedAtlas> baked = render::font::bakeAtlas(SKYFLING_FONT_REGULAR, SKYFLING_FONT_BOLD, error);
  static std::unique_ptr<FontAtlas> a = baked ? std::make_unique<FontAtlas>(baked->atlas) : nullptr;
  // A failed bake is a test failure, not a skip, and is recorded on every call before null is
  // returned.
  if (!a) ADD_FAILURE() << error;
  return a.get();
}

// A macro rather than a function, because a fatal assertion only returns from the function it
// stands in; here that has to be the test body.
#define NEED_FONT() ASSERT_NE(atlas(), nullptr)

TEST(Font, GlyphsHaveTheirPlaceAndAdvance) {
  NEED_FONT();
  const FontAtlas& a = *atlas();
  const auto& A = a.glyph(FontFace::Regular, U'A');
  EXPECT_TRUE(A.visible);
  EXPECT_GT(A.advance, 0.5f);
  EXPECT_LT(A.advance, 0.9f);
  EXPECT_GT(A.top, 0.6f);  // a capital stands about three quarters of an em
  EXPECT_LT(A.bottom, 0.0f);  // the padding of the distance field reaches below the baseline
  EXPECT_LT(A.u0, A.u1);
  EXPECT_LT(A.v0, A.v1);
  const auto& space = a.glyph(FontFace::Regular, U' ');
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0.2f);
  EXPECT_GT(a.measure(FontFace::Bold, "Skyfling"), a.measure(FontFace::Regular, "Skyfling"));
  // Two equal letters measure exactly twice one advance, so no kerning or extra spacing may be
  // added between them.
  EXPECT_FLOAT_EQ(a.measure(FontFace::Regular, "AA"), 2 * A.advance);
  EXPECT_TRUE(a.glyph(FontFace::Bold, U'\u2605').visible);  // a star for ratings
}

TEST(Font, AMissingGlyphShowsAsAQuestionMark) {
  NEED_FONT();
  const FontAtlas& a = *atlas();
  // The addresses are compared: a missing code point must give the very glyph entry of the
  // question mark, not a similar one.
  EXPECT_EQ(&a.glyph(FontFace::Regular, U'\u4E2D'), &a.glyph(FontFace::Regular, U'?'));
}

TEST(Font, LinesBreakAtNewlinesAndAtSpacesThatOverflow) {
  NEED_FONT();
  const FontAtlas& a = *atlas();
  float word = a.measure(FontFace::Regular, "coins");
  struct Case {
    std::string text;
    // Zero means no limit, so only newlines break. At 2.5 words two words and a space fit but a
    // third does not, so the line breaks after the second.
    float maxWidth;
    std::vector<std::string> lines;
  } cases[] = {
      {"coins coins coins", 0, {"coins coins coins"}},
      {"coins coins coins", word * 2.5f, {"coins coins", "coins"}},
      {"coins\ncoins", 0, {"coins", "coins"}},
      {"coinscoinscoins coins", word, {"coinscoinscoins", "coins"}},  // a long word keeps its line
      {"", 0, {""}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    a.forEachLine(FontFace::Regular, c.text, c.maxWidth, [&](std::string_view line, float width) {
      lines.emplace_back(line);
      // The width handed to the callback must be that of the line alone, without the space at
      // which it was broken.
      EXPECT_FLOAT_EQ(width, a.measure(FontFace::Regular, line));
    });
    EXPECT_EQ(lines, c.lines) << c.text;
  }
}

TEST(Font, Utf8IsReadOneCodePointAtATime) {
  struct Case {
    std::string text;
    std::vector<char32_t> points;
  } cases[] = {
      {"A1", {U'A', U'1'}},
      {"\xC3\xA9", {U'\u00E9'}},              // é
      {"\xE2\x82\xAC!", {U'\u20AC', U'!'}},  // €
      {"\xC3", {U'?'}},                       // cut short
      {"\xE2\x28\xA1", {U'?', U'(', U'?'}},  // a broken continuation
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // The loop has no step of its own: `nextCodePoint` moves `at` forward, and must do so on
    // broken bytes too or this would never end. For E2 28 A1 the lead byte alone gives a question
    // mark, 28 is then read as a plain bracket, and the stray A1 gives another question mark.
    for (std::size_t at = 0; at < c.text.size();) got.push_back(render::font::nextCodePoint(c.text, at));
    EXPECT_EQ(got, c.points) << c.text;
  }
}

TEST(FontBaker, AFileThatIsNoFontIsNamed) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "skyfling-font-baker";
  fs::create_directories(dir);
  std::string notAFont = (dir / "notes.ttf").string(), empty = (dir / "empty.ttf").string();
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // baker opens the file.
  std::ofstream(notAFont) << "these are no outlines at all";
  // Braces are needed: with parentheses this would declare a new variable called `empty` instead
  // of creating the file.
  std::ofstream{empty};
  std::string missing = (dir / "missing.ttf").string();
  struct Case {
    std::string regular, bold, named;
  } cases[] = {
      {missing, SKYFLING_FONT_BOLD, missing},
      {SKYFLING_FONT_REGULAR, missing, missing},
      {notAFont, SKYFLING_FONT_BOLD, notAFont},
      {empty, SKYFLING_FONT_BOLD, empty},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(render::font::bakeAtlas(c.regular, c.bold, error), nullptr) << c.named;
    // Whichever of the two faces is at fault, the message must hold that file's path.
    EXPECT_NE(error.find(c.named), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
