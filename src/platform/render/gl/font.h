#pragma once
// Text for screen controls: DejaVu Sans (regular and bold, Debian's fonts-dejavu-core), found at
// run time and rasterised once into one atlas of signed distances, so a label stays sharp at any
// size with a single texture. Layout here is plain arithmetic on the atlas's metrics; it never
// allocates, so drawing text costs no heap work per frame.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace render::gl {

enum class FontFace { Regular, Bold };

// One glyph: where it sits in the atlas and where its quad goes, in ems (font size 1), from the
// pen position on the baseline, y up.
struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  float advance = 0;
  bool visible = false;  // false for spaces
};

class FontAtlas {
 public:
  // Finds both faces in the usual font folders and rasterises them. Null with `error` saying
  // which file is missing and which package provides it.
  static std::unique_ptr<FontAtlas> load(std::string& error);
  // Where a font file is, looking in the font folders of this system; empty when nowhere.
  static std::optional<std::string> find(std::string_view fileName);

  int width() const { return width_; }
  int height() const { return height_; }
  // One byte per texel: 128 on a glyph's outline, more inside, less outside.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Ems from the outline to where the distances reach 0 or 255 (how thick an outline can be).
  float distanceRange() const { return range_; }

  // The glyph of a code point; a missing one gives '?'.
  const Glyph& glyph(FontFace face, char32_t codePoint) const;
  // Baseline-to-baseline distance and the height above the baseline, in ems.
  float lineHeight(FontFace face) const { return faces_[index(face)].lineHeight; }
  float ascent(FontFace face) const { return faces_[index(face)].ascent; }

  // Width in ems of a line (no line breaks are looked at).
  float measure(FontFace face, std::string_view line) const;

  // Splits text into lines at '\n' and, when maxWidthEm > 0, at spaces so that no line is wider
  // (a single word wider than that keeps its own line). Calls onLine(line, widthEm) in order.
  template <class OnLine>
  void forEachLine(FontFace face, std::string_view text, float maxWidthEm, OnLine onLine) const;

 private:
  struct Face {
    std::vector<Glyph> ascii;  // code points 0..255
    std::vector<std::pair<char32_t, Glyph>> extra;  // sorted by code point
    float lineHeight = 1.2f;
    float ascent = 0.9f;
  };
  static std::size_t index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }

  int width_ = 0;
  int height_ = 0;
  float range_ = 0;
  std::vector<std::uint8_t> pixels_;
  Face faces_[2];
};

// Reads one UTF-8 code point at `at` and moves past it; a broken sequence reads as '?'.
char32_t nextCodePoint(std::string_view text, std::size_t& at);

template <class OnLine>
void FontAtlas::forEachLine(FontFace face, std::string_view text, float maxWidthEm, OnLine onLine) const {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t newline = text.find('\n', start);
    std::string_view paragraph = text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
    // Greedy wrapping: take words while they fit.
    std::size_t lineStart = 0;
    while (true) {
      std::size_t lineEnd = paragraph.size();
      if (maxWidthEm > 0 && measure(face, paragraph.substr(lineStart)) > maxWidthEm) {
        std::size_t fit = std::string_view::npos;
        for (std::size_t space = paragraph.find(' ', lineStart); space != std::string_view::npos;
             space = paragraph.find(' ', space + 1)) {
          if (measure(face, paragraph.substr(lineStart, space - lineStart)) > maxWidthEm) break;
          fit = space;
        }
        if (fit == std::string_view::npos) fit = paragraph.find(' ', lineStart);
        if (fit != std::string_view::npos) lineEnd = fit;
      }
      std::string_view line = paragraph.substr(lineStart, lineEnd - lineStart);
      onLine(line, measure(face, line));
      if (lineEnd >= paragraph.size()) break;
      lineStart = lineEnd + 1;
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
}

}  // namespace render::gl
