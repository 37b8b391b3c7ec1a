#pragma once
// Pictures for screen controls, painted in code into one RGBA atlas at start-up (the game ships
// no image files). An Image names one by its `sprite`; its colour multiplies the picture, so the
// white ones (icons, "circle", "ball") take any tint and the coloured ones ("coin", "gem",
// "lock") show as painted under a white Image.
//
// Names: "coin", "gem", "lock", "ball" (a shaded ball, tint it with the ball's colour; any
// "ball_<name>" draws it too), "star", "check", "close", "arrow_left", "arrow_right", "play",
// "restart", "home", "video", "gift", "heart", "trophy", "hand", "bolt", "potion", "circle",
// "ring", "glow".
// Two more are drawn by the renderer at any size instead of from the atlas: "rounded" (a
// rectangle with round corners, for panels and buttons) and "pill" (fully round ends).
// Any other name draws the Image as a plain rectangle of its colour.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace render::gl {

struct SpriteCell {
  std::string_view name;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture coordinates, v growing down the atlas rows
};

struct SpriteAtlas {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // straight (not premultiplied) alpha, row 0 first
  std::vector<SpriteCell> cells;

  // The cell of a sprite name ("ball_<name>" finds "ball"), or null when the atlas lacks it.
  const SpriteCell* find(std::string_view name) const;
};

// Every name the atlas holds, in atlas order.
std::span<const std::string_view> spriteNames();

// Paints every sprite into cells of `cellSize` pixels.
SpriteAtlas buildSpriteAtlas(int cellSize = 128);

}  // namespace render::gl
