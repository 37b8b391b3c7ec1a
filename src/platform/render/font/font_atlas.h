#pragma once
// Text for screen controls: one atlas of signed distances holding two faces (regular and bold),
// so a label stays sharp at any size with a single texture. The atlas is plain data (AtlasData):
// the build rasterises it once from the font files (font_baker.h) and writes it out as a source
// file (atlas_source.h), so a start only reads it. Layout here is plain arithmetic on the atlas's
// metrics; it never allocates, so drawing text costs no heap work per frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace render::font {

enum class FontFace { Regular, Bold };
constexpr std::size_t kFaceCount = 2;

// One glyph: where it sits in the atlas and where its quad goes, in ems (font size 1), from the
// pen position on the baseline, y up.
struct Glyph {
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float left = 0, top = 0, right = 0, bottom = 0;
  float advance = 0;
  bool visible = false;  // false for spaces

  bool operator==(const Glyph&) const = default;
};

// A glyph with the code point it draws.
struct CodedGlyph {
  char32_t codePoint = 0;
  Glyph glyph;

  bool operator==(const CodedGlyph&) const = default;
};

// One face: its vertical metrics in ems and its glyphs, sorted by code point.
struct FaceData {
  float lineHeight = 1.2f;  // baseline to baseline
  float ascent = 0.9f;      // above the baseline
  std::span<const CodedGlyph> glyphs;
};

// A whole atlas as plain data.
struct AtlasData {
  int width = 0;
  int height = 0;
  // Ems from the outline to where the distances reach 0 or 255 (how thick an outline can be).
  float distanceRange = 0;
  // One byte per texel, rows from the top: 128 on a glyph's outline, more inside, less outside.
  std::span<const std::uint8_t> pixels;
  std::array<FaceData, kFaceCount> faces;  // in FontFace order
};

class FontAtlas {
 public:
  // Reads `data` in place, so it must outlive the atlas (the game's own atlas is static data).
  explicit FontAtlas(const AtlasData& data);

  const AtlasData& data() const { return data_; }
  int width() const { return data_.width; }
  int height() const { return data_.height; }
  std::span<const std::uint8_t> pixels() const { return data_.pixels; }
  float distanceRange() const { return data_.distanceRange; }

  // The glyph of a code point; a missing one gives '?'.
  const Glyph& glyph(FontFace face, char32_t codePoint) const;
  float lineHeight(FontFace face) const { return data_.faces[index(face)].lineHeight; }
  float ascent(FontFace face) const { return data_.faces[index(face)].ascent; }

  // Width in ems of a line (no line breaks are looked at).
  float measure(FontFace face, std::string_view line) const;

  // Splits text into lines at '\n' and, when maxWidthEm > 0, at spaces so that no line is wider
  // (a single word wider than that keeps its own line). Calls onLine(line, widthEm) in order.
  template <class OnLine>
  void forEachLine(FontFace face, std::string_view text, float maxWidthEm, OnLine onLine) const;

 private:
  static std::size_t index(FontFace face) { return face == FontFace::Bold ? 1 : 0; }

  AtlasData data_;
  // Latin-1 is looked up directly; the few symbols past it by a search of the sorted tail.
  std::array<std::array<Glyph, 256>, kFaceCount> latin1_;
  std::array<std::span<const CodedGlyph>, kFaceCount> beyondLatin1_;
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

}  // namespace render::font
