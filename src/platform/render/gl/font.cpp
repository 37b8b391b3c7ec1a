/*
 * Finds the DejaVu files on this machine and bakes them into an atlas while the program runs, then
 * answers glyph and width queries from it. load calls find for each face, rasterises the glyphs
 * and packs both faces on shared shelves; only when the total height is known does it fill the
 * pixels and texture coordinates. glyph reads the tables load built, and measure sums the advances
 * of the code points nextCodePoint decodes.
 */
#include "platform/render/gl/font.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace render::gl {
namespace {

constexpr float kRasterSize = 40;  // pixels per em in the atlas: sharp enough, small enough
constexpr int kPadding = 5;        // texels of distance kept around each glyph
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
  std::pair<int, int> place(int w, int h) {
    if (x + w > kAtlasWidth) {
      x = 0;
      y += rowHeight;
      rowHeight = 0;
    }
    std::pair<int, int> at{x, y};
    // One free texel is left to the right of and below each glyph: a 30 by 40 glyph at 0, 0 puts
    // the next at x 31 and makes the row 41 high.
    x += w + 1;
    rowHeight = std::max(rowHeight, h + 1);
    return at;
  }
};

struct Raster {
  char32_t codePoint;
  Glyph glyph;
  int w = 0, h = 0, x = 0, y = 0;
  std::vector<unsigned char> sdf;
};

}  // namespace

// Builds the folder list in order of preference and returns the first regular file of that name,
// so SKYFLING_FONT_DIR overrides the user's fonts and those override the system's; nullopt when no
// folder has it.
std::optional<std::string> FontAtlas::find(std::string_view fileName) {
  std::vector<std::filesystem::path> folders;
  if (const char* dir = std::getenv("SKYFLING_FONT_DIR")) folders.emplace_back(dir);
  if (const char* home = std::getenv("HOME")) folders.emplace_back(std::filesystem::path(home) / ".local/share/fonts");
  std::string dataDirs = std::getenv("XDG_DATA_DIRS") ? std::getenv("XDG_DATA_DIRS") : "/usr/local/share:/usr/share";
  // Each colon-separated entry adds three folders, so the default pair adds six. Empty entries, as
  // in a::b, are skipped; otherwise they would become paths relative to the working directory.
  for (std::size_t start = 0; start <= dataDirs.size();) {
    std::size_t colon = dataDirs.find(':', start);
    std::string dir = dataDirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
    if (!dir.empty()) {
      folders.emplace_back(std::filesystem::path(dir) / "fonts/truetype/dejavu");
      folders.emplace_back(std::filesystem::path(dir) / "fonts/dejavu");
      folders.emplace_back(std::filesystem::path(dir) / "fonts/TTF");
    }
    if (colon == std::string::npos) break;
    start = colon + 1;
  }
  for (const auto& folder : folders) {
    // With an error code, a folder that is missing or unreadable counts as no match instead of
    // throwing.
    std::error_code ec;
    auto candidate = folder / fileName;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate.string();
  }
  return std::nullopt;
}

