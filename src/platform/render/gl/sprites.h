#pragma once
// Internal to the GL back end: the pictures of the screen controls painted into one RGBA atlas,
// a cell per picture, each alias pointing at its picture's cell.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/sprite_library.h"

namespace render::gl {

struct SpriteCell {
  std::string name;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v growing down the atlas rows
};

struct SpriteAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha, row 0 first
  std::vector<SpriteCell> cells;

  // The cell of a picture or alias name, or null when the atlas lacks it.
  const SpriteCell* find(std::string_view name) const;
};

// Paints every recipe into cells of `cellSize` pixels; an alias of a missing picture is left out.
SpriteAtlas buildSpriteAtlas(std::span<const SpriteRecipe> recipes, std::span<const SpriteAlias> aliases,
                             int cellSize = 128);

}  // namespace render::gl
