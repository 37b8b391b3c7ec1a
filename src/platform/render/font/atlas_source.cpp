/*
 * Prints an atlas as C++ text that compiles back to the same values. writeAtlasSource emits the
 * glyph tables and the pixel literal first, in an unnamed namespace, then the accessor whose
 * constexpr AtlasData refers to them by name, so the arrays must come before it.
 */
#include "platform/render/font/atlas_source.h"

#include <cstdio>
#include <string>

namespace render::font {
namespace {

// Hexadecimal floats survive the trip through text unchanged.
std::string exact(float value) {
  // Widening to double loses nothing and %a prints the exact bits; the trailing f makes it a float
  // literal, so 3 becomes 0x1.8p+1f.
  char text[32];
  std::snprintf(text, sizeof text, "%af", static_cast<double>(value));
  return text;
}

void writeGlyphs(std::span<const CodedGlyph> glyphs, std::string_view name, std::ostream& out) {
  out << "constexpr CodedGlyph " << name << "[] = {\n";
  for (const CodedGlyph& c : glyphs) {
    const Glyph& g = c.glyph;
    // std::hex stays set on the stream, so std::dec must follow or later numbers would print in
    // hexadecimal.
    out << "    {0x" << std::hex << static_cast<std::uint32_t>(c.codePoint) << std::dec << ", {";
    for (float v : {g.u0, g.v0, g.u1, g.v1, g.left, g.top, g.right, g.bottom, g.advance}) out << exact(v) << ", ";
    out << (g.visible ? "true" : "false") << "}},\n";
  }
  out << "};\n";
}

// The texels as one string literal, every byte an octal escape of three digits (so no digit
// after one can be taken into it), in lines of 64.
void writePixels(std::span<const std::uint8_t> pixels, std::ostream& out) {
  out << "constexpr unsigned char kPixels[] =";
  char escape[8];
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    if (i % 64 == 0) out << "\n    \"";
    std::snprintf(escape, sizeof escape, "\\%03o", static_cast<unsigned>(pixels[i]));
    out << escape;
    // A line closes after its 64th byte or the last one, so 130 bytes give literals of 64, 64 and
    // 2 that the compiler joins.
    if (i % 64 == 63 || i + 1 == pixels.size()) out << '"';
  }
  if (pixels.empty()) out << " \"\"";
  out << ";\n";
}

}  // namespace

void writeAtlasSource(const AtlasData& atlas, std::string_view name, std::ostream& out) {
  // render::gl::builtInFont splits at the last :: into namespace render::gl and function
  // builtInFont; a name without :: is defined at global scope.
  std::size_t split = name.rfind("::");
  std::string_view space = split == std::string_view::npos ? std::string_view() : name.substr(0, split);
  std::string_view function = split == std::string_view::npos ? name : name.substr(split + 2);
  out << "// Made by the build from the font files (bake_font); not to be edited.\n"
      << "#include \"platform/render/font/font_atlas.h\"\n\n"
      << "namespace {\n\n"
      << "using render::font::AtlasData;\n"
      << "using render::font::CodedGlyph;\n\n";
  writeGlyphs(atlas.faces[0].glyphs, "kRegular", out);
  writeGlyphs(atlas.faces[1].glyphs, "kBold", out);
  writePixels(atlas.pixels, out);
  out << "\n}  // namespace\n\n";
  if (!space.empty()) out << "namespace " << space << " {\n\n";
  // AtlasData is initialised by position, so these values must follow its field order.
  out << "const AtlasData& " << function << "() {\n"
      << "  static constexpr AtlasData kAtlas{" << atlas.width << ", " << atlas.height << ", "
      << exact(atlas.distanceRange) << ",\n"
      << "      {kPixels, " << atlas.pixels.size() << "},\n"
      << "      {{{" << exact(atlas.faces[0].lineHeight) << ", " << exact(atlas.faces[0].ascent) << ", kRegular},\n"
      << "        {" << exact(atlas.faces[1].lineHeight) << ", " << exact(atlas.faces[1].ascent) << ", kBold}}}};\n"
      << "  return kAtlas;\n"
      << "}\n";
  if (!space.empty()) out << "\n}  // namespace " << space << "\n";
}

}  // namespace render::font
