/*
 * Turns two font files into one atlas of signed distances in two passes. The first pass rasterises
 * each face's glyphs and reserves their places on shared shelves; only then is the atlas height
 * known, so the second pass copies the bitmaps in and works out texture coordinates. Each face's
 * glyphs are then sorted by code point, and the atlas's spans are pointed at the vectors that the
 * returned object owns.
 */
#include "platform/render/font/font_baker.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <tuple>

namespace render::font {
namespace {

constexpr float kRasterSize = 32;  // pixels per em in the atlas: sharp enough, small enough
constexpr int kPadding = 4;        // texels of distance kept around each glyph
constexpr int kAtlasWidth = 1024;
constexpr unsigned char kOnEdge = 128;

// Symbols beyond Latin-1 that a game's labels use.
constexpr std::array<char32_t, 10> kExtras{0x2022, 0x2026, 0x2190, 0x2192, 0x2605, 0x2665, 0x2713, 0x20AC, 0x2191, 0x2193};

std::optional<std::vector<unsigned char>> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Places glyph rectangles left to right in rows ("shelves").
struct Shelf {
  int x = 0, y = 0, rowHeight = 0;
  // The extra texel in each step keeps neighbours apart: after a 40 by 30 glyph at (0, 0) the next
  // goes to x = 41, and a new row would start at y = 31 or lower.
  std::pair<int, int> place(int w, int h) {
    if (x + w > kAtlasWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    std::pair<int, int> at{x, y};
    x += w + 1;
    rowHeight = std::max(rowHeight, h + 1);
    return at;
  }
};

// A glyph waiting for the second pass; without an outline its sizes stay 0, so nothing is copied
// for it.
struct Raster {
  char32_t codePoint;
  Glyph glyph;
  int w = 0, h = 0, x = 0, y = 0;
  std::vector<unsigned char> sdf;
};

}  // namespace

std::unique_ptr<BakedAtlas> bakeAtlas(const std::string& regularPath, const std::string& boldPath, std::string& error) {
  auto baked = std::make_unique<BakedAtlas>();
  AtlasData& atlas = baked->atlas;
  std::array<std::vector<Raster>, kFaceCount> rasters;
  // Both faces share one set of shelves, regular first: the order fixes every glyph's place.
  Shelf shelf;
  const std::array<const std::string*, kFaceCount> paths{&regularPath, &boldPath};
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    const std::string& path = *paths[f];
    // stb_truetype reads the font through a pointer into these bytes, so they must outlive every
    // use of info.
    auto bytes = readFile(path);
    stbtt_fontinfo info;
    if (!bytes || bytes->empty()) {
      error = "font file " + path + " cannot be read";
      return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(bytes->data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, bytes->data(), offset)) {
      error = "font file " + path + " holds no font that can be read";
      return nullptr;
    }
    // This scale maps ascent minus descent to 32 pixels, so that span is the em used here, and
    // lineHeight comes out as 1 plus the scaled line gap.
    float scale = stbtt_ScaleForPixelHeight(&info, kRasterSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    FaceData& face = atlas.faces[f];
    face.ascent = static_cast<float>(ascent) * scale / kRasterSize;
    face.lineHeight = static_cast<float>(ascent - descent + gap) * scale / kRasterSize;

    auto rasterise = [&](char32_t cp) {
      Raster r{cp, {}, 0, 0, 0, 0, {}};
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
      r.glyph.advance = static_cast<float>(advance) * scale / kRasterSize;
      int xoff = 0, yoff = 0;
      // Distances change by 128 / 4 = 32 per texel, so the value falls from 128 on the outline to
      // 0 at the padding's outer edge.
      unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, kOnEdge,
                                                 static_cast<float>(kOnEdge) / kPadding, &r.w, &r.h, &xoff, &yoff);
      if (sdf) {
        r.sdf.assign(sdf, sdf + r.w * r.h);
        stbtt_FreeSDF(sdf, nullptr);
        r.glyph.visible = true;
        r.glyph.left = static_cast<float>(xoff) / kRasterSize;
        r.glyph.right = static_cast<float>(xoff + r.w) / kRasterSize;
        // The offset counts downward from the baseline, hence the sign change: yoff = -24 and h =
        // 30 give top 0.75 and bottom -0.1875.
        r.glyph.top = static_cast<float>(-yoff) / kRasterSize;
        r.glyph.bottom = static_cast<float>(-yoff - r.h) / kRasterSize;
        std::tie(r.x, r.y) = shelf.place(r.w, r.h);
      }
      rasters[f].push_back(std::move(r));
    };
    for (char32_t cp = 0; cp < 256; ++cp) {
      bool printable = (cp >= 32 && cp < 127) || cp >= 160;
      if (printable && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0) rasterise(cp);
    }
    for (char32_t cp : kExtras)
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0) rasterise(cp);
  }

  atlas.width = kAtlasWidth;
  // Rounds the height up to a multiple of 4, for example 301 to 304.
  atlas.height = (shelf.y + shelf.rowHeight + 3) / 4 * 4;
  atlas.distanceRange = kPadding / kRasterSize;
  // Zero means far outside a glyph, so unused texels draw as empty.
  baked->pixels.assign(static_cast<std::size_t>(atlas.width * atlas.height), 0);
  for (std::size_t f = 0; f < kFaceCount; ++f) {
    std::vector<CodedGlyph>& glyphs = baked->glyphs[f];
    for (Raster& r : rasters[f]) {
      for (int row = 0; row < r.h; ++row)
        std::copy_n(r.sdf.begin() + row * r.w, r.w, baked->pixels.begin() + (r.y + row) * kAtlasWidth + r.x);
      auto w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
      r.glyph.u0 = static_cast<float>(r.x) / w;
      r.glyph.v0 = static_cast<float>(r.y) / h;
      r.glyph.u1 = static_cast<float>(r.x + r.w) / w;
      r.glyph.v1 = static_cast<float>(r.y + r.h) / h;
      glyphs.push_back({r.codePoint, r.glyph});
    }
    // A space still advances even where the font gives it no outline or no glyph at all.
    auto space = std::find_if(glyphs.begin(), glyphs.end(), [](const CodedGlyph& g) { return g.codePoint == ' '; });
    if (space == glyphs.end()) space = glyphs.insert(glyphs.end(), CodedGlyph{' ', {}});
    if (space->glyph.advance <= 0) space->glyph.advance = 0.3f;
    std::sort(glyphs.begin(), glyphs.end(), [](const CodedGlyph& a, const CodedGlyph& b) { return a.codePoint < b.codePoint; });
    // The span points into the vector, so nothing may be added to glyphs after this.
    atlas.faces[f].glyphs = glyphs;
  }
  atlas.pixels = baked->pixels;
  return baked;
}

}  // namespace render::font