// Returns null with error set as soon as either face fails, so a returned atlas has both.
std::unique_ptr<FontAtlas> FontAtlas::load(std::string& error) {
  auto atlas = std::make_unique<FontAtlas>();
  std::vector<Raster> rasters[2];
  Shelf shelf;
  constexpr std::array<std::string_view, 2> kFiles{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
  for (std::size_t f = 0; f < kFiles.size(); ++f) {
    auto path = find(kFiles[f]);
    auto bytes = path ? readFile(*path) : std::nullopt;
    stbtt_fontinfo info;
    // bytes is tested first, since the rest dereferences it. stb keeps pointing into bytes, so a
    // face's glyphs are all rasterised before this iteration ends.
    if (!bytes || !stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0))) {
      error = "font " + std::string(kFiles[f]) + (path ? " at " + *path + " cannot be read" : " not found") +
              " (Debian package fonts-dejavu-core; or set SKYFLING_FONT_DIR)";
      return nullptr;
    }
    float scale = stbtt_ScaleForPixelHeight(&info, kRasterSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    Face& face = atlas->faces_[f];
    face.ascent = static_cast<float>(ascent) * scale / kRasterSize;
    face.lineHeight = static_cast<float>(ascent - descent + gap) * scale / kRasterSize;

    auto rasterise = [&](char32_t cp) {
      Raster r{cp, {}, 0, 0, 0, 0, {}};
      int advance = 0, bearing = 0;
      stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
      r.glyph.advance = static_cast<float>(advance) * scale / kRasterSize;
      int xoff = 0, yoff = 0;
      // At 25.6 levels per texel, a point 2 texels outside the outline stores about 77 and one 5
      // texels outside stores 0.
      unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding, kOnEdge,
                                                 static_cast<float>(kOnEdge) / kPadding, &r.w, &r.h, &xoff, &yoff);
      if (sdf) {
        r.sdf.assign(sdf, sdf + r.w * r.h);
        stbtt_FreeSDF(sdf, nullptr);
        r.glyph.visible = true;
        r.glyph.left = static_cast<float>(xoff) / kRasterSize;
        r.glyph.right = static_cast<float>(xoff + r.w) / kRasterSize;
        // yoff counts down from the baseline while top and bottom count up: yoff -32 and height 50
        // give top 0.8 and bottom -0.45.
        r.glyph.top = static_cast<float>(-yoff) / kRasterSize;
        r.glyph.bottom = static_cast<float>(-yoff - r.h) / kRasterSize;
        std::tie(r.x, r.y) = shelf.place(r.w, r.h);
      }
      rasters[f].push_back(std::move(r));
    };
    for (char32_t cp = 0; cp < 256; ++cp) {
      bool printable = (cp >= 32 && cp < 127) || cp >= 160;
      if (printable && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0)
        rasterise(cp);
    }
    for (char32_t cp : kExtras)
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) != 0) rasterise(cp);
  }

  atlas->width_ = kAtlasWidth;
  atlas->height_ = (shelf.y + shelf.rowHeight + 3) / 4 * 4;
  atlas->range_ = kPadding / kRasterSize;
  atlas->pixels_.assign(static_cast<std::size_t>(atlas->width_ * atlas->height_), 0);
  for (std::size_t f = 0; f < 2; ++f) {
    Face& face = atlas->faces_[f];
    face.ascii.assign(256, Glyph{});
    for (Raster& r : rasters[f]) {
      // Rows are copied one by one because the atlas is wider than the glyph: row 2 of a glyph at
      // 31, 41 starts at 43 * 1024 + 31 = 44063.
      for (int row = 0; row < r.h; ++row)
        std::copy_n(r.sdf.begin() + row * r.w, r.w, atlas->pixels_.begin() + (r.y + row) * kAtlasWidth + r.x);
      auto w = static_cast<float>(atlas->width_), h = static_cast<float>(atlas->height_);
      r.glyph.u0 = static_cast<float>(r.x) / w;
      r.glyph.v0 = static_cast<float>(r.y) / h;
      r.glyph.u1 = static_cast<float>(r.x + r.w) / w;
      r.glyph.v1 = static_cast<float>(r.y + r.h) / h;
      if (r.codePoint < 256)
        face.ascii[r.codePoint] = r.glyph;
      else
        face.extra.emplace_back(r.codePoint, r.glyph);
    }
    // glyph binary-searches extra, and kExtras lists 0x20AC after 0x2713.
    std::sort(face.extra.begin(), face.extra.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // A space still advances even where the font gives it no outline.
    if (face.ascii[' '].advance <= 0) face.ascii[' '].advance = 0.3f;
  }
  return atlas;
}

const Glyph& FontAtlas::glyph(FontFace face, char32_t codePoint) const {
  const Face& f = faces_[index(face)];
  if (codePoint < 256) {
    const Glyph& g = f.ascii[codePoint];
    // A slot without an advance counts as missing and falls through to '?'; the reference returned
    // points into this atlas.
    if (g.advance > 0) return g;
  } else {
    auto it = std::lower_bound(f.extra.begin(), f.extra.end(), codePoint,
                               [](const auto& entry, char32_t cp) { return entry.first < cp; });
    if (it != f.extra.end() && it->first == codePoint) return it->second;
  }
  return f.ascii['?'];
}

float FontAtlas::measure(FontFace face, std::string_view line) const {
  float width = 0;
  for (std::size_t at = 0; at < line.size();) width += glyph(face, nextCodePoint(line, at)).advance;
  return width;
}

// at must lie inside text. C3 A9 decodes as 3, then 3 * 64 + 0x29 = 0xE9, and moves at by 2; a
// broken sequence moves it by 1, so the next call starts at the following byte.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  ++at;
  if (lead < 0x80) return lead;
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) > text.size()) return U'?';
  char32_t cp = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    unsigned char c = byte(at + static_cast<std::size_t>(i));
    if ((c & 0xC0) != 0x80) return U'?';
    cp = (cp << 6) | (c & 0x3F);
  }
  at += static_cast<std::size_t>(extra);
  return cp;
}

}  // namespace render::gl
