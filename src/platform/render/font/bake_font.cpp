// bake_font: the build's step that rasterises the game's font atlas once, so no start has to.
//   bake_font OUT.cpp NAME REGULAR.ttf BOLD.ttf
// writes OUT.cpp defining `const render::font::AtlasData& NAME()` (atlas_source.h). The file
// appears whole or not at all, so a failed bake never leaves a half-written source behind.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/render/font/atlas_source.h"
#include "platform/render/font/font_baker.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: bake_font OUT.cpp NAME REGULAR.ttf BOLD.ttf\n";
    return 2;
  }
  std::string out = argv[1], error;
  auto baked = render::font::bakeAtlas(argv[3], argv[4], error);
  if (!baked) {
    std::cerr << "bake_font: " << error << "\n";
    return 1;
  }
  std::string part = out + ".part";
  {
    std::ofstream file(part, std::ios::binary | std::ios::trunc);
    render::font::writeAtlasSource(baked->atlas, argv[2], file);
    if (!file.flush()) {
      std::cerr << "bake_font: cannot write " << part << "\n";
      return 1;
    }
  }
  std::error_code ec;
  std::filesystem::rename(part, out, ec);
  if (ec) {
    std::cerr << "bake_font: cannot move " << part << " to " << out << ": " << ec.message() << "\n";
    return 1;
  }
  return 0;
}
