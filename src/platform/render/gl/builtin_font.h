#pragma once
// The game's font atlas (DejaVu Sans, regular and bold), baked when the game is built: its source
// is made by the font folder's bake_font from the font files (render/gl/CMakeLists.txt).

#include "platform/render/font/font_atlas.h"

namespace render::gl {

const font::AtlasData& builtInFont();

}  // namespace render::gl
