// skyfling-icon: writes the game's icon at any size, for the web page and the desktop.
//
//   skyfling-icon svg FILE              the icon as SVG
//   skyfling-icon png SIZE FILE         the icon, SIZE × SIZE pixels (1 to 4096)
//   skyfling-icon maskable SIZE FILE    the maskable icon: the figure inside a launcher's safe circle

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "app/icon/icon_art.h"
#include "platform/render/png_file.h"

namespace {

int usage() {
  std::cerr << "usage: skyfling-icon svg FILE | png SIZE FILE | maskable SIZE FILE\n";
  return 2;
}

int writeSvg(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << icon::toSvg(icon::iconShapes(icon::Purpose::Any));
  if (!out.flush()) {
    std::cerr << "skyfling-icon: cannot write " << path << "\n";
    return 1;
  }
  return 0;
}

int writePng(icon::Purpose purpose, std::string_view sizeText, const std::string& path) {
  int size = 0;
  auto [end, problem] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (problem != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > 4096) {
    std::cerr << "skyfling-icon: the size must be a number of pixels from 1 to 4096, not \"" << sizeText << "\"\n";
    return 2;
  }
  std::string error;
  if (!render::writePng(path, size, size, icon::paint(icon::iconShapes(purpose), size), error)) {
    std::cerr << "skyfling-icon: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view what = argc > 1 ? argv[1] : "";
  if (what == "svg" && argc == 3) return writeSvg(argv[2]);
  if (what == "png" && argc == 4) return writePng(icon::Purpose::Any, argv[2], argv[3]);
  if (what == "maskable" && argc == 4) return writePng(icon::Purpose::Maskable, argv[2], argv[3]);
  return usage();
}
