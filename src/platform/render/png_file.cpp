/*
 * Checks that the pixel buffer covers the stated size, then lets stb encode and write it.
 */
#include "platform/render/png_file.h"

// The one place the single-file stb image writer is compiled.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace render {

bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
  // A 2 × 2 picture needs 16 bytes; a longer buffer passes.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    error = "no picture to write to " + path;
    return false;
  }
  // The last argument is the row stride: rows are packed without padding.
  if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
    error = "cannot write the picture " + path;
    return false;
  }
  return true;
}

}  // namespace render
