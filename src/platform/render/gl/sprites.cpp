/*
 * Lays pictures out eight to a row in one RGBA image, then gives each alias a cell of its own with
 * its picture's texture coordinates, so a lookup treats both kinds of name alike.
 */
#include "platform/render/gl/sprites.h"

namespace render::gl {

const SpriteCell* SpriteAtlas::find(std::string_view name) const {
  // The first match wins, so a picture hides an alias of the same name, as pictures come first.
  for (const SpriteCell& c : cells)
    if (c.name == name) return &c;
  return nullptr;
}

SpriteAtlas buildSpriteAtlas(std::span<const SpriteRecipe> recipes, std::span<const SpriteAlias> aliases,
                             int cellSize) {
  constexpr int kColumns = 8;
  constexpr int kBorder = 2;  // transparent pixels around each picture: no bleeding under filtering
  // Rounds up: 9 recipes give (9 + 7) / 8 = 2 rows.
  const int rows = static_cast<int>((recipes.size() + kColumns - 1) / kColumns);
  const int stride = cellSize + 2 * kBorder;
  SpriteAtlas atlas;
  atlas.width = kColumns * stride;
  atlas.height = std::max(rows, 1) * stride;
  atlas.rgba.assign(static_cast<std::size_t>(atlas.width * atlas.height * 4), 0);
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    // With 128-pixel cells the stride is 132, so recipe 9 starts at 1 * 132 + 2 = 134 both ways.
    int left = static_cast<int>(i % kColumns) * stride + kBorder;
    int top = static_cast<int>(i / kColumns) * stride + kBorder;
    sprite::Painter painter(cellSize);
    recipes[i].paint(painter);
    painter.copyInto(atlas.rgba, atlas.width, left, top);
    auto w = static_cast<float>(atlas.width), h = static_cast<float>(atlas.height);
    // Half a texel in, so linear filtering never samples the neighbour's border.
    atlas.cells.push_back({recipes[i].name, (static_cast<float>(left) + 0.5f) / w, (static_cast<float>(top) + 0.5f) / h,
                           (static_cast<float>(left + cellSize) - 0.5f) / w, (static_cast<float>(top + cellSize) - 0.5f) / h});
  }
  for (const SpriteAlias& alias : aliases)
    if (const SpriteCell* picture = atlas.find(alias.picture)) {
      // Copied first, because `picture` points into `cells` and push_back may move them.
      SpriteCell cell = *picture;
      cell.name = alias.name;
      atlas.cells.push_back(std::move(cell));
    }
  return atlas;
}

}  // namespace render::gl
