#pragma once
// Writes an atlas out as a C++ source file, so the game starts with its glyphs already
// rasterised: the file defines `const render::font::AtlasData& NAME()` over constant data.
// Every number is written exactly (floats in hexadecimal), so what the program reads back is
// what was baked, bit for bit.

#include <ostream>
#include <string_view>

#include "platform/render/font/font_atlas.h"

namespace render::font {

// `name` is a qualified function name ("render::gl::builtInFontData").
void writeAtlasSource(const AtlasData& atlas, std::string_view name, std::ostream& out);

}  // namespace render::font
