// The font atlas and text layout. Needs DejaVu Sans (fonts-dejavu-core) installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/gl/font.h"

namespace {

using render::gl::FontAtlas;
using render::gl::FontFace;

const FontAtlas* atlas() {
  static std::string error;
  // Loaded once, on the first call, and shared by the tests after it. A failed load is kept as
  // well, so it is not tried again.
  static std::unique_ptr<FontAtlas> a = FontAtlas::load(error);
  return a.get();
}

// Skips instead of failing, since the fonts come from the machine. `GTEST_SKIP` returns from the
// enclosing function, so this has to expand inside the test body.
#define NEED_FONT()                                                            \
  if (!atlas()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)"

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
  // Holds only while equal letters are laid out by advance alone, with nothing added or taken
  // between them.
  EXPECT_FLOAT_EQ(a.measure(FontFace::Regular, "AA"), 2 * A.advance);
  EXPECT_TRUE(a.glyph(FontFace::Bold, U'\u2605').visible);  // a star for ratings
}

TEST(Font, AMissingGlyphShowsAsAQuestionMark) {
  NEED_FONT();
  const FontAtlas& a = *atlas();
  // Both lookups must return the same stored glyph, which is why pointers are compared and not
  // values.
  EXPECT_EQ(&a.glyph(FontFace::Regular, U'\u4E2D'), &a.glyph(FontFace::Regular, U'?'));
}

TEST(Font, LinesBreakAtNewlinesAndAtSpacesThatOverflow) {
  NEED_FONT();
  const FontAtlas& a = *atlas();
  float word = a.measure(FontFace::Regular, "coins");
  struct Case {
    std::string text;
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
      // The line is a view handed to the callback, so it is copied into a string before being
      // kept.
      lines.emplace_back(line);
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
    // `at` is advanced by the call itself. A cut or broken sequence has to use up at least one
    // byte, or the loop would not end.
    for (std::size_t at = 0; at < c.text.size();) got.push_back(render::gl::nextCodePoint(c.text, at));
    EXPECT_EQ(got, c.points) << c.text;
  }
}

TEST(Font, AMissingFontIsNamedWithItsPackage) {
  namespace fs = std::filesystem;
  fs::path empty = fs::temp_directory_path() / "skyfling-no-fonts";
  fs::create_directories(empty);
  // Copies each value into a string, because the pointer from `getenv` may not outlive a later
  // `setenv`. An unset variable becomes `nullopt`, which keeps it apart from one that is set but
  // empty.
  auto keep = [](const char* name) { return std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt; };
  auto home = keep("HOME"), dirs = keep("XDG_DATA_DIRS"), fonts = keep("SKYFLING_FONT_DIR");
  // Both search variables lead to an empty directory and the override is removed, so the load is
  // expected to find no font.
  setenv("HOME", empty.c_str(), 1);
  setenv("XDG_DATA_DIRS", empty.c_str(), 1);
  unsetenv("SKYFLING_FONT_DIR");
  std::string error;
  auto missing = FontAtlas::load(error);
  // Puts a variable back as it was, removing it again if it was not set before.
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v) setenv(name, v->c_str(), 1); else unsetenv(name);
  };
  // The environment belongs to the whole process, so it is restored right after the load; a test
  // that loads the atlas later, as in a shuffled run, needs the real values.
  restore("HOME", home);
  restore("XDG_DATA_DIRS", dirs);
  restore("SKYFLING_FONT_DIR", fonts);
  fs::remove_all(empty);
  EXPECT_EQ(missing, nullptr);
  EXPECT_NE(error.find("DejaVuSans.ttf"), std::string::npos) << error;
  EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
}

}  // namespace
