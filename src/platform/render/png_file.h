#pragma once
// Pictures written as PNG files: the window's screenshots for tests and bug reports, the
// game's icons.

#include <cstdint>
#include <string>
#include <vector>

namespace render {

// Writes width × height RGBA pixels (top row first) as a PNG. False with `error` naming the
// file when it cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace render
