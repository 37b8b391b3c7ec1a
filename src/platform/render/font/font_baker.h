#pragma once
// Rasterises the game's atlas from two font files (the regular face and the bold one): Latin-1's
// printable characters and the few symbols the labels use, each as a signed distance field. The
// build does this once (bake_font); the game only reads the result.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/font/font_atlas.h"

namespace render::font {

// An atlas rasterised here, holding the data its `atlas` view reads.
struct BakedAtlas {
  BakedAtlas() = default;
  BakedAtlas(const BakedAtlas&) = delete;
  BakedAtlas& operator=(const BakedAtlas&) = delete;

  std::vector<std::uint8_t> pixels;
  std::array<std::vector<CodedGlyph>, kFaceCount> glyphs;
  AtlasData atlas;
};

// Null with `error` naming the file that cannot be read or holds no font.
std::unique_ptr<BakedAtlas> bakeAtlas(const std::string& regularPath, const std::string& boldPath, std::string& error);

}  // namespace render::font
