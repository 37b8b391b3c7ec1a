/*
 * Looks glyphs up in a baked atlas and measures UTF-8 text with them. The constructor splits each
 * face at code point 256 into a direct table and a sorted tail; measure walks a line through
 * nextCodePoint and glyph, summing advances in ems.
 */
#include "platform/render/font/font_atlas.h"

#include <algorithm>

namespace render::font {

FontAtlas::FontAtlas(const AtlasData& data) : data_(data) {
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    auto glyphs = data.faces[f].glyphs;
    // Relies on the glyphs being sorted: those before this point fit the 256-entry table, the rest
    // form the tail that glyph searches.
    auto firstBeyond = std::find_if(glyphs.begin(), glyphs.end(), [](const CodedGlyph& g) { return g.codePoint >= 256; });
    latin1_[f].fill(Glyph{});
    for (auto it = glyphs.begin(); it != firstBeyond; ++it) latin1_[f][it->codePoint] = it->glyph;
    beyondLatin1_[f] = glyphs.subspan(static_cast<std::size_t>(firstBeyond - glyphs.begin()));
  }
}

const Glyph& FontAtlas::glyph(FontFace face, char32_t codePoint) const {
  const auto& latin1 = latin1_[index(face)];
  if (codePoint < 256) {
    const Glyph& g = latin1[codePoint];
    // A zero advance marks a slot no glyph filled, so it falls through to '?'.
    if (g.advance > 0) return g;
  } else {
    auto beyond = beyondLatin1_[index(face)];
    auto it = std::lower_bound(beyond.begin(), beyond.end(), codePoint,
                               [](const CodedGlyph& entry, char32_t cp) { return entry.codePoint < cp; });
    if (it != beyond.end() && it->codePoint == codePoint) return it->glyph;
  }
  return latin1['?'];
}

float FontAtlas::measure(FontFace face, std::string_view line) const {
  float width = 0;
  for (std::size_t at = 0; at < line.size();) width += glyph(face, nextCodePoint(line, at)).advance;
  return width;
}

char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  ++at;
  if (lead < 0x80) return lead;
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  // A broken sequence consumes only its lead byte, so reading resumes at the byte after it.
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return U'?';
  // For E2 82 AC, extra is 2 and the mask 0x0F: cp goes 2, 0x82, 0x20AC.
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    unsigned char c = byte(at + static_cast<std::size_t>(i));
    if ((c & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (c & 0x3F);
  }
  at += static_cast<std::size_t>(extra);
  return cp;
}

}  // namespace render::font
